/*
 * Start pairs each texture with a shared flag and queues a job holding that flag, the source and
 * the finished list. Drop clears the flag, which the job reads once before painting. Finished
 * pictures cross threads through the mutex-guarded list that TakeDone empties, while the list of
 * started textures has no lock and must stay on the caller's thread.
 */
#include "engine/render/painted_ahead.h"

#include <algorithm>

#include "engine/render/mip_chain.h"

namespace lb::render {

void PaintedAhead::Start(TextureHandle texture, TextureSourcePtr source, bool mipmapped) {
  if (source == nullptr) return;
  if (std::any_of(started_.begin(), started_.end(),
                  [texture](const auto& s) { return s.first == texture; }))
    return;
  const Wanted wanted = std::make_shared<std::atomic<bool>>(true);
  started_.emplace_back(texture, wanted);
  queue_.Add([finished = finished_, wanted, texture, source = std::move(source), mipmapped] {
    if (!wanted->load()) return;
    Done done{texture, source->Pixels(), {}};
    if (mipmapped) done.below = MipLevelsBelow(*done.pixels);
    // Locked only after the slow painting, so TakeDone never waits for a picture.
    const std::lock_guard<std::mutex> lock(finished->mutex);
    finished->done.push_back(std::move(done));
  });
}

void PaintedAhead::Drop(TextureHandle texture) {
  std::erase_if(started_, [texture](const auto& s) {
    if (s.first != texture) return false;
    s.second->store(false);
    return true;
  });
}

std::vector<PaintedAhead::Done> PaintedAhead::TakeDone() {
  std::vector<Done> done;
  {
    const std::lock_guard<std::mutex> lock(finished_->mutex);
    done.swap(finished_->done);
  }
  for (const Done& d : done) {
    std::erase_if(started_, [&d](const auto& s) { return s.first == d.texture; });
  }
  return done;
}

}  // namespace lb::render
