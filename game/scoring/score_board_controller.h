// ScoreBoardController: the score board that slides in after each roll, flies the new roll mark
// and any bonus numbers into their boxes, writes the changed totals and slides out again.
//
// Rules:
// - The current board is the match board in every two-player game type, else the practice board;
//   the current arrow is chosen the same way. Shown, the board's anchored x is ShownX (28);
//   hidden, HiddenX (-616). It starts hidden.
// - _isAnim is set while a slide or a flying number is under way; show and hide requests made
//   then are dropped (their callbacks never run), including the show that AddScoreAnim asks for.
// - The score sheet fills CurrentScoreAnimText and the queues (AllBonusTxt / ScoreForBonus /
//   BonusPosTxt in step, CurrentTotalTxt / TotalScore in step). AddScoreAnim empties the bonus
//   queue when the board is in and the total queue when the mark has landed; ResetAll empties all.
// - textAnimObj names the World template of a flying number (a ui::Text); copies are made under
//   the current board and destroyed when they land.
// - When the mark lands the sheet holding it is traced ({"ev":"sheet",...}).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/ref.h"
#include "game/lane/singleton_component.h"
#include "game/scoring/score_sheet_labels.h"

namespace lb {
namespace ui {
class RectTransform;
}

class ScoreBoardController : public SingletonComponent<ScoreBoardController> {
 public:
  static constexpr float ShownX = 28.0f;
  static constexpr float HiddenX = -616.0f;
  static constexpr float SlideSeconds = 0.5f;
  static constexpr float ArrowSeconds = 0.5f;
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float FlightSeconds = 0.6f;
  static constexpr float FlightStartY = 5.0f;  // anchored height a flying number starts from
  static constexpr float HideDelayAfterScore = 1.0f;

  Ref<ui::RectTransform> scoreBoardSinglePlayer;
  Ref<ui::RectTransform> scoreBoardMultiPlayerPlayer;
  ObjectRef singleExpandButton;  // the arrows, turned 0 (hidden) to 180 (shown) degrees
  ObjectRef multiExpandButton;
  std::string textAnimObj;  // template name of a flying number

  TextLabel CurrentScoreAnimText;
  TextLabels AllBonusTxt;
  TextLabels BonusPosTxt;
  TextLabels CurrentTotalTxt;
  std::vector<int32_t> ScoreForBonus;
  std::vector<int32_t> TotalScore;

  void AddScoreAnim();
  void ResetAll();
  void ShowAnimation(std::function<void()> onComplete);
  void HideAnimation(std::function<void()> onComplete, float delay);
  void ScoreBoardShowButton();
  void SetExpandImage(float delay);
  void BonusAnim(TextLabel cuTxt, Vec3 pos, int32_t score);
  void EnableScoreBoard();
  ui::RectTransform* CurrentScoreBoard() const;

  bool isShow() const { return _isShow; }
  bool isAnim() const { return _isAnim; }

 protected:
  void Start() override;

 private:
  GameObject* CurrentArrow() const;
  void Slide(float target, float delay, std::function<void()> onComplete);
  // A copy of the flying-number template under the current board at `pos`, raised to the
  // starting height, showing `text`; null when there is no board or template.
  GameObject* MakeFlyingNumber(const Vec3& pos, const std::string& text);
  void OnBoardIn();

  bool _isShow = false;
  bool _isAnim = false;
  std::string mark_;
};

}  // namespace lb
