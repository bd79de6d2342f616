// The score sheet and the score board on the practice and match lanes: what is queued after each
// roll, the board's timeline, refused requests, catch-up, and the traced sheet of whole games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scoring/score_board_controller.h"
#include "game/scoring/score_mf_manager.h"
#include "game/scoring/score_panel_mf_controller.h"
#include "game/scoring/score_panel_sf_controller.h"
#include "game/scoring/score_sf_manager.h"
#include "game/scoring/score_sheet.h"
#include "game/scoring/scoring_rules.h"
#include "tests/game/scoring/score_frames.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

// Drives whole turns through the score board: a roll goes to the keeper, which writes the sheet
// and queues labels and numbers on the board, and AddScoreAnim then plays that queue. The order
// matters, because a roll alone leaves its mark invisible and its totals unwritten until the board
// has animated them. The match tests also use catch-up rolls, which write marks and totals at once
// with no animation. Results are read from the labels, from the board's public queues and from the
// traced sheet events.
std::string TextOf(const TextLabel& label) {
  const ui::Text* t = label.get();
  // A label with no text object gives a string that differs from the empty one, so a missing label
  // cannot pass for a blank box.
  return t != nullptr ? t->text() : "<missing>";
}

std::vector<std::string> TextsOf(const TextLabels& labels) {
  std::vector<std::string> out;
  for (const TextLabel& l : labels) out.push_back(TextOf(l));
  return out;
}

class PracticeBoard : public test::LaneFixture {
 protected:
  // The scene is a parameter so that the match fixture can reuse the board set-up and helpers.
  explicit PracticeBoard(const std::string& scene = "GamePlaySF") {
    LoadScene(scene);
    Seconds(0.6f);  // the board's opening hide
    board_ = ScoreBoardController::Inst();
  }
  // Only scores and queues; call Animate afterwards to have the totals written.
  void Roll(int pins) { ScoreSfManager::Inst()->OnRoundComplete(pins); }
  // The score animation of the latest roll, played to its end (board out again).
  void Animate() {
    board_->AddScoreAnim();
    // Slide in 0.5 s, fade 0.3 s, flight 0.6 s, wait 1 s and slide out 0.5 s make 2.9 s, so 3.2 s
    // leaves a small margin. A shorter wait could start the next request while the board still
    // slides, and it would be dropped.
    Seconds(3.2f);
  }
  float BoardX() const { return board_->CurrentScoreBoard()->anchoredPosition().x; }
  const ScorePanelSfController& Sheet() const { return *ScorePanelSfController::Inst(); }
  const TextLabels& Boxes() const { return Sheet().firstPlayerScoresText; }
  const TextLabels& Totals() const { return Sheet().firstPlayerRoundScoresText; }
  const TextLabel& Grand() const { return Sheet().grandTotalSinglePlayer; }
  // Destroyed children are skipped, so an empty list means that every number has landed.
  std::vector<GameObject*> FlyingNumbers() const {
    std::vector<GameObject*> out;
    for (GameObject* c : board_->CurrentScoreBoard()->gameObject().children())
      if (c->name() == "FlyingNumber" && !c->IsDestroyed()) out.push_back(c);
    return out;
  }

  ScoreBoardController* board_ = nullptr;
};

TEST_F(PracticeBoard, StartsEmptyAndHidden) {
  ASSERT_NE(board_, nullptr);
  EXPECT_EQ(BoardX(), ScoreBoardController::HiddenX);
  EXPECT_FALSE(board_->isShow());
  // Two boxes each for frames 1 and 2 and three for the last; frame f, counted from 0, starts at
  // box 2 * f.
  ASSERT_EQ(Boxes().size(), 7u);
  ASSERT_EQ(Totals().size(), 3u);
  for (const std::string& s : TextsOf(Boxes())) EXPECT_EQ(s, "");
  EXPECT_EQ(TextOf(Grand()), "");
  EXPECT_EQ(Grand().get()->transform().localScale().x, 0.0f) << "revealed by the turn flow";
}

