// Which lines of text are kept drawn in the renderer's label atlas, and where.
//
// A line of text costs a glyph quad for each letter and each effect (shadow, outline, fill), and
// small glyphs read their atlas through mip levels: the most expensive pixels of the interface. A
// label drawn exactly alike in two frames running (the same font, text, size, colours and effects,
// and the same place within its pixel) is drawn once into the atlas, premultiplied, and from then
// on costs one quad drawn texel for texel. A label that changes every frame (a size or a colour
// animating, a fractional slide) never takes a place, so it costs no more than it did.
//
// Rules: places are cells of a shelf packer with a texel of space around each, so a texel read
// never reaches a neighbour. A label that does not fit is drawn as glyphs, and the atlas is emptied
// at the start of the next frame, at most once every kRefillFrames frames (so a screen with more
// labels than the atlas holds keeps most of them placed rather than drawing them all again in
// turn). Emptying keeps what was drawn in the frame before, so its labels take places again at
// once. Labels not drawn in the frame before and never placed are forgotten at each frame's start.
// Plain CPU code: the renderer draws the labels into their cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_2d.h"
#include "engine/render/texture_data.h"

namespace lb::render {

struct LabelKey {
  uint32_t font = 0;
  std::string text;
  float size = 0.0f;
  Vec4 colour{1.0f};
  TextEffects effects{};
  Vec2 fraction{0.0f};  // the origin's place within its pixel, each in [0, 1)
  friend bool operator==(const LabelKey&, const LabelKey&) = default;
};

struct LabelKeyHash {
  size_t operator()(const LabelKey& key) const;
};

class LabelCache {
 public:
  // A label's cell in the atlas (texels, from its bottom-left), and where that cell's bottom-left
  // lies from the whole pixel at or below the label's origin.
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    int offset_x = 0, offset_y = 0;
  };
  struct Found {
    const Place* place = nullptr;  // set when the label is in the atlas
    bool repeated = false;         // drawn in the frame before as well: worth a place now
  };

  static constexpr int kRefillFrames = 120;

  explicit LabelCache(IntSize atlas) : atlas_(atlas) {}

  void BeginFrame();
  // Looks a label up for this frame and counts it as drawn in it.
  Found Look(const LabelKey& key);
  // Gives a label looked up this frame a cell of this size. Null when it does not fit (or is
  // larger than the atlas): the label is drawn as glyphs.
  const Place* Give(const LabelKey& key, int width, int height, int offset_x, int offset_y);

  size_t Known() const { return entries_.size(); }
  size_t Placed() const;

 private:
  struct Entry {
    int64_t last_frame = INT64_MIN / 2;  // never drawn
    bool placed = false;
    Place place;
  };
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  bool Allocate(int width, int height, int& x, int& y);
  void Empty();

  IntSize atlas_;
  std::unordered_map<LabelKey, Entry, LabelKeyHash> entries_;
  std::vector<Shelf> shelves_;
  int shelves_top_ = 0;
  int64_t frame_ = 0;
  int64_t emptied_frame_ = 0;
  bool full_ = false;
};

}  // namespace lb::render
