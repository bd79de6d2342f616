/*
 * Lays out the score sheet's header and rows from one set of widths, so that frame numbers, roll
 * boxes and totals share the same columns. Both builders take their x positions from the same
 * helpers, measured from the panel's centre, and the caller chooses only the height. The cells
 * start with empty text, and a row hands back its labels and avatar for the caller to keep and
 * fill.
 */
#include "content/menus/result_sheet_ui.h"

#include <array>

#include "content/menus/result_art.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"

namespace lb::content {
namespace {

using namespace kit;

constexpr float kAvatar = 100.0f;
constexpr float kBox = 64.0f;
constexpr float kBoxGap = 6.0f;
constexpr float kGap = 16.0f;  // between the avatar, the frames and the grand total
constexpr float kTotalHeight = 52.0f;
constexpr float kGrandWidth = 120.0f;
// The widths, the column positions and the number of boxes built all follow from this table, while
// the loops over frames count to 3 by themselves.
constexpr std::array<int, 3> kFrameBoxes = {2, 2, 3};
const Vec4 kBoxColour{0.15f, 0.22f, 0.46f, 1.0f};
const Vec4 kTotalColour{0.07f, 0.11f, 0.27f, 1.0f};
const Vec4 kHeaderText{0.7f, 0.78f, 1.0f, 1.0f};

// Gaps count only between boxes, so two boxes take 2 * 64 + 6 = 134 units and three take 3 * 64 +
// 2 * 6 = 204.
float FrameWidth(int frame) {
  const int n = kFrameBoxes[static_cast<size_t>(frame)];
  return n * kBox + (n - 1) * kBoxGap;
}

// Avatar, three frames and grand total with four gaps between them: 100 + 120 + 134 + 134 + 204 +
// 4 * 16 = 756 units, which the panel must be wide enough to hold.
float RowWidth() {
  float width = kAvatar + kGap + kGrandWidth;
  for (int f = 0; f < 3; ++f) width += FrameWidth(f) + kGap;
  return width;
}

// The left edge of frame `f` (0..2), the grand total at f = 3, from the panel's centre.
float FrameLeft(int f) {
  // Starts right of the avatar, at -378 + 100 + 16 = -262; the next frames begin at -112 and 38,
  // and the grand total at 258, ending at 378 to mirror the left edge.
  float x = -RowWidth() * 0.5f + kAvatar + kGap;
  for (int i = 0; i < f; ++i) x += FrameWidth(i) + kGap;
  return x;
}

// A cell whose centre is at (x, y): a small rounded box with a label stretched over it.
ui::Text& Cell(World& w, const std::string& name, GameObject* panel, Vec2 centre, Vec2 size,
               const Vec4& colour, int font, const Vec4& text_colour) {
  ui::Image& cell = ui::CreateImage(w, name, panel, size, colour);
  if (const ui::Sprite& sprite = CurrentResultArt().cell; !sprite.IsNone()) {
    cell.SetSprite(sprite);
    cell.SetType(ui::Image::Type::kSliced);
  }
  cell.SetRaycastTarget(false);
  cell.rectTransform().SetAnchoredPosition(centre);
  ui::Text& text = Label(w, "Text", &cell.gameObject(), size, "", font, text_colour);
  text.rectTransform().Stretch();
  return text;
}

}  // namespace

void BuildResultSheetHeader(World& w, GameObject* panel, float y) {
  for (int f = 0; f < 3; ++f) {
    Label(w, "Frame" + std::to_string(f + 1), panel, {FrameWidth(f), 44.0f}, std::to_string(f + 1),
          34, kHeaderText)
        .rectTransform()
        .SetAnchoredPosition({FrameLeft(f) + FrameWidth(f) * 0.5f, y});
  }
  Label(w, "TotalHeader", panel, {kGrandWidth + 20.0f, 44.0f}, "TOTAL", 34, kHeaderText)
      .rectTransform()
      .SetAnchoredPosition({FrameLeft(3) + kGrandWidth * 0.5f, y});
}

ResultSheetRow BuildResultSheetRow(World& w, GameObject* panel, const std::string& prefix,
                                   float y) {
  ResultSheetRow row;
  const float top = y + kResultRowHeight * 0.5f;
  ui::Image& ring = ui::CreateImage(w, prefix + "Avatar", panel, {kAvatar + 10.0f, kAvatar + 10.0f},
                                    palette::kGold);
  if (!KitArt().knob.IsNone()) ring.SetSprite(KitArt().knob);
  ring.SetRaycastTarget(false);
  ring.rectTransform().SetAnchoredPosition({-RowWidth() * 0.5f + kAvatar * 0.5f, y});
  ui::Image& avatar = ui::CreateImage(w, "Picture", &ring.gameObject(), {kAvatar, kAvatar});
  avatar.SetRaycastTarget(false);
  avatar.SetPreserveAspect(true);
  row.avatar = &avatar;

  int box = 0;
  for (int f = 0; f < 3; ++f) {
    const float left = FrameLeft(f);
    for (int k = 0; k < kFrameBoxes[static_cast<size_t>(f)]; ++k, ++box) {
      // Boxes hang from the row's top edge and totals stand on its bottom edge: 64 + 52 of the 120
      // units, leaving 4 between them.
      const Vec2 centre{left + k * (kBox + kBoxGap) + kBox * 0.5f, top - kBox * 0.5f};
      // `box` runs on across the frames, so the labels are appended in roll order: 0 and 1, 2 and
      // 3, then 4 to 6.
      row.boxes.emplace_back(&Cell(w, prefix + "Box" + std::to_string(box), panel, centre,
                                   {kBox, kBox}, kBoxColour, 40, palette::kWhite));
    }
    const Vec2 centre{left + FrameWidth(f) * 0.5f, top - kResultRowHeight + kTotalHeight * 0.5f};
    row.totals.emplace_back(&Cell(w, prefix + "Frame" + std::to_string(f + 1), panel, centre,
                                  {FrameWidth(f), kTotalHeight}, kTotalColour, 36, palette::kGold));
  }
  row.grand = TextLabel(&Cell(w, prefix + "Grand", panel, {FrameLeft(3) + kGrandWidth * 0.5f, y},
                              {kGrandWidth, kResultRowHeight}, kTotalColour, 56, palette::kGold));
  return row;
}

}  // namespace lb::content
