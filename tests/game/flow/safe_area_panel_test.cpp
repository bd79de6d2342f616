// The safe-area panel re-anchors to the screen's safe area, and only when it changes.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/flow/safe_area_panel.h"

namespace lb {
namespace {

class SafeAreaPanelTest : public ::testing::Test {
 protected:
  SafeAreaPanelTest() {
    ui::Screen::Reset();
    engine_.AddSystem(&ui_);
    ui::Canvas& canvas = ui::CreateCanvas(engine_.world(), "Canvas");
    ui::RectTransform& rt = ui::CreateRect(engine_.world(), "Safe", &canvas.gameObject());
    rt.Stretch();
    panel_ = rt.gameObject().AddComponent<SafeAreaPanel>();
    rect_ = &rt;
  }
  ~SafeAreaPanelTest() override { ui::Screen::Reset(); }
  void Frame() { engine_.RunFrame(1.0f / 60.0f); }

  Engine engine_;
  ui::UiSystem ui_;
  SafeAreaPanel* panel_;
  ui::RectTransform* rect_;
};

TEST_F(SafeAreaPanelTest, AnchorsFollowTheSafeAreaAsFractionsOfTheScreen) {
  // Created: the whole screen is safe.
  EXPECT_EQ(panel_->lastSafeArea(), (render::Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(rect_->anchorMin(), Vec2(0, 0));
  EXPECT_EQ(rect_->anchorMax(), Vec2(1, 1));
  // A notch at the top and a bar at the bottom: re-anchored on the next frame.
  ui::Screen::SetSize(1080, 2340);
  ui::Screen::SetSafeArea({0, 68, 1080, 2340 - 68 - 132});
  Frame();
  EXPECT_FLOAT_EQ(rect_->anchorMin().y, 68.0f / 2340);
  EXPECT_FLOAT_EQ(rect_->anchorMax().y, (2340.0f - 132) / 2340);
  EXPECT_FLOAT_EQ(rect_->anchorMax().x, 1.0f);
  // The panel's corners sit on the safe area in screen pixels.
  const auto corners = rect_->GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 68.0f, 1e-2f);
  EXPECT_NEAR(corners[2].y, 2340.0f - 132, 1e-2f);
  // Turned to landscape with side insets.
  ui::Screen::SetSize(2340, 1080);
  ui::Screen::SetSafeArea({100, 0, 2140, 1080});
  Frame();
  EXPECT_FLOAT_EQ(rect_->anchorMin().x, 100.0f / 2340);
  EXPECT_FLOAT_EQ(rect_->anchorMax().x, 2240.0f / 2340);
  EXPECT_FLOAT_EQ(rect_->anchorMin().y, 0.0f);
}

TEST_F(SafeAreaPanelTest, AnUnchangedSafeAreaChangesNothing) {
  ui::Screen::SetSafeArea({0, 50, 1080, 1800});
  Frame();
  // Someone else moves the anchors: an unchanged safe area leaves them alone.
  rect_->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(rect_->anchorMin(), Vec2(0.2f, 0.2f));
  // Any one of x, y, width or height changing re-anchors.
  ui::Screen::SetSafeArea({0, 50, 1080, 1790});
  Frame();
  EXPECT_FLOAT_EQ(rect_->anchorMin().x, 0.0f);
  EXPECT_FLOAT_EQ(rect_->anchorMax().y, 1840.0f / 1920);
}

}  // namespace
}  // namespace lb
