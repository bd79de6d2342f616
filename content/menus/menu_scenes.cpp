/*
 * Registers a builder function for each of the two menu scenes; the builders run later, when the
 * world makes the scene. Pictures and templates are prepared first, because the builders read
 * MenuPictures and the persistent root asks the world which templates exist. Each builder then
 * makes sure the persistent root is there and adds a canvas of its own for the scene. Intro asks
 * for a hidden home screen, Home for a visible one.
 */
#include "content/menus/menu_scenes.h"

#include <memory>

#include "content/menus/menu_art.h"
#include "content/menus/menu_templates.h"
#include "content/menus/persistent_root.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/assets/resources.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "game/data/resource_folders.h"
#include "game/flow/att_controller.h"
#include "game/flow/launch_screen.h"
#include "game/flow/safe_area_panel.h"
#include "game/match/game_manager.h"
#include "game/menus/rotate_z.h"

namespace lb::content {
namespace {

using namespace kit;

// The scene's own canvas with the night-lane backdrop filling the screen.
GameObject* BuildBackdrop(World& w, const char* name) {
  GameObject* canvas = &ui::CreateCanvas(w, name, 0).gameObject();
  ui::Image& backdrop = ui::CreateImage(w, "Backdrop", canvas, {100, 100}, palette::kWhite);
  backdrop.rectTransform().Stretch();
  backdrop.SetRaycastTarget(false);
  // The image was created white, so a sprite keeps its own colours; without one, the image becomes
  // a flat dark fill.
  if (!MenuPictures().backdrop.IsNone()) {
    backdrop.SetSprite(MenuPictures().backdrop);
  } else {
    backdrop.SetColour(palette::kNightDeep);
  }
  return canvas;
}

void BuildIntro(World& w) {
  EnsurePersistentRoot(w, false);
  GameObject* canvas = BuildBackdrop(w, "SplashCanvas");
  ui::RectTransform& safe = FullScreen(w, "SafeArea", canvas);
  safe.gameObject().AddComponent<SafeAreaPanel>();
  GameObject* area = &safe.gameObject();
  ui::Text& lane = Label(w, "TitleTop", area, {1000, 190}, "LANE", 190, palette::kWhite);
  AnchorAt(lane.rectTransform(), {0.5f, 1.0f}, {0.0f, -380.0f});
  lane.SetOutline(6.0f, {0.02f, 0.03f, 0.12f, 0.9f});
  ui::Text& blitz = Label(w, "TitleBottom", area, {1000, 220}, "BLITZ", 230, palette::kOrange);
  AnchorAt(blitz.rectTransform(), {0.5f, 1.0f}, {0.0f, -560.0f});
  blitz.SetOutline(7.0f, {0.12f, 0.04f, 0.0f, 0.9f});

  ui::Slider& slider = ui::CreateSlider(w, "Progress", area, {820, 34});
  AnchorAt(ui::RectOf(slider.gameObject()), {0.5f, 0.0f}, {0.0f, 260.0f});
  // The bar only displays progress, so the player must not be able to drag it.
  slider.SetInteractable(false);
  slider.SetMinValue(0.0f);
  slider.SetMaxValue(LaunchScreen::SliderEnd);
  slider.SetValue(0.0f);
  if (auto* bg = slider.gameObject().GetComponent<ui::Image>()) bg->SetRaycastTarget(false);
  // The point at the fill's end that the ball rides on.
  GameObject* marker = nullptr;
  // The marker is a child of the fill with both anchors at its right edge, so it moves as the fill
  // widens and needs no positioning code. If the slider has no fill, marker stays null and posObj
  // is left unset below.
  if (ui::RectTransform* fill = slider.fillRect()) {
    if (auto* image = fill->gameObject().GetComponent<ui::Image>())
      image->SetColour(palette::kOrange);
    ui::RectTransform& end = ui::CreateRect(w, "End", &fill->gameObject(), {1, 1});
    end.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    end.SetAnchoredPosition({0.0f, 0.0f});
    marker = &end.gameObject();
  }
  ui::Image& ball = ui::CreateImage(w, "Ball", area, {110, 110});
  ball.SetRaycastTarget(false);
  ball.SetPreserveAspect(true);
  // The ball's picture is optional: with no current Resources, or no sprite at that path, the
  // image simply stays without one.
  if (Resources::HasCurrent()) {
    const std::string path = std::string(data::folders::kBallSprites) + "/1";
    if (const std::shared_ptr<const ui::Sprite> sprite =
            Resources::Current().Load<ui::Sprite>(path))
      ball.SetSprite(*sprite);
  }
  // Starts the ball at the left end of the bar: -410 is half the bar's width of 820, and 277 is
  // its bottom offset of 260 plus half its height of 34. The pivot is then centred so the ball
  // turns about its middle.
  AnchorAt(ball.rectTransform(), {0.5f, 0.0f}, {-410.0f, 277.0f});
  ball.rectTransform().SetPivot({0.5f, 0.5f});
  ball.gameObject().AddComponent<RotateZ>()->speed = 360.0f;
  Label(w, "Hint", area, {1000, 60}, "Drag to aim, flick up to throw", 40,
        {0.8f, 0.85f, 1.0f, 1.0f})
      .rectTransform()
      .SetAnchoredPosition({0.0f, -560.0f});

  GameObject* launch = w.CreateObject("LaunchScreen");
  auto* screen = launch->AddComponent<LaunchScreen>();
  screen->launchSlider = &slider;
  if (marker != nullptr) screen->posObj = marker->ref();
  screen->ballImg = ball.gameObject().ref();
  w.CreateObject("ATT_Controller")->AddComponent<ATT_Controller>();
}

void BuildHome(World& w) {
  // Must be read before EnsurePersistentRoot, which creates the manager and would make this true
  // in every case. A root made here is already visible; one that was living, such as the root
  // Intro made hidden, ignores show_home and has to be switched on by hand.
  const bool existed = GameManager::Instance() != nullptr;
  GameManager* gm = EnsurePersistentRoot(w, true);
  if (existed && gm != nullptr) {
    if (GameObject* home = gm->homeScreen.get()) home->SetActive(true);
    if (GameObject* counter = gm->coinObj.get()) counter->SetActive(true);
  }
  BuildBackdrop(w, "HomeCanvas");
}

}  // namespace

void RegisterMenuScenes(World& world, render::Renderer& renderer) {
  PrepareMenuArt(renderer);
  RegisterMenuTemplates(world);
  world.RegisterScene(kIntroScene, 0, [](World& w, Scene&) { BuildIntro(w); });
  world.RegisterScene(kHomeScene, 1, [](World& w, Scene&) { BuildHome(w); });
}

}  // namespace lb::content
