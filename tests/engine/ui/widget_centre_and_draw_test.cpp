// Script clicks by object path, drawing order and transparency, and the interface tweens.
#include <gtest/gtest.h>

#include "engine/motion/object_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lb::ui::test {
namespace {

// One canvas with one button, placed 400 below the canvas centre, and a count of its clicks. The
// canvas centre is at (540, 960) on screen.
class WidgetCentreTest : public UiTest {
 protected:
  WidgetCentreTest() {
    home_ = &CreateCanvas(world(), "Home");
    play_ = &CreateButton(world(), "Play", &home_->gameObject(), {300, 150}, "PLAY");
    RectOf(play_->gameObject()).SetAnchoredPosition({0, -400});
    play_->onClick().AddListener([this] { ++plays_; });
  }
  Canvas* home_;
  Button* play_;
  int plays_ = 0;
};

// Takes the point found by path and sends a real tap there, so the lookup and the input routing
// have to agree on where the button is.
TEST_F(WidgetCentreTest, AScriptClickFindsTheWidgetByPathAndClicksIt) {
  std::string error;
  const std::optional<Vec2> centre = ui_.WidgetCentre("Home/Play", error);
  ASSERT_TRUE(centre.has_value()) << error;
  EXPECT_NEAR(centre->x, 540.0f, 1e-3f);
  // Screen y grows upwards: 960 - 400 = 560.
  EXPECT_NEAR(centre->y, 560.0f, 1e-3f);
  Tap(*centre);  // what the runner pushes for `click Home/Play`
  EXPECT_EQ(plays_, 1);
  // A label inside the button serves as well.
  EXPECT_TRUE(ui_.WidgetCentre("Home/Play/Text", error).has_value()) << error;
}

// Runs a table of paths that must give no point. Each case sets up its own obstacle and looks for
// a fragment of the message, so the rest of the wording may change freely.
TEST_F(WidgetCentreTest, AMissingOrUnusableWidgetFailsWithAReason) {
  world().CreateObject("Lane");  // not a widget
  // Created after Play, so it lies on top of it, and it is as large as the whole screen. Being
  // half transparent does not stop it from covering the button.
  Image& cover = CreateImage(world(), "Cover", &home_->gameObject(), {1080, 1920}, {0, 0, 0, 0.5f});
  cover.gameObject().SetActive(false);
  struct Case {
    const char* path;
    std::function<void()> setup;
    const char* reason;
  };
  // The two inactive cases differ in whose state is to blame: asked for the button itself the
  // message says "it", asked for the label inside it names the inactive parent.
  const std::vector<Case> cases = {
      {"Home/Shop", [] {}, "no object at 'Home/Shop'"},
      {"Nowhere/Play", [] {}, "no object at 'Nowhere/Play'"},
      {"Home/Play", [&] { play_->gameObject().SetActive(false); }, "it is inactive"},
      {"Home/Play/Text", [&] { play_->gameObject().SetActive(false); }, "'Home/Play' is inactive"},
      {"Lane", [] {}, "is not a widget"},
      {"Home/Play", [&] { cover.gameObject().SetActive(true); }, "is covered by 'Home/Cover'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Undoes what the case before may have switched, so the order of the cases does not matter.
    play_->gameObject().SetActive(true);
    cover.gameObject().SetActive(false);
    c.setup();
    std::string error;
    EXPECT_FALSE(ui_.WidgetCentre(c.path, error).has_value());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// Siblings draw in tree order, parent before child, so the index of a quad tells which image it
// is. The colours differ for the same reason.
TEST_F(UiTest, LaterSiblingsDrawOnTopAndGroupAlphaMultiplies) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  Image& panel = CreateImage(world(), "Panel", &canvas.gameObject(), {800, 800}, {0, 0, 1, 1});
  // The group sits on the panel itself, and its alpha applies to the panel's own image as well as
  // to the children.
  auto* group = panel.gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  Image& first = CreateImage(world(), "First", &panel.gameObject(), {100, 100}, {1, 0, 0, 0.8f});
  CreateImage(world(), "Second", &panel.gameObject(), {100, 100}, {0, 1, 0, 1});
  Image& hidden = CreateImage(world(), "Hidden", &panel.gameObject(), {100, 100});
  hidden.gameObject().SetActive(false);
  Text& label = CreateText(world(), "Label", &panel.gameObject(), {400, 100}, "Strike!", 72);
  label.SetColour({1, 1, 1, 0});  // fully transparent: not drawn
  Frames();
  // Panel, First and Second. Hidden is inactive, and the label would be recorded as a text.
  ASSERT_EQ(renderer_.quads.size(), 3u);
  EXPECT_EQ(renderer_.quads[0].colour, Vec4(0, 0, 1, 0.5f));
  // 0.8 of its own times 0.5 from the group.
  EXPECT_EQ(renderer_.quads[1].colour, Vec4(1, 0, 0, 0.4f));
  EXPECT_EQ(renderer_.quads[2].colour, Vec4(0, 1, 0, 0.5f));
  EXPECT_TRUE(renderer_.texts.empty());
  // Opaque white again, and the first image moved to the end draws last.
  label.SetColour({1, 1, 1, 1});
  // The order becomes Second, Hidden, Label, First. Without the Clear below, the quads of the
  // earlier frame would still be counted.
  first.gameObject().SetAsLastSibling();
  renderer_.Clear();
  Frames();
  ASSERT_EQ(renderer_.texts.size(), 1u);
  EXPECT_EQ(renderer_.texts[0].colour, Vec4(1, 1, 1, 0.5f));
  EXPECT_EQ(renderer_.quads.back().colour, Vec4(1, 0, 0, 0.4f));
  // A pulsing label: scale applies to the drawn size.
  label.transform().SetLocalScale({1.15f, 1.15f, 1});
  renderer_.Clear();
  Frames();
  ASSERT_EQ(renderer_.texts.size(), 1u);
  // 72 x 1.15 = 82.8: the font size handed to the renderer already includes the scale.
  EXPECT_NEAR(renderer_.texts[0].size, 72 * 1.15f, 1e-3f);
  // Group alpha 0 draws nothing of the panel.
  group->SetAlpha(0);
  renderer_.Clear();
  Frames();
  EXPECT_TRUE(renderer_.quads.empty());
}

// A sliced panel's plain centre is a ramp of two colours, and a fading group fades both.
TEST_F(UiTest, APlainCentreFadesWithItsGroup) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  Image& panel = CreateImage(world(), "Panel", &canvas.gameObject(), {600, 400}, {1, 1, 1, 1});
  render::NineSliceBorders borders{32, 32, 32, 32};
  // With this set, the middle piece is drawn as plain colours in place of the texture.
  borders.plain_centre = render::NineSliceCentre{Vec4(0.5f, 0.5f, 0.5f, 1), Vec4(1)};
  panel.SetSprite(Sprite::Whole({7, 1}, {128, 128}, borders));
  panel.SetType(Image::Type::kSliced);
  panel.gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.25f);
  Frames();
  ASSERT_EQ(renderer_.quads.size(), 9u);
  // The nine pieces form a three by three grid, so index 4 is the middle one.
  const render::Quad2D& centre = renderer_.quads[4];
  EXPECT_TRUE(centre.texture.IsNone());
  EXPECT_FLOAT_EQ(centre.colour.a, 0.25f);
  ASSERT_TRUE(centre.top_colour.has_value());
  EXPECT_FLOAT_EQ(centre.top_colour->a, 0.25f);
  // Only alpha fades: 0.875 lies on the ramp between 0.5 and 1 and has not been multiplied by the
  // group's 0.25.
  EXPECT_FLOAT_EQ(centre.top_colour->r, 0.875f);
}

// Pictures of hidden images are handed to the renderer to paint ahead, each time the tree's shape
// changes; those on show are drawn (and so made) anyway.
TEST_F(UiTest, HiddenPicturesArePaintedAheadWhenTheTreeChanges) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  // A different id for each picture, so the recorded handles show which images were asked for and
  // in what order.
  const auto picture = [](uint32_t id) { return Sprite::Whole({id, 1}, {64, 64}); };
  CreateImage(world(), "Shown", &canvas.gameObject(), {100, 100}).SetSprite(picture(1));
  Image& panel = CreateImage(world(), "Panel", &canvas.gameObject(), {400, 400});
  panel.SetSprite(picture(2));
  CreateImage(world(), "Card", &panel.gameObject(), {100, 100}).SetSprite(picture(3));
  Image& off = CreateImage(world(), "Switched off", &canvas.gameObject(), {100, 100});
  off.SetSprite(picture(4));
  // The component is off while its object stays active, a second way of being hidden beside the
  // inactive panel below.
  off.SetEnabled(false);
  panel.gameObject().SetActive(false);
  Frames();
  // Tree order: the panel, the card inside it, then the switched-off image. Picture 1 is on show
  // and is left out.
  EXPECT_EQ(renderer_.painted_ahead, (std::vector<render::TextureHandle>{{2, 1}, {3, 1}, {4, 1}}));
  Frames();
  EXPECT_EQ(renderer_.painted_ahead.size(), 3u) << "the tree is the same";
  CreateImage(world(), "Later", &panel.gameObject(), {10, 10}).SetSprite(picture(5));
  // Clear() does not empty this list. Otherwise the three earlier entries would be counted too.
  renderer_.painted_ahead.clear();
  Frames();
  // Pictures 2, 3, 4 and the new 5: a change asks for all the hidden ones again, not just the one
  // added.
  EXPECT_EQ(renderer_.painted_ahead.size(), 4u) << "asked again (the renderer skips what it made)";
}