TEST_F(PracticeBoard, TotalsAreQueuedOnlyWhenTheyChangeAndBonusesWithTheirAnchors) {
  Roll(10);
  EXPECT_TRUE(board_->CurrentScoreAnimText == Boxes()[0]);
  EXPECT_EQ(TextOf(Boxes()[0]), "X");
  EXPECT_EQ(Boxes()[0].get()->colour(), Vec4(0.0f)) << "invisible until the board writes it";
  // The two queues run in parallel: label i receives number i, here 10 for frame 1 and 10 for the
  // grand total.
  EXPECT_EQ(board_->CurrentTotalTxt, (TextLabels{Totals()[0], Grand()}));
  EXPECT_EQ(board_->TotalScore, (std::vector<int32_t>{10, 10}));
  Animate();
  EXPECT_EQ(TextOf(Totals()[0]), "10");

  Roll(3);  // the first ball of a frame changes no total
  EXPECT_TRUE(board_->CurrentTotalTxt.empty());
  EXPECT_TRUE(board_->AllBonusTxt.empty());
  Animate();

  Roll(4);
  EXPECT_EQ(board_->AllBonusTxt, (TextLabels{Totals()[0]}));
  // The strike earns the next frame's 3 + 4 = 7. Frame 1 becomes 10 + 7 = 17 and frame 2 becomes
  // 17 + 7 = 24, which is also the grand total.
  EXPECT_EQ(board_->ScoreForBonus, (std::vector<int32_t>{7}));
  EXPECT_EQ(board_->BonusPosTxt, (TextLabels{Boxes()[0]})) << "a strike's bonus sits by its X";
  EXPECT_EQ(board_->CurrentTotalTxt, (TextLabels{Totals()[0], Totals()[1], Grand()}));
  EXPECT_EQ(board_->TotalScore, (std::vector<int32_t>{17, 24, 24}));
  Animate();
  // The third total stays blank, not "0", because that frame has no roll yet.
  EXPECT_EQ(TextsOf(Totals()), (std::vector<std::string>{"17", "24", ""}));
  EXPECT_EQ(TextOf(Grand()), "24");
}

TEST_F(PracticeBoard, SpareBonusFliesFromTheSlash) {
  Roll(6);
  Animate();
  Roll(4);
  Animate();
  Roll(5);
  Animate();
  Roll(1);
  // Box 1 holds the second ball of frame 1, where the slash is drawn; a strike's bonus would start
  // at box 0.
  EXPECT_EQ(board_->BonusPosTxt, (TextLabels{Boxes()[1]}));
  // In these rules a spare earns both balls of the next frame, 5 + 1 = 6, not just the first.
  EXPECT_EQ(board_->ScoreForBonus, (std::vector<int32_t>{6}));
}

TEST_F(PracticeBoard, StrikeAfterStrikeTimeline) {
  Roll(10);
  Animate();
  Roll(10);
  board_->AddScoreAnim();
  EXPECT_EQ(TextOf(Boxes()[2]), "") << "the mark leaves its box until it lands";
  // The label is already visible again but empty, so the mark appears as soon as its text is
  // written back.
  EXPECT_EQ(Boxes()[2].get()->colour(), Vec4(1.0f));

  // The board slides in over half a second.
  ASSERT_TRUE(RunUntil([&] { return board_->isAnim(); }, 0.1f));
  ASSERT_TRUE(RunUntil([&] { return BoardX() == ScoreBoardController::ShownX; }, 0.6f));
  // One more frame lets the flying numbers be created once the board has arrived.
  Frames(1);
  // A "10" rises at the first box of frame 1 (raised to the starting height) and the mark "X"
  // at the first box of frame 2.
  const std::vector<GameObject*> flying = FlyingNumbers();
  ASSERT_EQ(flying.size(), 2u);
  // The bonus is expected before the mark among the board's children, and the checks below rely on
  // that order.
  const ui::Text* bonus = flying[0]->GetComponent<ui::Text>();
  const ui::Text* mark = flying[1]->GetComponent<ui::Text>();
  EXPECT_EQ(bonus->text(), "10");
  EXPECT_EQ(mark->text(), "X");
  // Height is compared in the board's own coordinates, but x in world space, because the number
  // and its box have different parents.
  EXPECT_NEAR(ui::RectOf(*flying[0]).anchoredPosition().y, ScoreBoardController::FlightStartY,
              0.5f);
  EXPECT_NEAR(flying[0]->transform().position().x, Boxes()[0].get()->transform().position().x,
              0.5f);
  EXPECT_NEAR(flying[1]->transform().position().x, Boxes()[2].get()->transform().position().x,
              0.5f);
  EXPECT_TRUE(board_->isAnim());

  // 0.3 s of fade and 0.6 s of flight later both have landed.
  ASSERT_TRUE(RunUntil([&] { return FlyingNumbers().empty(); }, 1.0f));
  // The second strike gives frame 1 its bonus, 10 + 10 = 20, and frame 2 adds its own 10 for 30.
  EXPECT_EQ(TextsOf(Totals()), (std::vector<std::string>{"20", "30", ""}));
  EXPECT_EQ(TextOf(Grand()), "30");
  EXPECT_EQ(TextOf(Boxes()[2]), "X");
  EXPECT_FALSE(board_->isAnim());
  const Json sheet = Events("sheet").back();
  EXPECT_EQ(sheet["player"], 1);
  // Box 1 is blank because a strike uses only the first box of its frame, so the second strike
  // lands in box 2.
  EXPECT_EQ(sheet["boxes"], Json({"X", "", "X", "", "", "", ""}));
  EXPECT_EQ(sheet["totals"], Json({"20", "30", ""}));
  EXPECT_EQ(sheet["grand"], "30");

  // It waits a second, then slides out in half a second.
  Seconds(0.9f);
  EXPECT_EQ(BoardX(), ScoreBoardController::ShownX);
  Seconds(0.7f);
  EXPECT_EQ(BoardX(), ScoreBoardController::HiddenX);
  EXPECT_FALSE(board_->isShow());
}

