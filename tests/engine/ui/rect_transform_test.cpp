// Rect transforms: anchors, pivots and offsets at several screen sizes, the Transform kept in
// step both ways, and the canvas match rule.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace lb::ui::test {
namespace {

struct ScreenCase {
  int width, height;
  float scale;  // expected canvas scale factor
};

struct RectCase {
  const char* name;
  Vec2 anchor_min, anchor_max, pivot;
  Vec2 offset_min, offset_max;  // canvas units
};

const ScreenCase kScreens[] = {
    {1080, 1920, 1.0f},      // the reference
    {1440, 2560, 4.0f / 3},  // same aspect, larger
    {1080, 2340, 1.0f},      // a tall phone: more room vertically
    {1280, 720, 0.375f},     // a landscape window: more room horizontally
};

const RectCase kRects[] = {
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 30}, {-40, -50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {210, 110}},
    {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-300, -120}, {-20, -20}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {0, 0}},
    {"centre, off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {-100, -60}, {60, 20}},
    {"bottom band, grid offset 550", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 550}, {0, 0}},
};

TEST_F(UiTest, RectsLandWhereTheirAnchorsAndOffsetsSayAtEveryScreenSize) {
  for (const ScreenCase& sc : kScreens) {
    Screen::SetSize(sc.width, sc.height);
    Canvas& canvas = CreateCanvas(world(), "Canvas");
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), sc.scale);
    const Vec2 canvas_size = Canvas::CanvasSize();
    for (const RectCase& rc : kRects) {
      SCOPED_TRACE(std::string(rc.name) + " at " + std::to_string(sc.width) + "x" +
                   std::to_string(sc.height));
      RectTransform& rt = CreateRect(world(), rc.name, &canvas.gameObject());
      rt.SetPivot(rc.pivot);
      rt.SetAnchors(rc.anchor_min, rc.anchor_max);
      rt.SetOffsetMin(rc.offset_min);
      rt.SetOffsetMax(rc.offset_max);
      Frames();
      // Independently: corners in canvas units from the bottom-left, then to screen pixels.
      const Vec2 lo = rc.anchor_min * canvas_size + rc.offset_min;
      const Vec2 hi = rc.anchor_max * canvas_size + rc.offset_max;
      const auto corners = rt.GetWorldCorners();
      EXPECT_NEAR(corners[0].x, lo.x * sc.scale, 1e-2f);
      EXPECT_NEAR(corners[0].y, lo.y * sc.scale, 1e-2f);
      EXPECT_NEAR(corners[2].x, hi.x * sc.scale, 1e-2f);
      EXPECT_NEAR(corners[2].y, hi.y * sc.scale, 1e-2f);
      EXPECT_NEAR(rt.rect().width, hi.x - lo.x, 1e-3f);
      EXPECT_NEAR(rt.rect().height, hi.y - lo.y, 1e-3f);
      // The Transform's world position is the pivot in screen pixels.
      const Vec2 pivot_screen = (lo + (hi - lo) * rc.pivot) * sc.scale;
      EXPECT_NEAR(rt.transform().position().x, pivot_screen.x, 1e-2f);
      EXPECT_NEAR(rt.transform().position().y, pivot_screen.y, 1e-2f);
      EXPECT_NEAR(rt.transform().position().z, 0.0f, 1e-6f);
      EXPECT_NEAR(rt.offsetMin().x, rc.offset_min.x, 1e-3f);
      EXPECT_NEAR(rt.offsetMax().y, rc.offset_max.y, 1e-3f);
    }
    world().DestroyImmediate(&canvas.gameObject());
  }
}

TEST_F(UiTest, AnchoredPositionsHoldWhenTheScreenChanges) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  RectTransform& board = CreateRect(world(), "Board", &canvas.gameObject(), {600, 200});
  board.SetAnchors({0, 1}, {0, 1});
  board.SetAnchoredPosition({28, -300});
  Frames();
  Screen::SetSize(1080, 2340);
  Frames();
  EXPECT_EQ(board.anchoredPosition(), Vec2(28, -300));
  // Top-left anchored: 28 from the left, 300 below the (new) top.
  EXPECT_NEAR(board.transform().position().x, 28.0f, 1e-3f);
  EXPECT_NEAR(board.transform().position().y, 2340.0f - 300.0f, 1e-3f);
}

