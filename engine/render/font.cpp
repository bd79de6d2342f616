/*
 * Turns a font file into a packed glyph atlas with tables of offsets, advances and kerning, then
 * measures and lays out UTF-8 text from those tables alone. The loading functions end in
 * LoadFromMemory, which calls Bake once; afterwards only the distance atlas and the mip levels are
 * still filled in, each behind its own once_flag. MeasureLineWidth and Layout walk text the same
 * way, through DecodeUtf8, GlyphFor and Kerning, and must stay in step or measured widths stop
 * matching placed glyphs. Glyph tables are in pixels at kBakeSize, so both scale them by size /
 * kBakeSize.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/glyph_distance.h"
#include "engine/render/mip_chain.h"

namespace lb::render {
namespace {

// Starts at 1 because id_ is 0 until a load succeeds; atomic so that loads on different threads
// draw different ids.
std::atomic<uint32_t> g_next_font_id{1};

// The symbols beyond Latin-1 that the game's text uses.
constexpr char32_t kExtraCodepoints[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122,
    0x2190, 0x2191, 0x2192, 0x2193, 0x25B6, 0x25C0, 0x25CF, 0x25CB, 0x2605, 0x2606,
    0x2665, 0x266A, 0x2713, 0x2714, 0x2717, 0x2718, 0x221E, 0x00D7, 0xFFFD};

constexpr char32_t kFirstAscii = 32;
constexpr char32_t kLastAscii = 126;
constexpr int kAsciiCount = kLastAscii - kFirstAscii + 1;

}  // namespace

struct Font::Info {
  stbtt_fontinfo font{};
};

Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open font file " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return LoadFromMemory(std::move(bytes), path, error);
}

std::unique_ptr<Font> Font::LoadFromMemory(std::vector<uint8_t> bytes, std::string name,
                                           std::string* error) {
  std::unique_ptr<Font> font(new Font());
  font->name_ = std::move(name);
  // The file is read while the atlas is baked and let go after: everything drawing and measuring
  // need is in the font's own tables by then.
  Info info;
  // Index 0 takes the first font of a collection. Fewer than 12 bytes, as from an empty file,
  // fails here before stb_truetype looks for a header. The info filled in next points into
  // `bytes`, so the buffer must outlive Bake.
  const int offset = bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&info.font, bytes.data(), offset)) {
    if (error) *error = "not a TrueType font: " + font->name_;
    return nullptr;
  }
  if (!font->Bake(info, bytes, error)) return nullptr;
  font->id_ = g_next_font_id.fetch_add(1);
  return font;
}

std::unique_ptr<Font> Font::LoadGameFont(FontWeight weight, std::string* error) {
  const FontSearch search = FindGameFontFile(weight);
  if (!search.path) {
    if (error) *error = search.error;
    return nullptr;
  }
  return LoadFromFile(*search.path, error);
}

std::unique_ptr<Font> Font::RequireGameFont(FontWeight weight) {
  std::string error;
  std::unique_ptr<Font> font = LoadGameFont(weight, &error);
  return OrStop(std::move(font), error);
}

// Does not return when `font` is null, so callers can use the result without checking it.
std::unique_ptr<Font> Font::OrStop(std::unique_ptr<Font> font, const std::string& error) {
  if (!font) {
    log::Error("cannot start without a font: " + error);
    std::fprintf(stderr, "Lane Blitz cannot start: %s\n", error.c_str());
    std::exit(1);
  }
  return font;
}

// Picks the characters, packs them, flips the picture, then fills the glyph and kerning tables in
// the same slot order. A failure can leave the font half filled, so the caller must drop it.
bool Font::Bake(Info& font_info, const std::vector<uint8_t>& bytes, std::string* error) {
  stbtt_fontinfo& info = font_info.font;
  em_scale_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent);
  descent_ = static_cast<float>(descent);
  line_gap_ = static_cast<float>(gap);

  std::vector<int> codepoints;
  for (char32_t cp = kFirstAscii; cp <= kLastAscii; ++cp)
    codepoints.push_back(static_cast<int>(cp));
  for (char32_t cp = 0xA0; cp <= 0xFF; ++cp) codepoints.push_back(static_cast<int>(cp));
  for (char32_t cp : kExtraCodepoints) codepoints.push_back(static_cast<int>(cp));
  // Glyph index 0 is the font's missing-glyph box; packing it would make the character look
  // present and bypass the fallback. The space is kept even when unmapped, so it stays first and
  // takes slot 0.
  std::erase_if(codepoints,
                [&](int cp) { return cp != ' ' && stbtt_FindGlyphIndex(&info, cp) == 0; });
  if (codepoints.empty() || codepoints.front() != ' ') {
    if (error) *error = "font " + name_ + " has no usable glyphs";
    return false;
  }

  const int pad = kAtlasPadding;
  std::vector<stbtt_packedchar> packed(codepoints.size());
  std::vector<uint8_t> coverage;
  int size = 512;
  bool ok = false;
  // Tries 512, 1024, 2048 and 4096 texels a side. The break on success leaves before `size`
  // doubles again, so below it is still the width that was packed.
  for (; size <= 4096 && !ok; size *= 2) {
    coverage.assign(static_cast<size_t>(size) * size, 0);
    stbtt_pack_context pack;
    // Start `pad` pixels in from the top-left edge so every glyph has empty room on all sides.
    uint8_t* origin = coverage.data() + static_cast<size_t>(pad) * size + pad;
    // The gap of pad * 2 gives each of two neighbours its own `pad` pixels. The stride stays the
    // full `size` because the packing area is narrower than a row of `coverage`.
    if (!stbtt_PackBegin(&pack, origin, size - pad, size - pad, size, pad * 2, nullptr)) break;
    stbtt_PackSetOversampling(&pack, 1, 1);
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes this pixels per em, as em_scale_ is. A plain positive number would
    // mean the height from ascent to descent, and advances would no longer agree with Metrics or
    // the kerning.
    range.font_size = STBTT_POINT_SIZE(kBakeSize);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    ok = stbtt_PackFontRanges(&pack, bytes.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    if (ok) break;
  }
  if (!ok) {
    if (error) *error = "could not pack the glyph atlas of " + name_;
    return false;
  }

  // The atlas keeps the packing's width and only the rows it filled (each glyph box with its
  // padding on every side), rounded up to a multiple of four.
  int used_rows = 1;
  for (const stbtt_packedchar& p : packed) used_rows = std::max(used_rows, p.y1 + 2 * pad);
  // A lowest y1 of 301 needs 313 rows, which round up to 316; the min keeps the copy below within
  // `coverage`.
  const int height = std::min(size, (used_rows + 3) / 4 * 4);
  atlas_ = AlphaData(size, height);
  // stb_truetype writes the top row first while the atlas starts at the bottom, so rows are copied
  // in reverse.
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = &coverage[static_cast<size_t>(y) * size];
    std::copy(src, src + size, &atlas_.At(0, height - 1 - y));
  }

  // Slot 0 is a real glyph, so a missing character needs a different mark than the array's initial
  // zeros.
  latin_slot_.fill(-1);
  const float fsize = static_cast<float>(size);
  const float fheight = static_cast<float>(height);
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph g{};
    // Packed boxes are relative to the packing origin, which sits `pad` pixels into the atlas.
    const float ax0 = p.x0, ax1 = p.x1 + 2.0f * pad;
    const float ay0 = p.y0, ay1 = p.y1 + 2.0f * pad;
    // Tested on the box without padding, since the padded box of a space would have an area.
    g.visible = p.x1 > p.x0 && p.y1 > p.y0;
    g.x0 = p.xoff - pad;
    g.x1 = p.xoff2 + pad;
    // stb_truetype's offsets grow downwards, so the signs flip and the bottom edge comes from
    // yoff2: yoff -40 and yoff2 2 with a pad of 6 give y0 = -8 and y1 = 46.
    g.y0 = -(p.yoff2 + pad);
    g.y1 = -(p.yoff - pad);
    g.advance = p.xadvance;
    // The rows were flipped, so v is too: the box's lower edge ay1 gives the smaller v, for
    // example 1 - 100 / 400 = 0.75.
    g.uv_min = Vec2(ax0 / fsize, 1.0f - ay1 / fheight);
    g.uv_max = Vec2(ax1 / fsize, 1.0f - ay0 / fheight);
    const char32_t cp = static_cast<char32_t>(codepoints[i]);
    const int slot = static_cast<int>(glyphs_.size());
    glyphs_.push_back(g);
    glyph_codepoints_.push_back(cp);
    if (cp < 256)
      latin_slot_[cp] = static_cast<int16_t>(slot);
    else
      other_slot_[cp] = slot;
  }
  // With neither mark in the font, slot 0 makes an unknown character a blank space.
  fallback_slot_ = other_slot_.count(kReplacementCharacter) ? other_slot_[kReplacementCharacter]
                   : latin_slot_['?'] >= 0                  ? latin_slot_['?']
                                                            : 0;

  // A row for each left character and a column for each right one: 'A' then 'V' is at 33 * 95 + 54
  // = 3189. The zeros stand when the font has no kerning data.
  ascii_kerning_.assign(static_cast<size_t>(kAsciiCount) * kAsciiCount, 0.0f);
  if (info.kern || info.gpos) {
    const float to_baked = em_scale_ * kBakeSize;
    for (int a = 0; a < kAsciiCount; ++a) {
      const int ga = stbtt_FindGlyphIndex(&info, static_cast<int>(kFirstAscii) + a);
      for (int b = 0; b < kAsciiCount; ++b) {
        const int gb = stbtt_FindGlyphIndex(&info, static_cast<int>(kFirstAscii) + b);
        ascii_kerning_[static_cast<size_t>(a) * kAsciiCount + b] =
            static_cast<float>(stbtt_GetGlyphKernAdvance(&info, ga, gb)) * to_baked;
      }
    }
  }
  return true;
}

// `slot` receives the fallback's slot for a missing character, so it is never negative and can
// serve as the next left_slot.
const Font::Glyph& Font::GlyphFor(char32_t cp, int* slot) const {
  int s = -1;
  if (cp < 256) {
    s = latin_slot_[cp];
  } else {
    auto it = other_slot_.find(cp);
    if (it != other_slot_.end()) s = it->second;
  }
  if (s < 0) s = fallback_slot_;
  *slot = s;
  return glyphs_[static_cast<size_t>(s)];
}

// The slots only tell whether there is a neighbour (-1 at the start of a line); the table itself
// is indexed by character. Pairs reaching outside printable ASCII get no kerning.
float Font::Kerning(int left_slot, int right_slot, char32_t left, char32_t right) const {
  if (left_slot < 0 || right_slot < 0) return 0.0f;
  if (left >= kFirstAscii && left <= kLastAscii && right >= kFirstAscii && right <= kLastAscii)
    return ascii_kerning_[static_cast<size_t>(left - kFirstAscii) * kAsciiCount +
                          (right - kFirstAscii)];
  return 0.0f;
}

// Looks before any fallback, so it is false for characters that GlyphFor would still return a
// glyph for.
bool Font::HasGlyph(char32_t cp) const {
  if (cp < 256) return latin_slot_[cp] >= 0;
  return other_slot_.count(cp) != 0;
}

std::string Font::DistanceCacheKey(const AlphaData& coverage) {
  const uLong sum = crc32(crc32(0L, nullptr, 0), coverage.values.data(),
                          static_cast<uInt>(coverage.values.size()));
  char key[64];
  std::snprintf(key, sizeof key, "glyph-distance-%dx%d-%08lx", coverage.width, coverage.height,
                static_cast<unsigned long>(sum));
  return key;
}

const AlphaData& Font::DistanceAtlas() const {
  // Threads arriving during the first call wait for it to finish, which lets a const method fill
  // mutable members.
  std::call_once(distance_once_, [this] {
    // Working the distances out takes tens of milliseconds a font, at every launch, on the way to
    // the first picture: they are kept in the disk cache under the coverage they come from, so
    // another font file (or the same one baked otherwise) never takes another's.
    const std::string key = DistanceCacheKey(atlas_);
    // An entry of another length, such as a truncated one, is passed over and the distances are
    // worked out afresh, since the width and height are taken from atlas_.
    if (std::optional<std::vector<uint8_t>> kept = DiskCache::Load(key);
        kept && kept->size() == atlas_.values.size()) {
      distance_atlas_.width = atlas_.width;
      distance_atlas_.height = atlas_.height;
      distance_atlas_.values = std::move(*kept);
      return;
    }
    distance_atlas_ = MakeGlyphDistanceAtlas(atlas_, kDistanceSpread);
    DiskCache::Store(key, distance_atlas_.values);
  });
  return distance_atlas_;
}

const std::vector<AlphaData>& Font::AtlasLevelsBelow() const {
  std::call_once(atlas_levels_once_, [this] { atlas_levels_ = MipLevelsBelow(atlas_); });
  return atlas_levels_;
}

const std::vector<AlphaData>& Font::DistanceAtlasLevelsBelow() const {
  // DistanceAtlas runs its own call_once inside this one, so the two need separate flags;
  // re-entering the same flag would deadlock.
  std::call_once(distance_levels_once_,
                 [this] { distance_levels_ = MipLevelsBelow(DistanceAtlas()); });
  return distance_levels_;
}

// The second call makes the distance atlas on its way, so these two fill all the lazily made data.
void Font::PrepareForDrawing() const {
  AtlasLevelsBelow();
  DistanceAtlasLevelsBelow();
}

LineMetrics Font::Metrics(float size) const {
  const float s = em_scale_ * size;
  LineMetrics m;
  m.ascent = ascent_ * s;
  m.descent = descent_ * s;
  m.line_gap = line_gap_ * s;
  // descent_ is negative, so subtracting it adds: 900, -200 and 100 font units make 1200, or 24
  // pixels where s is 0.02.
  m.line_height = (ascent_ - descent_ + line_gap_) * s;
  return m;
}

float Font::MeasureLineWidth(std::string_view utf8, float size) const {
  const float k = size / kBakeSize;
  float width = 0.0f;
  int prev_slot = -1;
  char32_t prev = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    if (cp == '\n') break;
    int slot = 0;
    const Glyph& g = GlyphFor(cp, &slot);
    // Both terms are in baked pixels: at size 32, k is 0.5 and an advance of 40 with kerning of -2
    // adds 19.
    width += (Kerning(prev_slot, slot, prev, cp) + g.advance) * k;
    prev_slot = slot;
    prev = cp;
  }
  return width;
}

TextSize Font::Measure(std::string_view utf8, float size) const {
  TextSize result;
  if (utf8.empty()) return result;
  const LineMetrics m = Metrics(size);
  size_t start = 0;
  // A trailing break still starts a line, so "a\n" counts two; empty text returned above with
  // none.
  while (true) {
    const size_t end = utf8.find('\n', start);
    const std::string_view line =
        utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    result.width = std::max(result.width, MeasureLineWidth(line, size));
    ++result.lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  result.height = (m.ascent - m.descent) + static_cast<float>(result.lines - 1) * m.line_height;
  return result;
}

Vec2 Font::Layout(std::string_view utf8, Vec2 origin, float size,
                  std::vector<PlacedGlyph>& out) const {
  const float k = size / kBakeSize;
  const float line_height = Metrics(size).line_height;
  Vec2 pen = origin;
  int prev_slot = -1;
  char32_t prev = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    if (cp == '\n') {
      pen = Vec2(origin.x, pen.y - line_height);
      // Stops kerning across the break; `prev` may keep its old value because Kerning checks the
      // slot first.
      prev_slot = -1;
      continue;
    }
    int slot = 0;
    const Glyph& g = GlyphFor(cp, &slot);
    pen.x += Kerning(prev_slot, slot, prev, cp) * k;
    // A space places nothing but still reaches the advance below, so the pen moves past it.
    if (g.visible) {
      out.push_back({Vec2(pen.x + g.x0 * k, pen.y + g.y0 * k),
                     Vec2(pen.x + g.x1 * k, pen.y + g.y1 * k), g.uv_min, g.uv_max});
    }
    pen.x += g.advance * k;
    prev_slot = slot;
    prev = cp;
  }
  return pen;
}

}  // namespace lb::render