TEST_F(PracticeBoard, RequestsWhileSlidingAreDropped) {
  board_->ScoreBoardShowButton();
  Frames(3);
  ASSERT_TRUE(board_->isAnim());
  bool called = false;
  // All three requests come during the slide. A dropped one must neither turn the board round nor
  // run its callback later.
  board_->ScoreBoardShowButton();
  board_->HideAnimation([&] { called = true; }, 0.0f);
  board_->ShowAnimation([&] { called = true; });
  Seconds(0.6f);
  EXPECT_FALSE(called);
  EXPECT_TRUE(board_->isShow());
  EXPECT_EQ(BoardX(), ScoreBoardController::ShownX);
  GameObject* arrow = board_->singleExpandButton.get();
  // The arrow is turned half round while the board is out and returns to 0 when it is hidden.
  EXPECT_NEAR(arrow->transform().localEulerAngles().z, 180.0f, 0.5f);

  // A score animation asked for while the board slides out leaves the mark unwritten until the
  // next one.
  Roll(7);
  // The board is out, so the same button now hides it.
  board_->ScoreBoardShowButton();
  Frames(3);
  board_->AddScoreAnim();
  Seconds(2.0f);
  EXPECT_EQ(BoardX(), ScoreBoardController::HiddenX);
  EXPECT_EQ(TextOf(Boxes()[0]), "");
  // Adding a full turn before fmod makes 0, 360 and -360 degrees all read as 0.
  EXPECT_NEAR(std::fmod(arrow->transform().localEulerAngles().z + 360.0f, 360.0f), 0.0f, 0.5f);
}

TEST_F(PracticeBoard, ResetAllEmptiesTheQueuesAndStopsTheNextAnimation) {
  Roll(10);
  board_->ResetAll();
  EXPECT_FALSE(board_->CurrentScoreAnimText);
  EXPECT_TRUE(board_->CurrentTotalTxt.empty());
  EXPECT_TRUE(board_->TotalScore.empty());
  board_->AddScoreAnim();
  // Other tests here see a slide under way within three frames, so five would reveal one that had
  // started.
  Frames(5);
  EXPECT_FALSE(board_->isShow());
  EXPECT_FALSE(board_->isAnim());
}

// Whole practice games: after every roll the traced sheet shows the marks and totals of the rules.
TEST_F(PracticeBoard, TracedSheetsOfWholeGamesAgreeWithTheRules) {
  const char* games[] = {"3 4 / 5 2 / 4 1", "5 5 / 3 4 / 2 2", "X / 3 4 / 2 2",     "X / 3 7 / 5 2",
                         "X / X / 3 4",     "X / X / X X X",   "0 10 / 0 0 / 3 7 X"};
  for (const char* game : games) {
    // Reloading gives each game a fresh keeper and an empty sheet. The board pointer must be
    // fetched again, as the old one belonged to the previous scene.
    LoadScene("GamePlaySF");
    Seconds(0.6f);
    board_ = ScoreBoardController::Inst();
    // Emptied so that the number of sheet events equals the number of rolls in this game.
    trace_.clear();
    const std::vector<int> rolls = test::Rolls(game);
    FrameList expected;
    for (size_t i = 0; i < rolls.size(); ++i) {
      Roll(rolls[i]);
      Animate();
      // The same frames, kept the way the keeper keeps them.
      if (expected.empty()) expected.emplace_back();
      expected.back().PerFrameScore.push_back(rolls[i]);
      // Totals are worked out over all frames again after each roll, because a later roll can
      // raise an earlier frame.
      scoring::ApplyFrameTotals(expected);
      const std::vector<Json> sheets = Events("sheet");
      ASSERT_EQ(sheets.size(), i + 1) << game << ": one sheet a roll";
      Json marks = Json::array();
      for (const std::string& m : scoring::RollMarks(expected)) marks.push_back(m);
      EXPECT_EQ(sheets.back()["boxes"], marks) << game << " roll " << i;
      const ScoreDataClass& f = expected.back();
      // Frames 1 and 2 end on a 10 or on the second ball, so "0 10" ends by either test; the last
      // frame depends on its bonus balls.
      const bool frame_over = expected.size() < 3 ? (rolls[i] == 10 || f.PerFrameScore.size() == 2)
                                                  : scoring::LastFrameComplete(expected);
      // The next frame is opened only after the comparison, and never a fourth.
      if (frame_over && expected.size() < 3) expected.emplace_back();
    }
    const Json last = Events("sheet").back();
    Json totals = Json::array();
    // Reading three frames is in range because every game in the table reaches the last one.
    for (size_t j = 0; j < 3; ++j) totals.push_back(std::to_string(expected[j].RoundTotal));
    EXPECT_EQ(last["totals"], totals) << game;
    EXPECT_EQ(last["grand"], std::to_string(expected[2].RoundTotal)) << game;
  }
}

