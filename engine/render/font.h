// A typeface loaded for drawing and measuring text: metrics at any size and a baked glyph atlas.
//
// Sizes are in screen pixels per em (the usual "font size"). Measuring and layout need no GL, so
// the interface can fit text headless; the renderer turns the atlas into a texture the first time
// the font is drawn. Input is UTF-8; the atlas holds ASCII, the Latin-1 supplement and common
// symbols (arrows, stars, bullets, ticks, quotes, dashes, the euro sign). A character the atlas
// does not hold is drawn and measured as the replacement glyph (or '?'). Text may hold '\n' line
// breaks; each line starts again at the origin's x, one line height lower.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font_locator.h"
#include "engine/render/texture_data.h"

namespace lb::render {

struct LineMetrics {
  float ascent = 0.0f;       // above the baseline (positive)
  float descent = 0.0f;      // below the baseline (negative)
  float line_gap = 0.0f;     // extra space between lines
  float line_height = 0.0f;  // baseline to baseline: ascent - descent + line_gap
};

struct TextSize {
  float width = 0.0f;   // the widest line's advance
  float height = 0.0f;  // ascent - descent for one line, plus a line height for each further line
  int lines = 0;
};

// One glyph placed on screen (pixels, origin bottom-left) with its atlas texture coordinates.
struct PlacedGlyph {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 uv_min{0.0f};
  Vec2 uv_max{0.0f};
};

class Font {
 public:
  // The pixel size the atlas is baked at; drawing much larger than this softens.
  static constexpr float kBakeSize = 64.0f;
  // Padding around every glyph in the atlas, in baked pixels (room for outlines and soft shadows).
  static constexpr int kAtlasPadding = 6;

  // Loads and bakes a font file. On failure returns nullptr and sets `error`.
  static std::unique_ptr<Font> LoadFromFile(const std::string& path, std::string* error);
  static std::unique_ptr<Font> LoadFromMemory(std::vector<uint8_t> bytes, std::string name,
                                              std::string* error);
  // The game's typeface (DejaVu Sans) found on this system; nullptr and `error` when missing.
  static std::unique_ptr<Font> LoadGameFont(FontWeight weight, std::string* error);
  // As LoadGameFont, but a missing font stops the program with a message saying what was looked
  // for.
  static std::unique_ptr<Font> RequireGameFont(FontWeight weight);
  // `font` when there is one; otherwise stops the program as RequireGameFont does, with `error`.
  static std::unique_ptr<Font> OrStop(std::unique_ptr<Font> font, const std::string& error);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }
  // Unique per loaded font for the process; the renderer keys its atlas texture on it.
  uint32_t Id() const { return id_; }

  LineMetrics Metrics(float size) const;
  TextSize Measure(std::string_view utf8, float size) const;
  // The advance width of a text of one line (line breaks are treated as ending it).
  float MeasureLineWidth(std::string_view utf8, float size) const;
  bool HasGlyph(char32_t codepoint) const;

  // Places the glyphs of `utf8` with the first line's baseline starting at `origin`. Appends to
  // `out` (whitespace makes no quad). Returns the pen position after the last character.
  Vec2 Layout(std::string_view utf8, Vec2 origin, float size, std::vector<PlacedGlyph>& out) const;

  // The glyph coverage, one byte a texel (drawn as the alpha of white), rows bottom to top. The
  // atlas is as wide as its packing needs (a power of two) and as tall as the rows it holds.
  const AlphaData& Atlas() const { return atlas_; }
  // The same layout saying how far a texel lies outside the glyphs (glyph_distance.h, spread
  // kDistanceSpread texels): outlines and shadows of outlined text read it in one tap. Made on
  // first use (only text with effects needs it), or loaded from the disk cache where an earlier
  // run kept it under DistanceCacheKey.
  const AlphaData& DistanceAtlas() const;
  // The cache's key for the distances of `coverage`: its size and a checksum of its texels.
  static std::string DistanceCacheKey(const AlphaData& coverage);
  static constexpr float kDistanceSpread = static_cast<float>(kAtlasPadding);
  // The atlases' smaller mip levels (MipLevelsBelow), made on first use.
  const std::vector<AlphaData>& AtlasLevelsBelow() const;
  const std::vector<AlphaData>& DistanceAtlasLevelsBelow() const;
  // Makes everything above now, so that the first frame to draw this font's text has no CPU work
  // left for it: call it on the thread that loads the font. Safe alongside any other const use.
  void PrepareForDrawing() const;

 private:
  struct Glyph {
    // In baked pixels relative to the pen on the baseline, y up.
    float x0, y0, x1, y1;
    float advance;
    Vec2 uv_min, uv_max;
    bool visible;
  };
  Font() = default;
  struct Info;
  bool Bake(Info& info, const std::vector<uint8_t>& bytes, std::string* error);
  const Glyph& GlyphFor(char32_t cp, int* slot) const;
  float Kerning(int left_slot, int right_slot, char32_t left, char32_t right) const;

  std::string name_;
  uint32_t id_ = 0;
  float em_scale_ = 0.0f;                                   // font units to pixels at size 1
  float ascent_ = 0.0f, descent_ = 0.0f, line_gap_ = 0.0f;  // font units
  std::vector<Glyph> glyphs_;
  std::vector<char32_t> glyph_codepoints_;
  std::array<int16_t, 256> latin_slot_{};  // code point -> glyph slot, -1 when missing
  std::unordered_map<char32_t, int> other_slot_;
  int fallback_slot_ = 0;
  // Kerning between printable ASCII pairs in baked pixels, precomputed (it is on the hot path).
  std::vector<float> ascii_kerning_;
  AlphaData atlas_;
  mutable std::once_flag distance_once_, atlas_levels_once_, distance_levels_once_;
  mutable AlphaData distance_atlas_;
  mutable std::vector<AlphaData> atlas_levels_, distance_levels_;
};

}  // namespace lb::render
