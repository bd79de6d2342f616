// MainCanvas/Popups/LevelCompleteMultiPlayer, .../GameOver and .../LevelCompleteSinglePlayer: the
// popups that close a game. Each shows its heading, the winner block (a match), the copied score
// sheet, the reward by a coin and the ways out: Home, Next (a match) and, when there is a reward,
// the watch-video button with its attention pulse.
//
// Each popup's timeline (an animation on its root) pays the reward 0.6 s after the popup opened,
// once it has grown in, and shows Home and Next once that coin has landed (1.8 s), so that leaving
// never loses a reward; a lost match shows them at 0.6 s. Each carries CoinShowHide, so the cash
// counter shows over the lane while the popup is open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/menus/dialog_parts.h"
#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/menus/result_art.h"
#include "content/menus/result_sheet_ui.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/world.h"
#include "game/data/navigation_types.h"
#include "game/menus/coin_show_hide.h"
#include "game/menus/game_over_pop_up.h"
#include "game/menus/level_complete_pop_up.h"
#include "game/menus/level_complete_practice_pop_up.h"

namespace lb::content {
namespace {

using namespace kit;
using data::Popup;

constexpr float kPayAt = 0.6f;
constexpr float kButtonsAfterPayment = 1.8f;
constexpr float kPulseSeconds = 0.9f;
constexpr float kPulseScale = 1.07f;
const Vec4 kCaption{0.75f, 0.8f, 1.0f, 1.0f};

// The popup's timeline: the payment (when `pays`) and the moment the ways out show.
std::shared_ptr<const AnimatorController> Timeline(bool pays) {
  const auto make = [](bool with_payment) {
    const float buttons_at = with_payment ? kButtonsAfterPayment : kPayAt;
    auto clip = std::make_shared<AnimationClip>("Result", buttons_at + 0.1f, false);
    if (with_payment) clip->AddEvent(kPayAt, "StartMoneyAnimation");
    clip->AddEvent(buttons_at, "ShowButtons");
    auto c = std::make_shared<AnimatorController>("Result");
    c->AddState("Result", clip);
    return std::shared_ptr<const AnimatorController>(c);
  };
  static const std::shared_ptr<const AnimatorController> paying = make(true);
  static const std::shared_ptr<const AnimatorController> quiet = make(false);
  return pays ? paying : quiet;
}

// The watch-video button's attention pulse: a gentle, endless grow and shrink.
std::shared_ptr<const AnimatorController> AttentionPulse() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>("Pulse", kPulseSeconds, true);
    clip->AddTrack("", AnimatedProperty::kLocalScale)
        .Key(0.0f, Vec3(1.0f), Interpolation::Eased(Ease::kInOutSine))
        .Key(kPulseSeconds * 0.5f, Vec3(kPulseScale), Interpolation::Eased(Ease::kInOutSine))
        .Key(kPulseSeconds, Vec3(1.0f));
    auto c = std::make_shared<AnimatorController>("Pulse");
    c->AddState("Pulse", clip);
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

PopupFrame Frame(World& w, GameObject* parent, Popup popup, Vec2 size, std::string title) {
  PopupFrame frame =
      MakePopupFrame(w, parent, std::string(data::PopupName(popup)), size, std::move(title));
  frame.root->AddComponent<CoinShowHide>()->isShow = true;
  return frame;
}

struct WinnerBlock {
  GameObject* root = nullptr;
  ui::Image* avatar = nullptr;
  ui::Text* name = nullptr;
};

// The winner's avatar in a gold ring, "WINNER" and the name beside it, centred at height `y`.
WinnerBlock BuildWinnerBlock(World& w, GameObject* panel, float y) {
  WinnerBlock block;
  block.root = &ui::CreateRect(w, "Winner", panel, {700, 150}).gameObject();
  ui::RectOf(*block.root).SetAnchoredPosition({0.0f, y});
  ui::Image& ring = ui::CreateImage(w, "Ring", block.root, {150, 150}, palette::kGold);
  if (!KitArt().knob.IsNone()) ring.SetSprite(KitArt().knob);
  ring.SetRaycastTarget(false);
  ring.rectTransform().SetAnchoredPosition({-220.0f, 0.0f});
  ui::Image& avatar = ui::CreateImage(w, "Avatar", &ring.gameObject(), {136, 136});
  avatar.SetRaycastTarget(false);
  avatar.SetPreserveAspect(true);
  block.avatar = &avatar;
  Label(w, "Caption", block.root, {420, 50}, "WINNER", 36, kCaption)
      .rectTransform()
      .SetAnchoredPosition({90.0f, 36.0f});
  ui::Text& name = Label(w, "Name", block.root, {420, 76}, "", 56);
  name.SetBestFit(true, 34, 56);
  name.rectTransform().SetAnchoredPosition({90.0f, -26.0f});
  block.name = &name;
  return block;
}

// A caption over a coin and the amount, centred at height `y`; returns the amount's label.
ui::Text& BuildRewardRow(World& w, GameObject* panel, float y, const char* caption) {
  Label(w, "RewardCaption", panel, {600, 50}, caption, 38, kCaption)
      .rectTransform()
      .SetAnchoredPosition({0.0f, y + 62.0f});
  ui::Image& coin = ui::CreateImage(w, "RewardCoin", panel, {96, 96});
  if (!KitArt().coin.IsNone()) coin.SetSprite(KitArt().coin);
  coin.SetRaycastTarget(false);
  coin.rectTransform().SetAnchoredPosition({-100.0f, y - 10.0f});
  ui::Text& amount = Label(w, "Reward", panel, {260, 100}, "0", 80, palette::kGold);
  amount.rectTransform().SetAnchoredPosition({60.0f, y - 10.0f});
  return amount;
}

ui::Button& WatchVideoButton(World& w, GameObject* panel, float y, const char* text) {
  ui::Button& button = KitButton(w, "WatchVideo", panel, {620, 136}, text, palette::kGreen, 52);
  ui::RectOf(button.gameObject()).SetAnchoredPosition({0.0f, y});
  button.gameObject().AddComponent<Animator>(AttentionPulse());
  return button;
}

// A way out, hidden until the timeline shows it.
ui::Button& LeaveButton(World& w, GameObject* panel, const char* name, const char* text,
                        const Vec4& colour, float x, float width) {
  ui::Button& button = KitButton(w, name, panel, {width, 140}, text, colour, 56);
  AnchorAt(ui::RectOf(button.gameObject()), {0.5f, 0.0f}, {x, 50.0f});
  button.gameObject().SetActive(false);
  return button;
}

// The timeline on the popup's root: `pay` at the payment, then the ways out shown.
void AddTimeline(GameObject* root, bool pays, std::function<void()> pay,
                 std::vector<ObjectRef> ways_out) {
  auto* timeline = root->AddComponent<Animator>(Timeline(pays));
  if (pays) timeline->AddEventHandler("StartMoneyAnimation", std::move(pay));
  timeline->AddEventHandler("ShowButtons", [ways_out = std::move(ways_out)] {
    for (const ObjectRef& way : ways_out) {
      if (GameObject* o = way.get()) o->SetActive(true);
    }
  });
}

// The parts both match popups share, at the heights given; returns the winner block's object.
GameObject* BuildMatchParts(World& w, GameObject* panel, MatchResultPopUp& popup, float winner_y,
                            float sheet_y, float reward_y, const char* reward_caption) {
  const WinnerBlock winner = BuildWinnerBlock(w, panel, winner_y);
  popup.winnerName = winner.name;
  popup.winnerProfile = winner.avatar;
  BuildResultSheetHeader(w, panel, sheet_y + 100.0f);
  const ResultSheetRow mine = BuildResultSheetRow(w, panel, "P1", sheet_y);
  const ResultSheetRow theirs = BuildResultSheetRow(w, panel, "P2", sheet_y - kResultRowPitch);
  popup.firstPlayerScoresText = mine.boxes;
  popup.firstPlayerRoundScoresText = mine.totals;
  popup.grandTotalMultiFirstPlayer = mine.grand;
  popup.firstPlayerProfile = mine.avatar;
  popup.secondPlayerScoresText = theirs.boxes;
  popup.secondPlayerRoundScoresText = theirs.totals;
  popup.grandTotalMultiOpponentPlayer = theirs.grand;
  popup.secondPlayerProfile = theirs.avatar;
  popup.rewardText = &BuildRewardRow(w, panel, reward_y, reward_caption);
  return winner.root;
}

// A match popup's ways out, Home and Next (hidden until the timeline shows them).
std::vector<ObjectRef> MatchWaysOut(World& w, GameObject* panel, MatchResultPopUp& popup) {
  ui::Button& home = LeaveButton(w, panel, "Home", "HOME", palette::kBlue, -235.0f, 420.0f);
  ui::Button& next = LeaveButton(w, panel, "Next", "REMATCH", palette::kOrange, 235.0f, 420.0f);
  BindClick(home, popup, &MatchResultPopUp::HomeButton);
  BindClick(next, popup, &MatchResultPopUp::NextButtonClick);
  return {home.gameObject().ref(), next.gameObject().ref()};
}

GameObject* BuildLevelComplete(World& w, GameObject* parent) {
  const PopupFrame frame =
      Frame(w, parent, Popup::LevelCompleteMultiPlayer, {980, 1660}, "YOU WIN!");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<LevelCompletePopUp>();
  const Ref<LevelCompletePopUp> ref(popup);
  ui::Image& emblem = ui::CreateImage(w, "Emblem", panel, {210, 210}, palette::kGold);
  emblem.SetRaycastTarget(false);
  emblem.SetPreserveAspect(true);
  if (!CurrentResultArt().trophy.IsNone()) {
    emblem.SetSprite(CurrentResultArt().trophy);
    emblem.SetColour(palette::kWhite);
  }
  emblem.rectTransform().SetAnchoredPosition({0.0f, 545.0f});
  popup->titleImg = &emblem;
  popup->tieSp = CurrentResultArt().tie;
  popup->titleText = frame.title;
  popup->playerObj =
      BuildMatchParts(w, panel, *popup, 335.0f, 90.0f, -215.0f, "YOUR REWARD")->ref();
  ui::Button& video = WatchVideoButton(w, panel, -410.0f, "DOUBLE REWARD");
  popup->adBtn = &video;
  BindClick(video, *popup, &LevelCompletePopUp::WatchVideoButton);
  AddTimeline(
      frame.root, true,
      [ref] {
        if (LevelCompletePopUp* p = ref.get()) p->StartMoneyAnimation();
      },
      MatchWaysOut(w, panel, *popup));
  return frame.root;
}

GameObject* BuildGameOver(World& w, GameObject* parent) {
  const PopupFrame frame = Frame(w, parent, Popup::GameOver, {980, 1260}, "YOU LOST");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<GameOverPopUp>();
  BuildMatchParts(w, panel, *popup, 390.0f, 150.0f, -150.0f, "POT LOST");
  AddTimeline(frame.root, false, {}, MatchWaysOut(w, panel, *popup));
  return frame.root;
}

GameObject* BuildPracticeComplete(World& w, GameObject* parent) {
  const PopupFrame frame =
      Frame(w, parent, Popup::LevelCompleteSinglePlayer, {980, 1240}, "WELL BOWLED!");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<LevelCompletePracticePopUp>();
  const Ref<LevelCompletePracticePopUp> ref(popup);
  BuildResultSheetHeader(w, panel, 370.0f);
  const ResultSheetRow row = BuildResultSheetRow(w, panel, "", 270.0f);
  popup->firstPlayerScoresText = row.boxes;
  popup->firstPlayerRoundScoresText = row.totals;
  popup->grandTotal = row.grand;
  popup->firstPlayerProfile = row.avatar;
  popup->rewardText = &BuildRewardRow(w, panel, 20.0f, "YOUR REWARD");
  ui::Button& video = WatchVideoButton(w, panel, -220.0f, "BONUS VIDEO");
  popup->watchVideoAd = video.gameObject().ref();
  BindClick(video, *popup, &LevelCompletePracticePopUp::WatchVideoButton);
  ui::Button& home = LeaveButton(w, panel, "Home", "HOME", palette::kBlue, 0.0f, 520.0f);
  BindClick(home, *popup, &LevelCompletePracticePopUp::HomeButton);
  AddTimeline(frame.root, true,
              [ref] {
                if (LevelCompletePracticePopUp* p = ref.get()) p->StartMoneyAnimation();
              },
              {home.gameObject().ref()});
  return frame.root;
}

}  // namespace

void RegisterResultPopups(World& w) {
  w.RegisterTemplate(std::string(data::PopupName(Popup::LevelCompleteMultiPlayer)),
                     BuildLevelComplete);
  w.RegisterTemplate(std::string(data::PopupName(Popup::GameOver)), BuildGameOver);
  w.RegisterTemplate(std::string(data::PopupName(Popup::LevelCompleteSinglePlayer)),
                     BuildPracticeComplete);
}

}  // namespace lb::content
