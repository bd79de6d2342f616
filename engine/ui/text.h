// Text: a UTF-8 label drawn in its rect.
//
// Rules:
// - fontSize is in canvas units per em; bold picks the bold face (ui_fonts.h). Colour with alpha
//   like every Graphic; an optional outline and drop shadow (render::TextEffects, canvas units).
// - alignment places the block of lines in the rect (nine anchors) and each line within it.
// - With horizontalWrap lines break to the rect's width; otherwise they run past it. With
//   verticalTruncate only the lines that fit the rect's height are drawn; otherwise all are.
// - With bestFit the size is the largest whole size from bestFitMinSize to bestFitMaxSize at which
//   the text fits the rect (see text_layout.h); fontSize is then not used for drawing.
// - preferredWidth is the width of the text at fontSize without wrapping; preferredHeight the
//   height at fontSize wrapped to the current width (when wrapping). Text does not take pointer
//   presses unless raycastTarget is set (off by default, unlike images).
// The laid-out lines are cached and rebuilt only when the text, size, box or settings change.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/draw_2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace lb::render {
class Font;
}

namespace lb::ui {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};

// Fractions of the free space before the content along x (0 left .. 1 right) and along y measured
// from the top (0 upper .. 1 lower).
Vec2 AnchorFractions(TextAnchor anchor);

class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }
  bool bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool horizontalWrap() const { return wrap_; }
  void SetHorizontalWrap(bool wrap) { wrap_ = wrap; }
  bool verticalTruncate() const { return truncate_; }
  void SetVerticalTruncate(bool truncate) { truncate_ = truncate; }
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float spacing) { line_spacing_ = spacing; }
  bool bestFit() const { return best_fit_; }
  void SetBestFit(bool on, int min_size = 10, int max_size = 40);
  int bestFitMinSize() const { return min_size_; }
  int bestFitMaxSize() const { return max_size_; }
  const render::TextEffects& effects() const { return effects_; }
  void SetOutline(float width, const Vec4& colour = {0.0f, 0.0f, 0.0f, 0.75f});
  void SetShadow(Vec2 offset, const Vec4& colour = {0.0f, 0.0f, 0.0f, 0.55f});

  float preferredWidth();
  float preferredHeight();
  // The size the text is drawn at now (fontSize, or the best-fit size).
  float ResolvedFontSize();
  // The laid-out lines for the current rect.
  const TextBlock& Layout();
  // The end of the last line in local units: its baseline point and the line's height above it.
  Vec2 EndOfTextLocal(float* line_height);

  void Draw(const UiDrawContext& context) override;
  float PreferredSize(Axis axis) override;

 private:
  const render::Font* font() const;
  // The first line's baseline origin (local units) and each line's x offset come from here.
  Vec2 LineOrigin(const TextBlock& block, size_t line, const render::Rect& r) const;

  std::string text_;
  int font_size_ = 36;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::kUpperLeft;
  bool wrap_ = true;
  bool truncate_ = false;
  float line_spacing_ = 1.0f;
  bool best_fit_ = false;
  int min_size_ = 10;
  int max_size_ = 40;
  render::TextEffects effects_{};

  struct Cache {
    std::string text;
    const render::Font* font = nullptr;
    float size = -1.0f;
    int min_size = 0, max_size = 0;
    bool best_fit = false, wrap = false;
    float spacing = 0.0f;
    Vec2 box{-1.0f};
    TextBlock block;
  };
  Cache cache_;
};

}  // namespace lb::ui
