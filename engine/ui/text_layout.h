// Breaking text into lines and fitting it into a box, for Text.
//
// Rules: '\n' always breaks. With wrapping, lines break greedily at spaces so that no line is wider
// than the width; a single word wider than the width is broken between characters. Sizes are pixels
// per em of the font. A block's height is ascent - descent of one line plus a line height (times
// line spacing) for each further line. Best fit picks the largest whole size from min to max at
// which the text fits the box (every line within the width, the block within the height), or min
// when none does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"

namespace lb::ui {

struct TextLine {
  std::string text;
  float width = 0.0f;
};

struct TextBlock {
  std::vector<TextLine> lines;
  float size = 0.0f;
  render::LineMetrics metrics{};
  float line_advance = 0.0f;  // baseline to baseline
  float width = 0.0f;         // widest line
  float height = 0.0f;
};

TextBlock LayoutTextBlock(const render::Font& font, std::string_view text, float size, bool wrap,
                          float max_width, float line_spacing = 1.0f);

int BestFitSize(const render::Font& font, std::string_view text, int min_size, int max_size,
                bool wrap, Vec2 box, float line_spacing = 1.0f);

}  // namespace lb::ui
