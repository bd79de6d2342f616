// Pointer routing: the topmost widget takes a press, groups and inactive objects, buttons that
// block without clicking, clicks through real input events, and sliders.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lb::ui::test {
namespace {

class RoutingTest : public UiTest {
 public:
  RoutingTest() {
    canvas_ = &CreateCanvas(world(), "Canvas");
    // Two overlapping buttons at the screen centre; "Front" is the later sibling.
    back_ = &CreateButton(world(), "Back", &canvas_->gameObject(), {400, 400});
    front_ = &CreateButton(world(), "Front", &canvas_->gameObject(), {200, 200});
    back_->onClick().AddListener([this] { ++back_clicks_; });
    front_->onClick().AddListener([this] { ++front_clicks_; });
  }
  const Vec2 kCentre{540, 960};
  const Vec2 kBackOnly{540 + 150, 960};
  const Vec2 kEmpty{100, 100};
  Canvas* canvas_;
  Button* back_;
  Button* front_;
  int back_clicks_ = 0;
  int front_clicks_ = 0;
};

TEST_F(RoutingTest, TheTopmostWidgetTakesThePressAndBlocksTheSceneBehind) {
  Tap(kCentre);
  EXPECT_EQ(front_clicks_, 1);
  EXPECT_EQ(back_clicks_, 0);
  Tap(kBackOnly);
  EXPECT_EQ(back_clicks_, 1);
  EXPECT_EQ(collider_picks_, 0);
  Tap(kEmpty);  // nothing there: the 3D scene gets the press
  EXPECT_EQ(collider_picks_, 1);

  // A canvas with a higher sort order is on top even when created first... or later.
  Canvas& overlay = CreateCanvas(world(), "Overlay", 5);
  Button& cover = CreateButton(world(), "Cover", &overlay.gameObject(), {1080, 1920});
  int covers = 0;
  cover.onClick().AddListener([&] { ++covers; });
  canvas_->SetSortOrder(10);
  Tap(kCentre);
  EXPECT_EQ(front_clicks_, 2);
  canvas_->SetSortOrder(0);
  Tap(kCentre);
  EXPECT_EQ(covers, 1);
}

TEST_F(RoutingTest, InactiveGroupedAndDisabledWidgetsAreHandledAsTheySay) {
  struct Case {
    const char* name;
    std::function<void(RoutingTest&)> setup;
    int front, back, picks;  // after one tap at the centre
  };
  const std::vector<Case> cases = {
      {"inactive front lets the back take it",
       [](RoutingTest& t) { t.front_->gameObject().SetActive(false); }, 0, 1, 0},
      {"non-interactable front blocks without clicking",
       [](RoutingTest& t) { t.front_->SetInteractable(false); }, 0, 0, 0},
      {"group not interactable blocks without clicking",
       [](RoutingTest& t) {
         t.front_->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
       },
       0, 0, 0},
      {"group not blocking lets the back take it",
       [](RoutingTest& t) {
         t.front_->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
       },
       0, 1, 0},
      {"no raycast target on the front image",
       [](RoutingTest& t) {
         if (auto* image = t.front_->gameObject().GetComponent<Image>()) {
           image->SetRaycastTarget(false);
         }
       },
       0, 1, 0},
      {"whole canvas inactive: the scene gets it",
       [](RoutingTest& t) { t.canvas_->gameObject().SetActive(false); }, 0, 0, 1},
      {"transparent group still takes presses",
       [](RoutingTest& t) { t.front_->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0); }, 1,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoutingTest& self = *this;
    // Fresh buttons for each case.
    world().DestroyImmediate(&front_->gameObject());
    world().DestroyImmediate(&back_->gameObject());
    canvas_->gameObject().SetActive(true);
    back_ = &CreateButton(world(), "Back", &canvas_->gameObject(), {400, 400});
    front_ = &CreateButton(world(), "Front", &canvas_->gameObject(), {200, 200});
    back_->onClick().AddListener([this] { ++back_clicks_; });
    front_->onClick().AddListener([this] { ++front_clicks_; });
    front_clicks_ = back_clicks_ = collider_picks_ = 0;
    c.setup(self);
    Tap(kCentre);
    EXPECT_EQ(front_clicks_, c.front);
    EXPECT_EQ(back_clicks_, c.back);
    EXPECT_EQ(collider_picks_, c.picks);
  }
}

TEST_F(RoutingTest, AClickNeedsTheReleaseOverTheSameButton) {
  Down(kCentre);
  Frames();
  EXPECT_TRUE(front_->isPressed());
  Move(kEmpty);
  Up(kEmpty);
  Frames();
  EXPECT_EQ(front_clicks_, 0);
  EXPECT_FALSE(front_->isPressed());
  // Pressed elsewhere, released over the button: not a click either.
  Down(kEmpty);
  Move(kCentre);
  Up(kCentre);
  Frames();
  EXPECT_EQ(front_clicks_, 0);
  // A press on the label inside the button counts as the button.
  GameObject* label = front_->gameObject().Find("Text");
  ASSERT_NE(label, nullptr);
  Text* text = label->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  text->SetRaycastTarget(true);
  Tap(kCentre);
  EXPECT_EQ(front_clicks_, 1);
}

TEST_F(RoutingTest, APressedButtonDipsAndDarkensWhileHeld) {
  Down(kCentre);
  Frames();
  const Image* image = front_->gameObject().GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_LT(image->tint().r, 1.0f);
  // The front button's quad is drawn lower than its rect.
  const render::Quad2D& quad = renderer_.quads.back();
  EXPECT_NEAR(quad.rect.y, 960 - 100 - front_->pressDip(), 1e-3f);
  Up(kCentre);
  renderer_.Clear();
  Frames();
  EXPECT_EQ(image->tint(), Vec4(1.0f));
  front_->SetInteractable(false);
  Frames();
  EXPECT_LT(image->tint().a, 1.0f);
}

TEST_F(RoutingTest, ASliderFollowsThePointerAndClampsItsValue) {
  world().DestroyImmediate(&front_->gameObject());
  world().DestroyImmediate(&back_->gameObject());
  Slider& slider = CreateSlider(world(), "Slider", &canvas_->gameObject(), {800, 60});
  slider.SetMaxValue(25);
  std::vector<float> seen;
  slider.onValueChanged().AddListener([&](float v) { seen.push_back(v); });
  slider.SetValue(30);
  EXPECT_FLOAT_EQ(slider.value(), 25.0f);
  EXPECT_FLOAT_EQ(slider.fillRect()->anchorMax().x, 1.0f);
  slider.SetValue(-3);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  // The bar spans x 140..940 on screen: press at a quarter, drag to three quarters and beyond.
  Down({340, 960});
  Frames();
  EXPECT_NEAR(slider.value(), 25 * 0.25f, 1e-3f);
  Move({740, 1200});
  Frames();
  EXPECT_NEAR(slider.value(), 25 * 0.75f, 1e-3f);
  EXPECT_NEAR(slider.fillRect()->anchorMax().x, 0.75f, 1e-5f);
  Move({2000, 960});
  Up({2000, 960});
  Frames();
  EXPECT_FLOAT_EQ(slider.value(), 25.0f);
  EXPECT_EQ(seen.size(), 5u);
  // Not interactable: a press blocks the scene but leaves the value.
  slider.SetInteractable(false);
  Tap({340, 960});
  EXPECT_FLOAT_EQ(slider.value(), 25.0f);
  EXPECT_EQ(collider_picks_, 0);
}

}  // namespace
}  // namespace lb::ui::test
