/*
 * Turns a string into measured lines, and searches for the font size at which those lines fit a
 * box. LayoutTextBlock cuts the text at newlines and passes each paragraph to the wrapper, which
 * falls back to cutting inside a word when the word alone is too wide. BestFitSize runs that whole
 * layout once per size it tries, so it costs several times more than a plain layout.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/core/utf8.h"

namespace lb::ui {
namespace {

// The length in bytes of the character starting at `i` (one byte for a bad sequence, as the
// font's decoder reads it).
size_t CharacterLength(std::string_view text, size_t i) {
  size_t next = i;
  DecodeUtf8(text, next);
  return next - i;
}

void AddLine(const render::Font& font, float size, std::string text, TextBlock& block) {
  const float width = font.MeasureLineWidth(text, size);
  block.lines.push_back({std::move(text), width});
}

// Breaks one word that is wider than the line between characters.
void BreakLongWord(const render::Font& font, float size, float max_width, std::string_view word,
                   TextBlock& block, std::string& rest) {
  std::string current;
  size_t i = 0;
  while (i < word.size()) {
    const size_t n = CharacterLength(word, i);
    std::string candidate = current + std::string(word.substr(i, n));
    // The check for an empty line lets a single character wider than max_width stand on its own,
    // so no empty lines are added. The last piece is not added but goes back in rest, so the next
    // word can join it.
    if (!current.empty() && font.MeasureLineWidth(candidate, size) > max_width) {
      AddLine(font, size, std::move(current), block);
      current = std::string(word.substr(i, n));
    } else {
      current = std::move(candidate);
    }
    i += n;
  }
  rest = std::move(current);
}

// With room for five equal characters, "ab cdefghi j" gives "ab", then "cdefg" from the long word,
// and its rest "hi" takes the next word to make "hi j". The space at a break is dropped.
void WrapParagraph(const render::Font& font, float size, float max_width, std::string_view para,
                   TextBlock& block) {
  std::string line;
  size_t pos = 0;
  bool first_word = true;
  // The <= admits one more, empty word at the end, which keeps a trailing space and gives an empty
  // paragraph its blank line.
  while (pos <= para.size()) {
    size_t space = para.find(' ', pos);
    if (space == std::string_view::npos) space = para.size();
    const std::string_view word = para.substr(pos, space - pos);
    // first_word is tested rather than an empty line, because after a leading space the line is
    // empty yet the space must be kept.
    std::string candidate = first_word ? std::string(word) : line + " " + std::string(word);
    if (font.MeasureLineWidth(candidate, size) <= max_width) {
      line = std::move(candidate);
    } else {
      if (!first_word) AddLine(font, size, std::move(line), block);
      line.clear();
      if (font.MeasureLineWidth(word, size) > max_width) {
        BreakLongWord(font, size, max_width, word, block, line);
      } else {
        line = std::string(word);
      }
    }
    first_word = false;
    pos = space + 1;
  }
  AddLine(font, size, std::move(line), block);
}

}  // namespace

TextBlock LayoutTextBlock(const render::Font& font, std::string_view text, float size, bool wrap,
                          float max_width, float line_spacing) {
  TextBlock block;
  block.size = size;
  block.metrics = font.Metrics(size);
  block.line_advance = block.metrics.line_height * line_spacing;
  // Size and metrics are already set, so a caller can still place a caret in an empty text.
  if (text.empty()) return block;
  size_t pos = 0;
  // As with words, <= makes a final newline open another line: "a\n" gives "a" and a blank one.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    const std::string_view para = text.substr(pos, nl - pos);
    if (wrap && max_width > 0.0f) {
      WrapParagraph(font, size, max_width, para, block);
    } else {
      AddLine(font, size, std::string(para), block);
    }
    pos = nl + 1;
  }
  for (const TextLine& l : block.lines) block.width = std::max(block.width, l.width);
  // Ascent 8, descent -2 and advance 12 give three lines a height of 10 + 24 = 34.
  block.height = block.metrics.ascent - block.metrics.descent +
                 block.line_advance * static_cast<float>(block.lines.size() - 1);
  return block;
}

int BestFitSize(const render::Font& font, std::string_view text, int min_size, int max_size,
                bool wrap, Vec2 box, float line_spacing) {
  min_size = std::max(min_size, 1);
  max_size = std::max(max_size, min_size);
  auto fits = [&](int size) {
    const TextBlock b =
        LayoutTextBlock(font, text, static_cast<float>(size), wrap, box.x, line_spacing);
    return b.width <= box.x + 1e-3f && b.height <= box.y + 1e-3f;
  };
  if (fits(max_size)) return max_size;
  int lo = min_size;  // the answer is at least this
  int hi = max_size;  // does not fit
  // Halving assumes that a size fits whenever a larger one does. From 10 to 40 with 22 the largest
  // fit, it tries 25, 17, 21, 23 and 22. The minimum itself is never tested unless it equals the
  // maximum.
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace lb::ui