// Roll, Boxes, Totals and Grand still go to the practice keeper and sheet, so the tests below use
// the match ones directly; Animate works for both.
class MatchBoard : public PracticeBoard {
 protected:
  MatchBoard() : PracticeBoard("GamePlayMO") {}
};

TEST_F(MatchBoard, CatchUpWritesTotalsAtOnceAndLeavesTheBoxColour) {
  ScoreMfManager* keeper = ScoreMfManager::Inst();
  const ScorePanelMfController& sheet = *ScorePanelMfController::Inst();
  // Fixes who begins, since the expected halves of the sheet depend on it.
  keeper->CurrentPlayerNumber = 1;
  keeper->OnRoundComplete(10, true);
  EXPECT_EQ(TextOf(sheet.firstPlayerScoresText[0]), "X");
  EXPECT_EQ(sheet.firstPlayerScoresText[0].get()->colour(), Vec4(1.0f));
  EXPECT_EQ(TextOf(sheet.firstPlayerRoundScoresText[0]), "10");
  EXPECT_EQ(TextOf(sheet.grandTotalMultiFirstPlayer), "10");
  EXPECT_FALSE(board_->CurrentScoreAnimText) << "the board's roll box is not touched";
  EXPECT_TRUE(board_->CurrentTotalTxt.empty());
  const Json first = Events("sheet").back();
  EXPECT_EQ(first["player"], 1);
  EXPECT_EQ(first["grand"], "10");

  // The strike ended player 1's frame, so these two balls are player 2's, and the open frame then
  // hands the turn back.
  keeper->OnRoundComplete(3, true);  // player 2
  keeper->OnRoundComplete(4, true);
  EXPECT_EQ(TextsOf(sheet.secondPlayerRoundScoresText), (std::vector<std::string>{"7", "", ""}));
  EXPECT_EQ(Events("sheet").back()["player"], 2);
  keeper->OnRoundComplete(3, true);  // player 1 again
  keeper->OnRoundComplete(4, true);
  // As in practice, 10 + 7 = 17 and 17 + 7 = 24; player 2's 7 in between adds nothing to player
  // 1's strike.
  EXPECT_EQ(TextsOf(sheet.firstPlayerRoundScoresText), (std::vector<std::string>{"17", "24", ""}));
  EXPECT_EQ(TextOf(sheet.grandTotalMultiFirstPlayer), "24");
  EXPECT_EQ(board_->ScoreForBonus, (std::vector<int32_t>{7})) << "bonuses are still queued";
  EXPECT_EQ(board_->BonusPosTxt, (TextLabels{sheet.firstPlayerScoresText[0]}));
}

TEST_F(MatchBoard, EachPlayersRollsGoToTheirHalf) {
  ScoreMfManager* keeper = ScoreMfManager::Inst();
  const ScorePanelMfController& sheet = *ScorePanelMfController::Inst();
  keeper->OnRoundComplete(10, false);  // player 1
  Animate();
  keeper->OnRoundComplete(5, false);  // player 2
  Animate();
  EXPECT_EQ(TextOf(sheet.firstPlayerScoresText[0]), "X");
  EXPECT_EQ(TextOf(sheet.secondPlayerScoresText[0]), "5");
  // A first ball changes no total, so the frame total stays blank even after the animation.
  EXPECT_EQ(TextOf(sheet.secondPlayerRoundScoresText[0]), "");
  const std::vector<Json> sheets = Events("sheet");
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0]["player"], 1);
  EXPECT_EQ(sheets[1]["player"], 2);
  // A sheet event carries only the boxes of the player who rolled, so player 1's X is absent here.
  EXPECT_EQ(sheets[1]["boxes"], Json({"5", "", "", "", "", "", ""}));
}

}  // namespace
}  // namespace lb
