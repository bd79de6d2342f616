/*
 * Lays out a string with the registered font and draws it line by line. Setters just store fields;
 * Layout compares them with its cache when next called and rebuilds the block if one that matters
 * differs. Draw and EndOfTextLocal both take their lines from that block and place them with
 * LineOrigin, so the reported end of the text agrees with the drawn glyphs. The preferred sizes
 * bypass the cache and lay the text out afresh at font_size_.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_fonts.h"

namespace lb::ui {

Vec2 AnchorFractions(TextAnchor anchor) {
  // Relies on the enum running row by row, three to a row: kMiddleRight is 5, so 5 % 3 = 2 gives x
  // 1.0 and 5 / 3 = 1 gives y 0.5.
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

void Text::SetBestFit(bool on, int min_size, int max_size) {
  best_fit_ = on;
  min_size_ = min_size;
  max_size_ = std::max(min_size, max_size);
}

void Text::SetOutline(float width, const Vec4& colour) {
  effects_.outline_width = width;
  effects_.outline_colour = colour;
}

void Text::SetShadow(Vec2 offset, const Vec4& colour) {
  effects_.shadow_offset = offset;
  effects_.shadow_colour = colour;
}

const render::Font* Text::font() const {
  return UiFonts::Get(bold_);
}

const TextBlock& Text::Layout() {
  const render::Font* f = font();
  const render::Rect r = rectTransform().rect();
  const Vec2 box(r.width, r.height);
  Cache& c = cache_;
  // What counts depends on the mode: best fit depends on the whole box, wrapped text on its width
  // alone, and unwrapped text on neither. Alignment, colour and truncation are left out because
  // they are applied when drawing, not in the block.
  const bool same =
      c.font == f && c.text == text_ && c.best_fit == best_fit_ && c.wrap == wrap_ &&
      c.spacing == line_spacing_ &&
      (best_fit_ ? (c.min_size == min_size_ && c.max_size == max_size_ && c.box == box)
                 : (c.size == static_cast<float>(font_size_) && (!wrap_ || c.box.x == box.x)));
  if (same) return c.block;
  c.font = f;
  c.text = text_;
  c.best_fit = best_fit_;
  c.wrap = wrap_;
  c.spacing = line_spacing_;
  c.min_size = min_size_;
  c.max_size = max_size_;
  c.box = box;
  if (f == nullptr) {
    c.size = static_cast<float>(font_size_);
    c.block = TextBlock{};
    return c.block;
  }
  const float size = best_fit_ ? static_cast<float>(BestFitSize(*f, text_, min_size_, max_size_,
                                                                wrap_, box, line_spacing_))
                               : static_cast<float>(font_size_);
  // A best-fit size is a result, not an input to compare, so the key holds -1 and callers read the
  // real size from block.size.
  c.size = best_fit_ ? -1.0f : size;
  c.block = LayoutTextBlock(*f, text_, size, wrap_, box.x, line_spacing_);
  return c.block;
}

float Text::ResolvedFontSize() {
  const TextBlock& b = Layout();
  // Without a font the block is a default one with size 0, hence the fallback.
  return font() != nullptr ? b.size : static_cast<float>(font_size_);
}

float Text::preferredWidth() {
  const render::Font* f = font();
  if (f == nullptr || text_.empty()) return 0.0f;
  return LayoutTextBlock(*f, text_, static_cast<float>(font_size_), false, 0.0f, line_spacing_)
      .width;
}

float Text::preferredHeight() {
  const render::Font* f = font();
  if (f == nullptr || text_.empty()) return 0.0f;
  const float width = rectTransform().rect().width;
  return LayoutTextBlock(*f, text_, static_cast<float>(font_size_), wrap_, width, line_spacing_)
      .height;
}

float Text::PreferredSize(Axis axis) {
  return axis == Axis::kHorizontal ? preferredWidth() : preferredHeight();
}

Vec2 Text::LineOrigin(const TextBlock& block, size_t line, const render::Rect& r) const {
  const Vec2 f = AnchorFractions(alignment_);
  // y grows upwards. In a rect 100 high, a block 40 high with f.y 0.5 starts 30 below the top. A
  // block taller than the rect makes the gap negative and spills out in the same proportion.
  const float block_top = r.Top() - (r.height - block.height) * f.y;
  const float baseline =
      block_top - block.metrics.ascent - block.line_advance * static_cast<float>(line);
  const float x = r.x + (r.width - block.lines[line].width) * f.x;
  return {x, baseline};
}

Vec2 Text::EndOfTextLocal(float* line_height) {
  const TextBlock& b = Layout();
  const render::Rect r = rectTransform().rect();
  if (line_height != nullptr) *line_height = b.metrics.ascent - b.metrics.descent;
  if (b.lines.empty()) {
    // An empty text: where its first line would start.
    TextBlock probe = b;
    // LineOrigin indexes block.lines, so the copy needs one blank line, and a one-line height for
    // vertical alignment to work with.
    probe.lines.push_back({});
    probe.height = b.metrics.ascent - b.metrics.descent;
    const Vec2 o = LineOrigin(probe, 0, r);
    return {o.x, o.y + b.metrics.descent};
  }
  const size_t last = b.lines.size() - 1;
  const Vec2 o = LineOrigin(b, last, r);
  return {o.x + b.lines[last].width, o.y + b.metrics.descent};
}

void Text::Draw(const UiDrawContext& context) {
  const render::Font* f = font();
  if (f == nullptr || text_.empty() || context.renderer == nullptr) return;
  const TextBlock& block = Layout();
  if (block.lines.empty()) return;
  Vec4 colour = DrawColour();
  colour.a *= context.alpha;
  if (colour.a <= 0.0f) return;
  const render::Rect r = rectTransform().rect();
  const float scale = context.Scale().y;
  render::TextEffects effects = effects_;
  // Outline and shadow are in canvas units, so they grow by the same factor as the glyphs.
  effects.outline_width *= scale;
  effects.shadow_offset *= scale;
  effects.outline_colour.a *= context.alpha;
  effects.shadow_colour.a *= context.alpha;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    // Skipped without closing the gap, since the origin comes from the line's index.
    if (block.lines[i].text.empty()) continue;
    const Vec2 origin = LineOrigin(block, i, r);
    // Lines run downwards, so the first whose bottom drops below the rect ends the drawing. The
    // margin absorbs float rounding.
    if (truncate_ && origin.y + block.metrics.descent < r.y - 1e-3f) break;
    context.renderer->DrawText2D(*f, block.lines[i].text, context.ToScreen(origin),
                                 block.size * scale, colour, effects);
  }
}

}  // namespace lb::ui
