/*
 * Runs the score board's slide in, the flight of new numbers into their boxes and the slide out.
 * AddScoreAnim blanks the new mark and winds bonus totals back, then shows the board; OnBoardIn
 * launches the flying numbers, and the mark's landing writes the queued totals and hides the
 * board. The steps are linked by tween callbacks, with _isAnim keeping other slides out in
 * between. Callbacks hold a Ref and check it, since the controller may be gone when they run.
 */
#include "game/scoring/score_board_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/match/game_manager.h"
#include "game/scoring/sheet_trace.h"

namespace lb {
namespace {

constexpr Vec4 kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The number a label shows; an empty or non-numeric label counts as 0.
int32_t NumberOf(const ui::Text& label) {
  int32_t value = 0;
  const std::string& s = label.text();
  // On a failed parse from_chars leaves value untouched, which is what makes a blank box read as
  // 0.
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

bool Contains(const TextLabels& list, const TextLabel& label) {
  return std::find(list.begin(), list.end(), label) != list.end();
}

}  // namespace

void ScoreBoardController::Start() {
  // The right board is activated before the slide, which moves whichever board the game type
  // selects.
  EnableScoreBoard();
  HideAnimation(nullptr, 0.0f);
}

ui::RectTransform* ScoreBoardController::CurrentScoreBoard() const {
  return IsTwoPlayerGame() ? scoreBoardMultiPlayerPlayer.get() : scoreBoardSinglePlayer.get();
}

GameObject* ScoreBoardController::CurrentArrow() const {
  return IsTwoPlayerGame() ? multiExpandButton.get() : singleExpandButton.get();
}

void ScoreBoardController::EnableScoreBoard() {
  const bool two_players = IsTwoPlayerGame();
  if (ui::RectTransform* single = scoreBoardSinglePlayer.get())
    single->gameObject().SetActive(!two_players);
  if (ui::RectTransform* multi = scoreBoardMultiPlayerPlayer.get())
    multi->gameObject().SetActive(two_players);
}

void ScoreBoardController::Slide(float target, float delay, std::function<void()> onComplete) {
  ui::RectTransform* board = CurrentScoreBoard();
  if (board == nullptr) {
    // With no board to move, the callback runs at once, so a score update still goes through to
    // its end.
    if (onComplete) onComplete();
    return;
  }
  Ref<ScoreBoardController> self(this);
  ui::TweenAnchoredPositionX(*board, target, SlideSeconds)
      .SetDelay(delay)
      .OnStart([self] {
        if (ScoreBoardController* c = self.get()) c->_isAnim = true;
      })
      .OnComplete([self, done = std::move(onComplete)] {
        ScoreBoardController* c = self.get();
        if (c == nullptr) return;
        // Cleared before the callback, because the callback may itself ask for a slide, which
        // would be dropped while the flag is set.
        c->_isAnim = false;
        if (done) done();
      });
}

void ScoreBoardController::ShowAnimation(std::function<void()> onComplete) {
  if (_isAnim) return;
  // Must be set before SetExpandImage, which picks the arrow's direction from it.
  _isShow = true;
  SetExpandImage(0.0f);
  Slide(ShownX, 0.0f, std::move(onComplete));
}

void ScoreBoardController::HideAnimation(std::function<void()> onComplete, float delay) {
  if (_isAnim) return;
  _isShow = false;
  // The arrow gets the same delay as the board, and both take half a second, so they move
  // together.
  SetExpandImage(delay);
  Slide(HiddenX, delay, std::move(onComplete));
}

void ScoreBoardController::SetExpandImage(float delay) {
  GameObject* arrow = CurrentArrow();
  if (arrow == nullptr) return;
  // The turn starts from a fixed angle, not from the arrow's current one: 0 to 180 when showing,
  // 180 to 0 when hiding.
  const int from = _isShow ? 0 : 180;
  const int to = _isShow ? 180 : 0;
  ObjectRef arrow_ref = arrow->ref();
  TweenInt(*arrow, from, to, ArrowSeconds,
           [arrow_ref](int angle) {
             if (GameObject* a = arrow_ref.get())
               a->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(angle)});
           })
      .SetEase(Ease::kLinear)
      .SetDelay(delay);
}

void ScoreBoardController::ScoreBoardShowButton() {
  if (_isAnim) return;
  if (_isShow) {
    HideAnimation(nullptr, 0.0f);
  } else {
    ShowAnimation(nullptr);
  }
}

// Drops the queued labels and numbers without writing them. Numbers already in flight carry their
// own label and score and are not stopped.
void ScoreBoardController::ResetAll() {
  CurrentScoreAnimText.Reset();
  AllBonusTxt.clear();
  BonusPosTxt.clear();
  ScoreForBonus.clear();
  CurrentTotalTxt.clear();
  TotalScore.clear();
}