TEST_F(UiTest, ARectIsPlacedAgainWhenOnlyItsParentsSizeChanges) {
  // Frames with nothing changed leave it laid out where it is; then the parent grows, with no
  // setter of the child's called, and the child stays on the parent's top edge.
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  RectTransform& panel = CreateRect(world(), "Panel", &canvas.gameObject(), {400, 400});
  RectTransform& title = CreateRect(world(), "Title", &panel.gameObject(), {100, 50});
  title.SetAnchors({0.5f, 1}, {0.5f, 1});
  title.SetAnchoredPosition({0, -30});
  Frames();
  Frames();
  const float top_before = title.transform().position().y;
  panel.SetSizeDelta({400, 600});
  Frames();
  EXPECT_NEAR(title.transform().position().y - top_before, 100.0f * Canvas::ScaleFactor(), 1e-3f);
  EXPECT_EQ(title.anchoredPosition(), Vec2(0, -30));
  // Moved by game code between frames, and moved back to the very spot: placed as it was.
  title.transform().SetLocalPosition(Vec3(5, 5, 0));
  Frames();
  EXPECT_NEAR(title.anchoredPosition().x, 5.0f, 1e-3f);
  title.SetAnchoredPosition({0, -30});
  Frames();
  EXPECT_NEAR(title.transform().position().y - top_before, 100.0f * Canvas::ScaleFactor(), 1e-3f);
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
  Screen::SetSize(540, 960);  // canvas scale 0.5
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  RectTransform& parent = CreateRect(world(), "Panel", &canvas.gameObject(), {800, 800});
  parent.SetAnchors({0, 0}, {0, 0});
  parent.SetPivot({0, 0});
  parent.SetAnchoredPosition({100, 100});
  RectTransform& label = CreateRect(world(), "Label", &parent.gameObject(), {100, 50});
  label.SetAnchors({0.5f, 1}, {0.5f, 1});
  label.SetAnchoredPosition({0, -40});
  // Panel pivot at (50, 50) px; the label's anchor is the panel's top centre: (400, 800) units.
  EXPECT_NEAR(label.transform().position().x, 50 + 400 * 0.5f, 1e-3f);
  EXPECT_NEAR(label.transform().position().y, 50 + (800 - 40) * 0.5f, 1e-3f);

  // Game code places the label at a world position (screen pixels): anchoredPosition follows.
  label.transform().SetPosition({300, 400, 0});
  EXPECT_NEAR(label.anchoredPosition().x, (300 - 250) / 0.5f, 1e-3f);
  EXPECT_NEAR(label.anchoredPosition().y, (400 - 50) / 0.5f - 800, 1e-3f);
  // Setting only y keeps the x it was moved to.
  label.SetAnchoredPositionY(5);
  EXPECT_NEAR(label.transform().position().x, 300.0f, 1e-3f);
  EXPECT_NEAR(label.transform().position().y, 50 + (800 + 5) * 0.5f, 1e-3f);
  Frames();
  EXPECT_NEAR(label.transform().position().x, 300.0f, 1e-3f);
}

TEST_F(UiTest, ScaleAndRotationOfAParentApplyToTheCorners) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  RectTransform& wheel = CreateRect(world(), "Wheel", &canvas.gameObject(), {200, 100});
  wheel.transform().SetLocalScale({2, 2, 1});
  wheel.transform().SetLocalEulerAngles({0, 0, 90});
  const auto c = wheel.GetWorldCorners();
  // Centre of the 1080x1920 screen; the 400x200 rect turned a quarter counter-clockwise.
  const render::Rect bounds = wheel.ScreenBounds();
  EXPECT_NEAR(bounds.width, 200.0f, 1e-3f);
  EXPECT_NEAR(bounds.height, 400.0f, 1e-3f);
  EXPECT_NEAR(bounds.x, 540.0f - 100.0f, 1e-3f);
  EXPECT_NEAR(c[0].y, 960.0f - 200.0f, 1e-3f);  // bottom-left corner went to the bottom-right
  EXPECT_NEAR(c[0].x, 640.0f, 1e-3f);
}

}  // namespace
}  // namespace lb::ui::test
