/*
 * Plays by starting one coroutine at a time from Update, which looks each frame for an ad card,
 * then a menu or popup, then a ball to pick, then a ball to throw. The step it starts
 * (DealWithAdCard, MenuStep, PickBall or PlayStep) owns busy_ and must clear it on every way out,
 * or the bot stops for good. The helpers those steps await leave busy_ alone. Pointer gestures all
 * end in Push, and a step that finds its target gone simply ends, so that Update can choose again.
 */
#include "game/autoplay/autoplay_bot.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/runtime/engine.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_loader_panel_controller.h"
#include "game/ads/promotion_cards.h"
#include "game/autoplay/screen_projection.h"
#include "game/data/general_data_manager.h"
#include "game/data/navigation_types.h"
#include "game/flow/scene_controller.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/scene_object_controller.h"
#include "game/lane/spin_direction_controller.h"
#include "game/match/game_manager.h"
#include "game/menus/money_anim_controller.h"

namespace lb::autoplay {
namespace {

// Brings a reading between 0 and 360 into the signed range that the plan's spin angle uses: 350
// becomes -10, while 180 stays 180. One turn at most is taken off.
float SignedAngle(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// The routine owner's clock time.
double Now() {
  return Clock::Current().gameTime();
}

}  // namespace

// The bot's counters and running routine have to outlive the change between the home and lane
// scenes.
void AutoplayBot::Awake() {
  World::Current().DontDestroyOnLoad(&gameObject());
}

// Without an input system the event is dropped, but the gestures still take their frames and are
// still counted.
void AutoplayBot::Push(int kind, Vec2 at) {
  if (input_ == nullptr) return;
  input_->Push({static_cast<InputEventKind>(kind), at, {}});
}

// The frame waited after the event keeps events one a frame. The pointer stays down until a
// Release.
Routine AutoplayBot::Press(Vec2 at) {
  Push(static_cast<int>(InputEventKind::kPointerDown), at);
  co_await NextFrame{};
}

// Sends evenly spaced moves that leave out the start and end exactly on the target: 4 steps land
// at 0.25, 0.5, 0.75 and 1 of the way. Fewer steps over the same distance make a faster drag.
Routine AutoplayBot::DragTo(Vec2 from, Vec2 to, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Push(static_cast<int>(InputEventKind::kPointerMove), from + (to - from) * t);
    co_await NextFrame{};
  }
}

Routine AutoplayBot::Release(Vec2 at) {
  Push(static_cast<int>(InputEventKind::kPointerUp), at);
  co_await NextFrame{};
  ++gestures_;
}

bool AutoplayBot::BallReady() const {
  const GamePlayController* flow = GamePlayController::Inst();
  const Bowling_CameraController* cam = Bowling_CameraController::Inst();
  if (flow == nullptr || cam == nullptr || BallController::Inst() == nullptr) return false;
  // Tutorial step 3 must be kept out here, because PlayStep has no case for it and would make a
  // full throw.
  return !GamePlayManager::IsBallThrowAutomatic && !flow->IsTimeOut && !cam->BallIsThrown &&
         cam->CameraFollowType == CameraFollowType::Idle && flow->TutorialIndex != 3;
}

// The result holds plain pointers, so use it before the next wait and ask again afterwards, as
// PickBall does.
std::vector<GameObject*> AutoplayBot::OfferedBalls() {
  std::vector<GameObject*> offered;
  const BallSelectPanelController* panel = BallSelectPanelController::Inst();
  if (panel == nullptr || GamePlayManager::IsBallThrowAutomatic || !panel->canClick())
    return offered;
  const Animator* animator = panel->selectBallAnimator.get();
  if (animator == nullptr || !animator->GetCurrentStateInfo(0).IsName("Open")) return offered;
  for (const ObjectRef& button : panel->ballsImage) {
    if (GameObject* b = button.get(); b != nullptr && b->activeInHierarchy()) offered.push_back(b);
  }
  return offered;
}

void AutoplayBot::Update() {
  // Runs ahead of the busy_ check, so a game that ends in the middle of a step is still counted.
  // The quit timer is set at the moment the count equals games_.
  if (const GameManager* gm = GameManager::Instance()) {
    if (gm->completedGames() > games_seen_) {
      games_seen_ = gm->completedGames();
      if (games_seen_ == games_) quit_at_ = Now() + QuitDelayAfterGameOver;
    }
  }
  // A negative time means no quit is due. It is reset first so that the request is made once.
  if (quit_at_ >= 0.0 && Now() >= quit_at_) {
    quit_at_ = -1.0;
    if (Engine::HasCurrent() && Engine::Current().headless()) Engine::Current().RequestQuit();
  }
  if (busy_) return;
  // Comes before the game limit, so an ad card that shows after the last game is still closed.
  if (AdCardOnScreen()) {
    // Set before the routine starts: if the routine finished within that call, setting it
    // afterwards would undo its own reset.
    busy_ = true;
    StartRoutine(DealWithAdCard());
    return;
  }
  if (games_seen_ >= games_) return;
  // A popup over the lane makes InMenus true, so it is dealt with before the ball panel or a
  // throw.
  if (InMenus()) {
    busy_ = true;
    StartRoutine(MenuStep());
    return;
  }
  if (!OfferedBalls().empty()) {
    busy_ = true;
    StartRoutine(PickBall());
    return;
  }
  if (BallReady()) {
    busy_ = true;
    StartRoutine(PlayStep());
  }
}

// With a lane controller present this needs an active popup. Without one the game manager is
// enough, so it also holds while a cover is up, and MenuStep then does nothing but wait.
bool AutoplayBot::InMenus() const {
  if (GamePlayController::Inst() != nullptr && !data::GeneralDataManager::ActivePopUpObj())
    return false;
  return GameManager::Instance() != nullptr;
}

Routine AutoplayBot::MenuStep() {
  co_await WaitForSeconds{random_.Range(0.5f, 1.2f)};
  // An ad card may have come up during the pause; giving way lets Update handle it first.
  if (AdCardOnScreen()) {
    busy_ = false;
    co_return;
  }
  const GameManager* gm = GameManager::Instance();
  const auto covered = [](const ObjectRef& cover) {
    const GameObject* o = cover.get();
    return o != nullptr && o->activeInHierarchy();
  };
  if (gm != nullptr && !covered(gm->loadingPanel) && !covered(gm->adLoaderPanel)) {
    const GameObject* home = gm->homeScreen.get();
    const bool on_home =
        home != nullptr && home->activeInHierarchy() && CurrentScene() == flow::Scene::Home;
    // Ends the visit, so the next arrival at home starts a new settling time and a new set of
    // errands.
    if (!on_home) home_since_ = -1.0;
    if (const GameObject* popup = data::GeneralDataManager::ActivePopUpObj().get()) {
      // The name is passed as a copy because the popup may be gone while its handler waits.
      co_await DealWithPopup(popup->name());
    } else if (on_home) {
      bool errand = false;
      co_await HomeErrand(&errand);
      if (!errand) {
        home_since_ = -1.0;
        co_await StartGame();
      }
    }
  }
  busy_ = false;
}

bool AutoplayBot::WantsMatch(bool can_match) {
  switch (mode_) {
    case AutoplayMode::kPractice:
      return false;
    case AutoplayMode::kMatch:
      return can_match;
    case AutoplayMode::kMixed:
      // The upper bound is exclusive, so this is an even chance. Nothing is drawn when a match is
      // not possible.
      return can_match && random_.Range(0, 2) == 1;
  }
  return false;
}

Routine AutoplayBot::StartGame() {
  const bool can_match = data::GeneralDataManager::IsTutorialPlayed() &&
                         data::GeneralDataManager::Cash() >= GameManager::PlayAmount;
  co_await ClickWidget(WantsMatch(can_match) ? "MainCanvas/Home/Match"
                                             : "MainCanvas/Home/Practice");
  // Give the scene change time to begin before looking at the menus again.
  co_await WaitForSeconds{1.0f};
}

Routine AutoplayBot::DealWithPopup(std::string popup) {
  if (popup == data::PopupName(data::Popup::MultiPlayerFind)) {
    // Matching runs by itself into the match.
    co_await WaitForSeconds{0.5f};
    co_return;
  }
  if (popup == data::PopupName(data::Popup::ProfilePopUp)) {
    co_await ProfileStep();
    co_return;
  }
  if (popup == data::PopupName(data::Popup::DailySpin)) {
    co_await DailySpinStep();
    co_return;
  }
  if (popup == data::PopupName(data::Popup::Themes)) {
    co_await CatalogueStep();
    co_return;
  }
  if (popup == data::PopupName(data::Popup::SettingPopUp)) {
    co_await SettingsStep();
    co_return;
  }
  if (popup == data::PopupName(data::Popup::LevelCompleteMultiPlayer) ||
      popup == data::PopupName(data::Popup::GameOver) ||
      popup == data::PopupName(data::Popup::LevelCompleteSinglePlayer)) {
    co_await LeaveResult(std::move(popup));
    co_return;
  }
  // A popup without a handler of its own: leave it as a person would, with the back key.
  if (input_ != nullptr) input_->Push({InputEventKind::kBack, {}, {}});
  co_await NextFrame{};
}

// The card can vanish during a wait, so the references are read again after each one, and the
// waits also end when the card is gone.
Routine AutoplayBot::DealWithAdCard() {
  const Ref<AdCardController> card(World::Current().FindObjectOfType<AdCardController>());
  const Ref<VideoCardController> video(dynamic_cast<VideoCardController*>(card.get()));
  if (video.get() != nullptr && random_.Range(0, 5) == 0) {
    co_await WaitForSeconds{random_.Range(1.0f, 3.0f)};
  } else if (video.get() != nullptr) {
    co_await WaitUntil{[video] {
      const VideoCardController* v = video.get();
      return v == nullptr || v->finished();
    }};
    co_await WaitForSeconds{random_.Range(0.3f, 1.0f)};
  } else {
    co_await WaitUntil{[card] {
      const AdCardController* c = card.get();
      return c == nullptr || c->closable();
    }};
    co_await WaitForSeconds{random_.Range(0.3f, 1.0f)};
  }
  if (const AdCardController* c = card.get()) {
    if (GameObject* close = c->closeButton.get()) co_await ClickWidget(close->Path());
  }
  busy_ = false;
}

Routine AutoplayBot::LeaveResult(std::string popup) {
  const std::string panel = "MainCanvas/Popups/" + popup + "/Panel/";
  const auto clickable = [](const std::string& path) {
    std::string error;
    return ui::UiSystem::HasCurrent() && ui::UiSystem::Current().WidgetCentre(path, error);
  };
  const auto coins_in_flight = [] {
    return !World::Current().FindObjectsOfType<MoneyAnimController>().empty();
  };
  // The reward lands before the ways out show.
  const double give_up = Now() + 5.0;
  while (!clickable(panel + "Home") && Now() < give_up) co_await NextFrame{};
  // The draw is made only while the video is on offer. If an ad follows, the popup stays up and a
  // later MenuStep runs this routine again from the start; if none does, the popup is left now.
  if (clickable(panel + "WatchVideo") && random_.Range(0, 3) == 0) {
    co_await ClickWidget(panel + "WatchVideo");
    co_await WaitForSeconds{random_.Range(1.0f, 2.0f)};
    // A video on its way or on screen comes first; the popup is left after it.
    if (AdCardOnScreen() || AdLoaderPanelVisible()) co_return;
  }
  // Holds the cash check and the exit back while coin animations exist, for 3 s at most.
  const double paid_by = Now() + 3.0;
  while (coins_in_flight() && Now() < paid_by) co_await NextFrame{};
  // A practice result never leads to Next, whatever the mode or the cash.
  const bool can_match = popup != data::PopupName(data::Popup::LevelCompleteSinglePlayer) &&
                         data::GeneralDataManager::Cash() >= GameManager::PlayAmount;
  co_await ClickWidget(panel + (WantsMatch(can_match) ? "Next" : "Home"));
  // Give the way out time to begin before looking at the menus again.
  co_await WaitForSeconds{1.0f};
}

// Takes the path by value because callers pass temporary strings and the routine outlives a frame.
// A widget that cannot be clicked gives a warning, and the caller carries on without being told.
Routine AutoplayBot::ClickWidget(std::string path) {
  if (!ui::UiSystem::HasCurrent()) co_return;
  std::string error;
  const std::optional<Vec2> centre = ui::UiSystem::Current().WidgetCentre(path, error);
  if (!centre) {
    log::Warning("[AutoplayBot] cannot click " + path + ": " + error);
    co_return;
  }
  co_await Press(*centre);
  co_await Release(*centre);
}

Routine AutoplayBot::PickBall() {
  co_await WaitForSeconds{random_.Range(0.4f, 1.2f)};
  const std::vector<GameObject*> offered = OfferedBalls();
  if (!offered.empty()) {
    GameObject* choice =
        offered[static_cast<size_t>(random_.Range(0, static_cast<int>(offered.size())))];
    // The centre is read before the first wait, and the button is not touched after it.
    const Vec2 centre = ui::RectOf(*choice).ScreenCentre();
    co_await Press(centre);
    co_await Release(centre);
  }
  busy_ = false;
}

// One step of play: during the tutorial the gesture its step asks for, otherwise a whole throw.
Routine AutoplayBot::PlayStep() {
  // The plan is drawn before the ball is checked again, so a step that is cut short has still used
  // its random numbers.
  const AutoplayPlan plan = DrawPlan(random_, skill_);
  co_await WaitForSeconds{plan.think_seconds};
  if (!BallReady()) {
    busy_ = false;
    co_return;
  }
  const GamePlayController* flow = GamePlayController::Inst();
  // Steps 0, 1 and 2 ask for the line, the pull and the aim, each ending the routine after its
  // gesture; -1 plays all of them as one throw.
  const int tutorial = flow != nullptr ? flow->TutorialIndex : -1;
  BallController* ball = BallController::Inst();
  const std::optional<Vec2> at = WorldToScreen(ball->transform().position());
  if (!at) {
    busy_ = false;
    co_return;
  }
  Vec2 p = *at;

  // The line: drag sideways, 50 px per lane unit.
  if (tutorial == 0 || tutorial == -1) {
    // A ball at 22.0 with its line at 22.6 is dragged 30 px right. Offsets up to 6 px, or 0.12
    // units, count as on the line, except in tutorial step 0, which needs a drag and gets 60 px.
    const float dx = (plan.line_x - ball->transform().position().x) * 50.0f;
    if (std::abs(dx) > 6.0f || tutorial == 0) {
      const float move = std::abs(dx) > 6.0f ? dx : 60.0f;
      co_await Press(p);
      co_await DragTo(p, p + Vec2(move, 0.0f), 8);
      co_await Release(p + Vec2(move, 0.0f));
      if (tutorial == 0) {
        busy_ = false;
        co_return;
      }
    }
  }

  // The aim: hold the ring behind the ball and slide (15 px per degree, right turns left).
  if (tutorial == 2 || (tutorial == -1 && plan.turn_handle)) {
    co_await NextFrame{};
    const SceneObjectController* scene = SceneObjectController::Inst();
    const GameObject* handle = scene != nullptr ? scene->ballRotateObj.get() : nullptr;
    if (handle != nullptr && handle->activeInHierarchy()) {
      if (const std::optional<Vec2> h = WorldToScreen(handle->transform().position())) {
        // A yaw of 4 degrees gives a slide of 60 px to the left.
        const float dx = plan.yaw * -15.0f;
        co_await Press(*h);
        co_await DragTo(*h, *h + Vec2(dx, 0.0f), 6);
        co_await Release(*h + Vec2(dx, 0.0f));
      }
    }
    if (tutorial == 2) {
      busy_ = false;
      co_return;
    }
  }

  // The gestures above took many frames, so the turn may be over. This check also guards the ball
  // pointer used next, and the position is read again because the line drag may have moved the
  // ball.
  if (!BallReady()) {
    busy_ = false;
    co_return;
  }
  ball = BallController::Inst();
  if (const std::optional<Vec2> again = WorldToScreen(ball->transform().position())) p = *again;

  // The swing: pull down, wait for the spin indicator, flick up fast.
  const Vec2 pulled = p - Vec2(0.0f, plan.pull_pixels);
  co_await Press(p);
  co_await DragTo(p, pulled, 6);
  // The tutorial's pull goes back to its start in 4 moves and is released there, without a flick.
  if (tutorial == 1) {
    co_await DragTo(pulled, p, 4);
    co_await Release(p);
    busy_ = false;
    co_return;
  }
  // The pointer stays down for up to 2 s while the indicator turns; with no indicator the flick
  // follows at once.
  const double give_up = Now() + 2.0;
  for (;;) {
    const SpinDirectionController* spin =
        World::Current().FindObjectOfType<SpinDirectionController>();
    if (spin == nullptr || Now() >= give_up) break;
    // For a plan of -5, a reading of 356 becomes -4 and is close enough. The plain difference
    // works because planned angles stay within 31 degrees of zero.
    if (std::abs(SignedAngle(spin->GetCurrentAngle()) - plan.spin_angle) < 2.5f) break;
    // Hold still: the drag continues without moving.
    co_await NextFrame{};
  }
  // Ends 220 px above the point where the swing began, whatever the pull: after a pull of 100 px
  // the flick covers 320 px, in a single move.
  const Vec2 flick = pulled + Vec2(0.0f, plan.pull_pixels + 220.0f);
  co_await DragTo(pulled, flick, 1);
  co_await Release(flick);
  busy_ = false;
}

}  // namespace lb::autoplay