GameObject* ScoreBoardController::MakeFlyingNumber(const Vec3& pos, const std::string& text) {
  ui::RectTransform* board = CurrentScoreBoard();
  if (board == nullptr || textAnimObj.empty() || !World::HasCurrent()) return nullptr;
  GameObject* copy = World::Current().Instantiate(textAnimObj, &board->gameObject(), pos,
                                                  Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (copy == nullptr) return nullptr;
  // Replaces the height that pos gave the copy, so the later tween to pos has a distance to cover.
  ui::RectOf(*copy).SetAnchoredPositionY(FlightStartY);
  if (ui::Text* label = copy->GetComponent<ui::Text>()) label->SetText(text);
  return copy;
}

void ScoreBoardController::AddScoreAnim() {
  ui::Text* box = CurrentScoreAnimText.get();
  if (box == nullptr) return;
  // The score sheet has already written the mark into its box; it is kept here and the box blanked
  // until the flying copy lands.
  mark_ = box->text();
  box->SetText("");
  box->SetColour(kOpaqueWhite);
  for (size_t i = 0; i < AllBonusTxt.size() && i < ScoreForBonus.size(); ++i) {
    // Labels also queued for a new total are not wound back, as landing overwrites them from
    // TotalScore.
    if (Contains(CurrentTotalTxt, AllBonusTxt[i])) continue;
    // The label already includes its bonus, so it is taken off now and added back on arrival: a
    // box reading 25 with a bonus of 10 shows 15 until the number lands. A label queued twice
    // loses both bonuses and later regains both.
    if (ui::Text* label = AllBonusTxt[i].get())
      label->SetText(std::to_string(NumberOf(*label) - ScoreForBonus[i]));
  }
  Ref<ScoreBoardController> self(this);
  ShowAnimation([self] {
    if (ScoreBoardController* c = self.get()) c->OnBoardIn();
  });
}

void ScoreBoardController::OnBoardIn() {
  for (size_t i = 0; i < AllBonusTxt.size() && i < ScoreForBonus.size(); ++i) {
    // A bonus without a source label flies at the world origin, but its score is still added.
    const ui::Text* from = i < BonusPosTxt.size() ? BonusPosTxt[i].get() : nullptr;
    const Vec3 pos = from != nullptr ? from->transform().position() : Vec3(0.0f);
    BonusAnim(AllBonusTxt[i], pos, ScoreForBonus[i]);
  }
  // BonusAnim has taken its own copies of label and score, so the queues can be emptied while the
  // numbers are still flying.
  AllBonusTxt.clear();
  BonusPosTxt.clear();
  ScoreForBonus.clear();

  ui::Text* box = CurrentScoreAnimText.get();
  if (box == nullptr) return;
  const Vec3 target = box->transform().position();
  Ref<ScoreBoardController> self(this);
  // Lands the mark: totals written, the board leaves after a pause, the mark shows in its box.
  auto land = [self] {
    ScoreBoardController* c = self.get();
    if (c == nullptr) return;
    // Must come before HideAnimation, which returns at once while the flag is set and would leave
    // the board on screen.
    c->_isAnim = false;
    for (size_t i = 0; i < c->CurrentTotalTxt.size() && i < c->TotalScore.size(); ++i) {
      if (ui::Text* label = c->CurrentTotalTxt[i].get())
        label->SetText(std::to_string(c->TotalScore[i]));
    }
    c->CurrentTotalTxt.clear();
    c->TotalScore.clear();
    c->HideAnimation(nullptr, HideDelayAfterScore);
    if (ui::Text* landed = c->CurrentScoreAnimText.get()) {
      landed->SetText(c->mark_);
      // Traced last, once the totals and the mark are in their labels.
      TraceSheetHolding(*landed);
    }
  };
  GameObject* copy = MakeFlyingNumber(target, mark_);
  ui::Text* flying = copy != nullptr ? copy->GetComponent<ui::Text>() : nullptr;
  if (flying == nullptr) {
    // Without a flying-number template the mark is written at once.
    land();
    return;
  }
  // Set here and not only when the flight starts, so the 0.3 seconds of fading are covered too and
  // the expand button can't move the board under the number.
  _isAnim = true;
  ObjectRef copy_ref = copy->ref();
  CreateSequence(*copy)
      .Append(ui::TweenColour(*flying, kOpaqueWhite, FadeSeconds))
      .Append(TweenPosition(*copy, target, FlightSeconds).OnStart([self] {
        if (ScoreBoardController* c = self.get()) c->_isAnim = true;
      }))
      .OnComplete([copy_ref, land] {
        if (GameObject* o = copy_ref.get()) World::Current().Destroy(o);
        land();
      });
}

// Flies one bonus number to pos and adds it to cuTxt on arrival. It leaves _isAnim alone; the
// mark's own flight holds that flag.
void ScoreBoardController::BonusAnim(TextLabel cuTxt, Vec3 pos, int32_t score) {
  GameObject* copy = MakeFlyingNumber(pos, std::to_string(score));
  ui::Text* flying = copy != nullptr ? copy->GetComponent<ui::Text>() : nullptr;
  auto arrive = [cuTxt, score] {
    // The label is read again on arrival, not at launch, so several bonuses for one box add up:
    // 15, then 25 after a 10, then 32 after a 7.
    if (ui::Text* label = cuTxt.get()) label->SetText(std::to_string(NumberOf(*label) + score));
  };
  // With no flying copy the score is added straight away, so the total comes out the same without
  // the animation.
  if (flying == nullptr) {
    arrive();
    return;
  }
  ObjectRef copy_ref = copy->ref();
  CreateSequence(*copy)
      .Append(ui::TweenColour(*flying, kOpaqueWhite, FadeSeconds))
      .Append(TweenPosition(*copy, pos, FlightSeconds))
      .OnComplete([copy_ref, arrive] {
        arrive();
        if (GameObject* o = copy_ref.get()) World::Current().Destroy(o);
      });
}

}  // namespace lb
