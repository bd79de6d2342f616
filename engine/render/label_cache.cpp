#include "engine/render/label_cache.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace lb::render {
namespace {

constexpr int kGap = 1;              // texels left empty after each cell, across and up
constexpr int kShelfStep = 4;        // shelves are made in heights of this many texels
constexpr float kShelfSlack = 1.5f;  // a label takes a shelf up to this many times its height

void Mix(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
void MixFloat(size_t& seed, float value) {
  uint32_t bits = 0;  // the browser build's library has no std::bit_cast
  std::memcpy(&bits, &value, sizeof bits);
  Mix(seed, bits);
}
void MixVec4(size_t& seed, const Vec4& v) {
  for (int i = 0; i < 4; ++i) MixFloat(seed, v[i]);
}

}  // namespace

size_t LabelKeyHash::operator()(const LabelKey& key) const {
  size_t seed = std::hash<std::string>{}(key.text);
  Mix(seed, key.font);
  MixFloat(seed, key.size);
  MixVec4(seed, key.colour);
  MixFloat(seed, key.fraction.x);
  MixFloat(seed, key.fraction.y);
  const TextEffects& e = key.effects;
  MixFloat(seed, e.outline_width);
  MixVec4(seed, e.outline_colour);
  MixFloat(seed, e.shadow_offset.x);
  MixFloat(seed, e.shadow_offset.y);
  MixFloat(seed, e.shadow_softness);
  MixVec4(seed, e.shadow_colour);
  return seed;
}

void LabelCache::BeginFrame() {
  ++frame_;
  if (full_ && frame_ - emptied_frame_ >= kRefillFrames) Empty();
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Not drawn in the frame just finished, and holding no place: it can no longer repeat.
    if (!it->second.placed && it->second.last_frame < frame_ - 1) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

LabelCache::Found LabelCache::Look(const LabelKey& key) {
  Entry& entry = entries_[key];
  Found found;
  found.repeated = entry.last_frame == frame_ - 1;
  entry.last_frame = frame_;
  if (entry.placed) found.place = &entry.place;
  return found;
}

const LabelCache::Place* LabelCache::Give(const LabelKey& key, int width, int height, int offset_x,
                                          int offset_y) {
  auto it = entries_.find(key);
  if (it == entries_.end() || width <= 0 || height <= 0) return nullptr;
  Entry& entry = it->second;
  if (entry.placed) return &entry.place;
  int x = 0, y = 0;
  if (!Allocate(width, height, x, y)) {
    full_ = true;
    return nullptr;
  }
  entry.placed = true;
  entry.place = Place{x, y, width, height, offset_x, offset_y};
  return &entry.place;
}

size_t LabelCache::Placed() const {
  size_t placed = 0;
  for (const auto& [key, entry] : entries_) placed += entry.placed ? 1 : 0;
  return placed;
}

bool LabelCache::Allocate(int width, int height, int& x, int& y) {
  const int w = width + kGap, h = height + kGap;
  if (w > atlas_.width || h > atlas_.height) return false;
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    const bool fits = shelf.height >= h && shelf.used + w <= atlas_.width &&
                      static_cast<float>(shelf.height) <= static_cast<float>(h) * kShelfSlack;
    if (fits && (best == nullptr || shelf.height < best->height)) best = &shelf;
  }
  if (best == nullptr) {
    const int shelf_height = (h + kShelfStep - 1) / kShelfStep * kShelfStep;
    if (shelves_top_ + shelf_height > atlas_.height) return false;
    shelves_.push_back(Shelf{shelves_top_, shelf_height, 0});
    shelves_top_ += shelf_height;
    best = &shelves_.back();
  }
  x = best->used;
  y = best->y;
  best->used += w;
  return true;
}

void LabelCache::Empty() {
  shelves_.clear();
  shelves_top_ = 0;
  full_ = false;
  emptied_frame_ = frame_;
  // Every place is given up; BeginFrame then forgets the labels the frame before did not draw.
  for (auto& [key, entry] : entries_) entry.placed = false;
}

}  // namespace lb::render
