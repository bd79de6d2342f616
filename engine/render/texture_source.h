// TextureSource: a picture made only when something first needs its pixels: a texture drawn for
// the first time, or a painter that builds on it. Content hands sources to the renderer
// (Renderer::CreateTextureFrom), so start-up paints nothing, a headless run (whose renderer draws
// nothing) paints nothing at all, and a lane paints the three balls it shows, not all of them.
//
// Rules:
// - The size is given up front, so sizes are known without painting; the painter must make a
//   picture of exactly that size. One of another size (or none) is logged once and replaced by a
//   plain white picture of the declared size, so callers always get what was declared.
// - Pixels() paints on its first call, on any thread; concurrent callers wait for that one
//   painting. The picture is kept while anyone holds it and let go when nobody does (the renderer
//   keeps its own copy on the GPU); a later call makes it again.
// - A source with a cache key is first looked for in the disk cache (engine/core/disk_cache.h),
//   and what is painted is stored there. A cached picture of the wrong size is not trusted: it is
//   painted again. Painting is deterministic, so a cached picture is the painted one.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/texture_data.h"

namespace lb::render {

class TextureSource {
 public:
  using Painter = std::function<TextureData()>;

  // `cache_key` empty: never cached (pictures that cost less to paint than to read).
  TextureSource(int width, int height, std::string cache_key, Painter painter);
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& cache_key() const { return cache_key_; }

  std::shared_ptr<const TextureData> Pixels() const;
  // How many times the picture has been made (painted or loaded), for tests.
  int times_made() const;

 private:
  TextureData Make() const;

  int width_;
  int height_;
  std::string cache_key_;
  Painter painter_;
  mutable std::mutex mutex_;
  mutable std::weak_ptr<const TextureData> pixels_;
  mutable int times_made_ = 0;
};

using TextureSourcePtr = std::shared_ptr<const TextureSource>;

// A shared source, for the common case.
TextureSourcePtr MakeTextureSource(int width, int height, std::string cache_key,
                                   TextureSource::Painter painter);
// A source holding a picture already made (nothing is painted later).
TextureSourcePtr TextureSourceOf(TextureData picture);

}  // namespace lb::render
