// The lane scene's heads-up display: the two player panels with avatars, names, countdowns and
// bars; the turn banner and its opponent's-turn alert; the time-out panel; the settings button;
// the pause cover; and the four tutorial hints. Everything is wired into GamePlayController.
#include "content/lane_scene/lane_hud_banner.h"
#include "content/lane_scene/lane_scene_parts.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/data/general_data_manager.h"
#include "game/lane/game_play_controller.h"

namespace lb::content {
namespace {

using namespace kit;

// Plain pointers to one panel's widgets, filled by BuildPlayerPanel and copied into
// GamePlayController by BuildLaneHud. Returning them in a struct lets one builder serve both
// sides, which are wired to differently named fields.
struct PlayerPanel {
  ui::CanvasGroup* group = nullptr;
  ui::Image* avatar = nullptr;
  ui::Text* name = nullptr;
  ui::Text* time = nullptr;
  ui::Slider* bar = nullptr;
};

// A panel at the top of the screen: avatar on the outer side, name and countdown beside it, the
// countdown bar along the bottom.
PlayerPanel BuildPlayerPanel(World& w, GameObject* parent, const char* name, bool left) {
  PlayerPanel p;
  ui::Image& bg = Panel(w, name, parent, {500, 210}, palette::kNight);
  bg.SetRaycastTarget(false);
  AnchorAt(bg.rectTransform(), {left ? 0.0f : 1.0f, 1.0f}, {left ? 24.0f : -24.0f, -24.0f});
  GameObject* o = &bg.gameObject();
  p.group = o->AddComponent<ui::CanvasGroup>();
  p.group->SetBlocksRaycasts(false);
  // Both panels start at half opacity, so neither side looks current until the group's alpha is
  // changed through the controller.
  p.group->SetAlpha(0.5f);
  // Mirrors the layout: offsets are multiplied by +1 on the left and -1 on the right. The avatar
  // sits at x = 24 or -24 from its outer edge, and the text is pushed 84 units away from it, to
  // +84 or -84 from the panel's middle.
  const float side = left ? 1.0f : -1.0f;
  ui::Image& avatar = ui::CreateImage(w, "Avatar", o, {140, 140});
  AnchorAt(avatar.rectTransform(), {left ? 0.0f : 1.0f, 0.5f}, {side * 24.0f, 12.0f});
  avatar.SetRaycastTarget(false);
  avatar.SetPreserveAspect(true);
  p.avatar = &avatar;
  const float text_x = side * 84.0f;
  ui::Text& label = Label(w, "Name", o, {300, 64}, "", 40);
  // A long name may shrink from size 40 down to 28 to stay inside its 300-unit box.
  label.SetBestFit(true, 28, 40);
  AnchorAt(label.rectTransform(), {0.5f, 1.0f}, {text_x, -20.0f});
  p.name = &label;
  ui::Text& time = Label(w, "Time", o, {300, 70}, "", 52, palette::kGold);
  AnchorAt(time.rectTransform(), {0.5f, 0.5f}, {text_x, 0.0f});
  p.time = &time;
  ui::Slider& bar = ui::CreateSlider(w, "TimeBar", o, {452, 22});
  AnchorAt(ui::RectOf(bar.gameObject()), {0.5f, 0.0f}, {0.0f, 18.0f});
  // The bar only displays the countdown, so the player must not be able to drag it.
  bar.SetInteractable(false);
  // The maximum is the full turn time, so the bar can be fed remaining time directly, without
  // scaling. It starts at that maximum.
  bar.SetMaxValue(GamePlayController::TotalTime);
  bar.SetValue(GamePlayController::TotalTime);
  if (auto* fill = bar.fillRect()) {
    if (auto* image = fill->gameObject().GetComponent<ui::Image>())
      image->SetColour(palette::kOrange);
  }
  p.bar = &bar;
  return p;
}

// Builds the banner at zero scale and leaves showing it to the animator. The controller receives
// both labels, to fill in their text, and the animator, to fire the turn triggers.
GameObject* BuildTurnBanner(World& w, GameObject* parent, GamePlayController& flow) {
  ui::Button& banner = ui::CreateButton(w, "TurnBanner", parent, {760, 150});
  if (ui::Image* image = banner.gameObject().GetComponent<ui::Image>()) {
    StyleButton(*image, palette::kOrange);
    image->SetRaycastTarget(false);
  }
  AnchorAt(ui::RectOf(banner.gameObject()), {0.5f, 1.0f}, {0.0f, -300.0f});
  // The button's built-in caption is hidden because the two turn labels take its place.
  if (GameObject* label = banner.gameObject().Find("Text")) label->SetActive(false);
  // The child names "Turn1" and "Turn2" are the track paths used by TurnClip. Renaming one here
  // without the clip would leave that label's visibility undriven.
  ui::Text& turn1 = Label(w, "Turn1", &banner.gameObject(), {740, 140}, "", 76);
  turn1.rectTransform().Stretch();
  ui::Text& turn2 = Label(w, "Turn2", &banner.gameObject(), {740, 140}, "", 68);
  turn2.rectTransform().Stretch();
  turn2.gameObject().SetActive(false);
  flow.turn1Txt = &turn1;
  flow.turn2Txt = &turn2;
  // Matches the scale held by the "Hidden" clip, so the banner doesn't flash at full size before
  // the animator first runs.
  banner.gameObject().transform().SetLocalScale(Vec3(0.0f));
  auto* animator = banner.gameObject().AddComponent<Animator>(TurnBannerController());
  flow.playerTurnAnimator = animator;
  // The listener holds a Ref and tests it on each click, so a click that arrives after the
  // controller is gone does nothing.
  Ref<GamePlayController> flow_ref(&flow);
  banner.onClick().AddListener([flow_ref] {
    if (GamePlayController* f = flow_ref.get()) f->PlayerTurnButtonClick();
  });
  return &banner.gameObject();
}

// The alert is hidden twice, by an inactive object and by zero alpha. Showing it takes both steps,
// which is why the controller is given the object and its canvas group.
void BuildAlert(World& w, GameObject* parent, GamePlayController& flow) {
  ui::Image& alert = Panel(w, "OpponentTurnAlert", parent, {820, 170}, palette::kRed);
  alert.SetRaycastTarget(false);
  AnchorAt(alert.rectTransform(), {0.5f, 0.5f}, {0.0f, 260.0f});
  Label(w, "Text", &alert.gameObject(), {780, 150}, "Wait! It's your opponent's turn", 46)
      .rectTransform()
      .Stretch();
  auto* group = alert.gameObject().AddComponent<ui::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetAlpha(0.0f);
  alert.gameObject().SetActive(false);
  flow.opponentTurnImg = alert.gameObject().ref();
  flow.opponentTurnImgGrp = group;
}

void BuildTimeOutPanel(World& w, GameObject* parent, GamePlayController& flow) {
  ui::Image& panel = Panel(w, "TimeOutPanel", parent, {760, 260}, palette::kNight);
  panel.SetRaycastTarget(false);
  AnchorAt(panel.rectTransform(), {0.5f, 0.5f}, {0.0f, 120.0f});
  Label(w, "Title", &panel.gameObject(), {720, 120}, "Time's Up!", 92, palette::kRed)
      .rectTransform()
      .SetAnchoredPosition({0.0f, 40.0f});
  // The label centres are 110 units apart and their half heights add up to 95 (60 + 35), which
  // leaves a gap of 15 between title and hint.
  Label(w, "Hint", &panel.gameObject(), {720, 70}, "This roll counts as 0", 40)
      .rectTransform()
      .SetAnchoredPosition({0.0f, -70.0f});
  panel.gameObject().SetActive(false);
  flow.timeOutPanel = panel.gameObject().ref();
}

void BuildSettingsButton(World& w, GameObject* parent, GamePlayController& flow) {
  ui::Button& button = ui::CreateButton(w, "SettingsButton", parent, {150, 130}, "Menu");
  if (ui::Image* image = button.gameObject().GetComponent<ui::Image>())
    StyleButton(*image, palette::kNightSoft);
  if (auto* text = button.gameObject().Find("Text")) {
    if (auto* label = text->GetComponent<ui::Text>()) {
      label->SetFontSize(38);
      label->SetBold(true);
    }
  }
  AnchorAt(ui::RectOf(button.gameObject()), {1.0f, 1.0f}, {-24.0f, -250.0f});
  Ref<GamePlayController> flow_ref(&flow);
  button.onClick().AddListener([flow_ref] {
    if (GamePlayController* f = flow_ref.get()) f->GamePlaySettingClick();
  });
  // Tutorial state is read once, while the scene is being built. If the tutorial ends during this
  // scene, the button appears only when something activates it through flow.settingBtn.
  button.gameObject().SetActive(data::GeneralDataManager::IsTutorialPlayed());
  flow.settingBtn = button.gameObject().ref();
}

// Unlike the panels above, the cover keeps its raycast target on, so while active it catches
// touches meant for the HUD parts beneath it.
void BuildPauseCover(World& w, GameObject* parent, GamePlayController& flow) {
  ui::Image& cover =
      ui::CreateImage(w, "PauseLoading", parent, {1080, 1920}, {0.03f, 0.05f, 0.12f, 0.85f});
  cover.rectTransform().Stretch();
  Label(w, "Text", &cover.gameObject(), {900, 120}, "Please wait...", 64);
  cover.gameObject().SetActive(false);
  flow.pauseLoading = cover.gameObject().ref();
}

// The tutorial hints: a few words each, standing above the ball.
void BuildTutorial(World& w, GameObject* parent, GamePlayController& flow) {
  struct Hint {
    const char* title;
    const char* text;
  };
  // The order matters: panels are pushed into flow.tutorialObjs in this sequence, so index 0 is
  // "Aim" and index 3 is "Bowl!".
  static constexpr Hint kHints[4] = {
      {"Aim", "Drag the ball left or right to pick your line"},
      {"Swing", "Pull the ball down, then push it back up to swing"},
      {"Turn", "Hold the ring behind the ball and slide to turn your aim"},
      {"Bowl!", "Flick up fast to throw. The swinging arrow sets your spin"},
  };
  for (int i = 0; i < 4; ++i) {
    ui::Image& panel =
        Panel(w, "Tutorial" + std::to_string(i), parent, {940, 250}, palette::kNight);
    panel.SetRaycastTarget(false);
    // All four hints share this one position, so showing two at once would stack them on top of
    // each other.
    AnchorAt(panel.rectTransform(), {0.5f, 0.5f}, {0.0f, -120.0f});
    Label(w, "Title", &panel.gameObject(), {880, 90}, kHints[i].title, 64, palette::kOrange)
        .rectTransform()
        .SetAnchoredPosition({0.0f, 62.0f});
    ui::Text& text = Label(w, "Text", &panel.gameObject(), {880, 120}, kHints[i].text, 44);
    text.rectTransform().SetAnchoredPosition({0.0f, -40.0f});
    // Only the last hint, "Bowl!", gets a canvas group. It stops the whole panel, labels included,
    // from catching the upward flick the hint asks for.
    if (i == 3) panel.gameObject().AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
    panel.gameObject().SetActive(false);
    flow.tutorialObjs.push_back(panel.gameObject().ref());
  }
}

}  // namespace

// Needs parts.world, parts.flow and parts.safe_area set beforehand, since they are used without a
// null check. Each builder creates its widgets and stores their handles in the controller.
void BuildLaneHud(LaneSceneParts& parts) {
  World& w = *parts.world;
  GamePlayController& flow = *parts.flow;
  GameObject* root = parts.safe_area;
  const PlayerPanel player = BuildPlayerPanel(w, root, "PlayerPanel", true);
  const PlayerPanel opponent = BuildPlayerPanel(w, root, "OpponentPanel", false);
  flow.playerGrp = player.group;
  flow.playerProfile = player.avatar;
  flow.playerNameTxt = player.name;
  flow.playerTime = player.time;
  flow.playerSlider = player.bar;
  flow.opponentGrp = opponent.group;
  flow.opponentProfile = opponent.avatar;
  flow.opponentName = opponent.name;
  flow.opponentTime = opponent.time;
  flow.opponentSlider = opponent.bar;
  const bool practice = parts.type == GamePlayType::SinglePlayerOffline;
  // In practice the opponent's panel is still built and wired, then switched off, so the
  // controller's opponent fields point at real widgets in every mode.
  opponent.group->gameObject().SetActive(!practice);
  player.bar->gameObject().SetActive(!practice);  // practice has no countdown
  // Siblings created later are drawn over earlier ones, so the pause cover comes last to lie above
  // the rest of this HUD.
  BuildTurnBanner(w, root, flow);
  BuildAlert(w, root, flow);
  BuildTimeOutPanel(w, root, flow);
  BuildSettingsButton(w, root, flow);
  BuildTutorial(w, root, flow);
  BuildPauseCover(w, root, flow);
}

}  // namespace lb::content