// Tweens advance with the engine's frames, so each expected value follows from the number of
// frames run. Linear easing keeps the halfway values easy to work out.
TEST_F(UiTest, InterfaceTweensDriveTheirWidgetsAndDieWithThem) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  RectTransform& board = CreateRect(world(), "Board", &canvas.gameObject(), {600, 300}, {-616, 0});
  bool shown = false;
  TweenAnchoredPositionX(board, 28, 0.5f).SetEase(Ease::kLinear).OnComplete([&] { shown = true; });
  Frames(15);
  // 15 frames are 0.25 s, half of the tween: -616 + 322 = -294.
  EXPECT_NEAR(board.anchoredPosition().x, -616 + (28 + 616) * 0.5f, 1e-2f);
  EXPECT_EQ(board.anchoredPosition().y, 0.0f);
  Frames(15);
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(board.anchoredPosition().x, 28.0f);
  EXPECT_NEAR(board.transform().position().x, 540 + 28, 1e-3f);

  auto* group = board.gameObject().AddComponent<CanvasGroup>();
  TweenAlpha(*group, 0.0f, 0.35f).SetEase(Ease::kLinear);
  Slider& timer = CreateSlider(world(), "Timer", &board.gameObject(), {400, 40});
  timer.SetMaxValue(25);
  timer.SetValue(25);
  // From 25 to 0 in 25 seconds, so the value falls by one each second.
  TweenValue(timer, 0.0f, 25.0f).SetEase(Ease::kLinear);
  Text& label = CreateText(world(), "Mark", &board.gameObject(), {100, 100}, "X");
  label.SetColour({1, 1, 1, 0});
  TweenColour(label, {1, 1, 1, 1}, 0.3f);
  // Half a second: enough for the 0.35 s and 0.3 s tweens to finish, while the timer has only
  // dropped to 24.5.
  Frames(30);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(label.colour().a, 1.0f);
  EXPECT_NEAR(timer.value(), 24.5f, 1e-2f);
  RectTransform* fill = timer.fillRect();
  ASSERT_NE(fill, nullptr);
  // The fill's right anchor is the value as a share of the maximum: 24.5 / 25 = 0.98.
  EXPECT_NEAR(fill->anchorMax().x, 24.5f / 25, 1e-3f);
  // The timer's tween dies with its object, without completing.
  bool completed = false;
  TweenHandle h = TweenValue(timer, 5.0f, 1.0f).OnComplete([&] { completed = true; });
  world().Destroy(&timer.gameObject());
  // 1.5 seconds, longer than the one-second tween, so a tween that had outlived its slider would
  // have completed by now.
  Frames(90);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace lb::ui::test
