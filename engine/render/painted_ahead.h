// PaintedAhead: pictures of source-made textures painted on a background thread ahead of their
// first draw, then handed back to the renderer's thread to upload, so the frame that first shows
// them (a panel sliding in with three ball pictures) does not wait for their painting.
//
// Rules: Start queues one job a texture (a texture started and not yet taken or dropped is not
// started again); jobs run one at a time, in order, on a thread of the painter's own (not the
// shared queue's, so sounds never wait behind pictures); where no thread may start they run at
// once. Drop says a texture was made some other way (its first frame came first) or is gone: a
// job not yet running is skipped, one running finishes. TakeDone returns the finished pictures
// (with their mip levels below the base when asked) and forgets them; whether each is still
// wanted is the renderer's to check. Jobs own what they touch; at destruction the job running
// finishes and those waiting are dropped.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/background_queue.h"
#include "engine/render/render_handles.h"
#include "engine/render/texture_data.h"
#include "engine/render/texture_source.h"

namespace lb::render {

class PaintedAhead {
 public:
  struct Done {
    TextureHandle texture;
    std::shared_ptr<const TextureData> pixels;
    std::vector<TextureData> below;  // the mip levels under the base, when mipmapped
  };

  void Start(TextureHandle texture, TextureSourcePtr source, bool mipmapped);
  void Drop(TextureHandle texture);
  std::vector<Done> TakeDone();
  // Waits until every job started so far has run or been skipped (tests).
  void WaitUntilIdle() { queue_.WaitUntilIdle(); }

 private:
  struct Finished {
    std::mutex mutex;
    std::vector<Done> done;
  };
  using Wanted = std::shared_ptr<std::atomic<bool>>;

  std::shared_ptr<Finished> finished_ = std::make_shared<Finished>();
  std::vector<std::pair<TextureHandle, Wanted>> started_;  // started, not taken or dropped yet
  BackgroundQueue queue_;  // last: it goes first, finishing the job it runs
};

}  // namespace lb::render
