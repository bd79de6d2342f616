/*
 * Supplies a picture's RGBA pixels on demand and shares one copy among its current holders.
 * Pixels() returns the copy still alive or has Make() produce one, from the disk cache if a key is
 * set and the entry fits the declared size, otherwise from the painter. The source keeps only a
 * weak reference to what it hands out, so a request after the last holder lets go makes the
 * picture again.
 */
#include "engine/render/texture_source.h"

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/disk_cache.h"
#include "engine/core/log.h"

namespace lb::render {
namespace {

// A cached picture: its width and height (little-endian 32-bit), then its RGBA bytes.
std::vector<uint8_t> Encode(const TextureData& picture) {
  std::vector<uint8_t> bytes(8 + picture.pixels.size());
  for (int i = 0; i < 4; ++i) {
    // Shifting fixes the byte order whatever the machine's: a width of 720 (0x02D0) is stored as
    // D0 02 00 00.
    bytes[static_cast<size_t>(i)] =
        static_cast<uint8_t>(static_cast<uint32_t>(picture.width) >> (8 * i));
    bytes[static_cast<size_t>(4 + i)] =
        static_cast<uint8_t>(static_cast<uint32_t>(picture.height) >> (8 * i));
  }
  std::memcpy(bytes.data() + 8, picture.pixels.data(), picture.pixels.size());
  return bytes;
}

std::optional<TextureData> Decode(const std::vector<uint8_t>& bytes, int width, int height) {
  // Checked first, so the header reads below stay in bounds and a truncated entry is refused.
  if (bytes.size() != 8 + static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return std::nullopt;
  uint32_t w = 0, h = 0;
  for (int i = 0; i < 4; ++i) {
    w |= static_cast<uint32_t>(bytes[static_cast<size_t>(i)]) << (8 * i);
    h |= static_cast<uint32_t>(bytes[static_cast<size_t>(4 + i)]) << (8 * i);
  }
  // The byte count alone can't tell shapes apart: 2 x 8 and 4 x 4 both take 72 bytes.
  if (w != static_cast<uint32_t>(width) || h != static_cast<uint32_t>(height)) return std::nullopt;
  TextureData picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(bytes.begin() + 8, bytes.end());
  return picture;
}

TextureData White(int width, int height) {
  TextureData picture(width, height);
  std::fill(picture.pixels.begin(), picture.pixels.end(), uint8_t{255});
  return picture;
}

}  // namespace

TextureSource::TextureSource(int width, int height, std::string cache_key, Painter painter)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      cache_key_(std::move(cache_key)),
      painter_(std::move(painter)) {}

std::shared_ptr<const TextureData> TextureSource::Pixels() const {
  // Held while the picture is made, so simultaneous callers wait and share one result. The painter
  // must not call back into this source, as the mutex isn't recursive.
  const std::lock_guard<std::mutex> lock(mutex_);
  if (std::shared_ptr<const TextureData> kept = pixels_.lock()) return kept;
  auto made = std::make_shared<const TextureData>(Make());
  pixels_ = made;
  ++times_made_;
  return made;
}

int TextureSource::times_made() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return times_made_;
}

TextureData TextureSource::Make() const {
  if (!cache_key_.empty()) {
    if (std::optional<std::vector<uint8_t>> bytes = DiskCache::Load(cache_key_)) {
      if (std::optional<TextureData> cached = Decode(*bytes, width_, height_)) return *cached;
    }
  }
  TextureData painted = painter_ ? painter_() : TextureData{};
  if (painted.width != width_ || painted.height != height_ || !painted.IsValid()) {
    log::Error("a picture painted " + std::to_string(painted.width) + " x " +
               std::to_string(painted.height) + " where " + std::to_string(width_) + " x " +
               std::to_string(height_) + " was declared" +
               (cache_key_.empty() ? std::string() : " (" + cache_key_ + ")") +
               "; it is drawn white");
    return White(width_, height_);
  }
  if (!cache_key_.empty()) DiskCache::Store(cache_key_, Encode(painted));
  return painted;
}

TextureSourcePtr MakeTextureSource(int width, int height, std::string cache_key,
                                   TextureSource::Painter painter) {
  return std::make_shared<const TextureSource>(width, height, std::move(cache_key),
                                               std::move(painter));
}

TextureSourcePtr TextureSourceOf(TextureData picture) {
  auto held = std::make_shared<const TextureData>(std::move(picture));
  const int width = held->width, height = held->height;
  // The painter co-owns the picture and returns a copy each time; the empty key bypasses the disk.
  // An empty picture is declared 1 x 1, fails Make()'s size check and comes out white.
  return MakeTextureSource(width, height, {}, [held] { return *held; });
}

}  // namespace lb::render
