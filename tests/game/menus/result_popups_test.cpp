// The end of a game: the popup and sound of each result, the reward paid by coin and again by a
// video (also one asked for before the popup's own payment), the copied score sheet, the winner
// block, and the ways out (Home, and Next with its balance check).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/menus/game_over_pop_up.h"
#include "game/menus/level_complete_pop_up.h"
#include "game/menus/level_complete_practice_pop_up.h"
#include "game/scoring/score_mf_manager.h"
#include "game/scoring/score_panel_mf_controller.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/paying_rewarded_videos.h"

namespace lb::test {
namespace {

using GDM = data::GeneralDataManager;

// Ends matches without playing them: StartGame loads a lane, EndMatch writes the totals and calls
// OnGameComplete, and the tests then read the open popup and the traced events. StartGame has to
// come first, since EndMatch works on the managers of a loaded lane.
class ResultTest : public MenuFixture {
 protected:
  // A game of `type` on its lane, with a rewarded video that pays.
  void StartGame(GamePlayType type) {
    // Stored before the scene starts; the win test later expects this name in the winner block.
    store_->SetString("PlayerName", "Ace");
    Start(type == GamePlayType::SinglePlayerOffline ? "GamePlaySF" : "GamePlayMO");
    videos_.Install();
    // The sound catalogue loads in the background.
    ASSERT_TRUE(RunUntil(
        [] {
          for (const auto& info : audio::SoundManager::Inst()->soundInfos()) {
            if (info.id == "GameOver") return true;
          }
          return false;
        },
        5.0f));
  }
  // Ends a match with these totals.
  void EndMatch(int mine, int theirs) {
    ScoreMfManager* keeper = ScoreMfManager::Inst();
    keeper->PlayerScoreData[1] = FrameList(3);
    keeper->PlayerScoreData[1].back().RoundTotal = mine;
    keeper->PlayerScoreData[2] = FrameList(3);
    keeper->PlayerScoreData[2].back().RoundTotal = theirs;
    Gm().OnGameComplete();
  }
  // The sound effects started as the game ended.
  std::vector<std::string> SoundsAtTheEnd() const {
    std::vector<std::string> ids;
    const double end = Events("game_over").at(0)["t"].get<double>();
    for (const Json& s : Events("sound")) {
      if (s["t"].get<double>() >= end && s["id"] != audio::kHomeMusicId)
        ids.push_back(s["id"].get<std::string>());
    }
    return ids;
  }
  // The path is built from the popup on top at the moment of the call, so ask for it again after
  // another popup has opened.
  std::string PanelPath(const std::string& widget) const {
    return "MainCanvas/Popups/" + Top() + "/Panel/" + widget;
  }

  PayingRewardedVideos videos_;
};

// For practice the two totals are ignored, as that game is ended without writing any score.
struct ResultCase {
  const char* what;
  GamePlayType type;
  int mine, theirs;
  const char* popup;
  const char* sound;  // "" for none
  int reward;         // one payment (0: none; -1: practice, drawn)
  bool video;         // a video is asked for at once, before the popup's own payment
  const char* label;  // the reward label at the end ("" for practice: the drawn reward)
};

class ResultCases : public ResultTest, public ::testing::WithParamInterface<ResultCase> {};

// Ends one game per case and compares the popup, sound, traced reward, balance and label with the
// table. The balance is checked as a difference from the cash held before the end, so the starting
// amount does not matter.
TEST_P(ResultCases, ThePopupItsSoundAndWhatItPays) {
  const ResultCase& c = GetParam();
  StartGame(c.type);
  const int cash = GDM::Cash();
  if (c.type == GamePlayType::SinglePlayerOffline) {
    Gm().OnGameComplete();
  } else {
    EndMatch(c.mine, c.theirs);
  }
  // Collected before another frame runs, so the sounds of the later payments cannot get into the
  // list.
  const std::vector<std::string> sounds = SoundsAtTheEnd();
  ASSERT_EQ(Top(), c.popup);
  Frames(1);
  ASSERT_EQ(Events("result").size(), 1u);
  EXPECT_EQ(Events("result")[0]["popup"], c.popup);
  int reward = c.reward;
  // A drawn reward cannot be known beforehand, so it is taken from the trace, checked against the
  // four possible amounts and then used as the expected payment below.
  if (reward < 0) {
    reward = Events("result")[0]["reward"].get<int>();
    EXPECT_TRUE(reward == 25 || reward == 30 || reward == 35 || reward == 40) << reward;
  } else {
    EXPECT_EQ(Events("result")[0]["reward"], reward);
  }
  // An empty name expects an empty list, so practice must start no effect at all, and the other
  // cases exactly one.
  EXPECT_EQ(sounds, std::string(c.sound).empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.sound});
  // Only one frame has passed, so the popup's own payment is still waiting. Both payments must
  // arrive, neither replacing the other.
  if (c.video) Click(PanelPath("WatchVideo"));
  // The popup's own payment 0.6 s after it opened, its coin 1.05 s later, and a video's.
  Seconds(2.5f);
  // A win with a video gives 2 payments of 200, so the balance rises by 400. A loss has a reward
  // of 0 and gives no payment, with or without a video.
  const int payments = reward > 0 ? (c.video ? 2 : 1) : 0;
  EXPECT_EQ(GDM::Cash(), cash + payments * reward);
  std::vector<int> deltas;
  // The balance alone could not tell two payments of 200 from one of 400; the list of changes can.
  for (const Json& e : Events("cash")) deltas.push_back(e["delta"].get<int>());
  EXPECT_EQ(deltas, std::vector<int>(static_cast<size_t>(payments), reward)) << "a coin a payment";
  const GameObject* popup = GDM::ActivePopUpObj().get();
  ASSERT_NE(popup, nullptr);
  const ui::Text* label = popup->Find("Panel/Reward")->GetComponent<ui::Text>();
  // The label is not always the sum paid. A loss shows 200 and pays nothing, and practice with a
  // video still shows the single drawn reward although it is paid twice, while a win with a video
  // shows the full 400.
  EXPECT_EQ(label->text(), std::string(c.label).empty() ? std::to_string(reward) : c.label);
  EXPECT_TRUE(popup->Find("Panel/Home")->activeSelf()) << "the way home shows once paid";
}

// The tests are named by index because GoogleTest accepts only letters, digits and underscores in
// a name, and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultCases,
    ::testing::Values(
        ResultCase{"a win pays 200", GamePlayType::MultiPlayerCPU, 60, 40,
                   "LevelCompleteMultiPlayer", "LevelComplete", 200, false, "200"},
        ResultCase{"a win with a video asked for at once pays 400", GamePlayType::MultiPlayerCPU,
                   60, 40, "LevelCompleteMultiPlayer", "LevelComplete", 200, true, "400"},
        ResultCase{"a tie with a video pays 100 twice", GamePlayType::MultiPlayerCPU, 40, 40,
                   "LevelCompleteMultiPlayer", "LevelComplete", 100, true, "200"},
        ResultCase{"a loss shows the pot and pays nothing", GamePlayType::MultiPlayerCPU, 40, 60,
                   "GameOver", "GameOver", 0, false, "200"},
        ResultCase{"practice pays its reward", GamePlayType::SinglePlayerOffline, 0, 0,
                   "LevelCompleteSinglePlayer", "", -1, false, ""},
        ResultCase{"practice pays it again for a video", GamePlayType::SinglePlayerOffline, 0, 0,
                   "LevelCompleteSinglePlayer", "", -1, true, ""}),
    [](const ::testing::TestParamInfo<ResultCase>& param) { return std::to_string(param.index); });

TEST_F(ResultTest, AWinNamesThePlayerACopiedSheetAndAVideoStopsTheOfferAtNormalSize) {
  StartGame(GamePlayType::MultiPlayerCPU);
  // The sheet is filled by hand before the match ends, so that the popup finds these texts when it
  // copies them. One box of each kind is enough to show that rows and totals are not mixed up.
  ScorePanelMfController* sheet = ScorePanelMfController::Inst();
  sheet->firstPlayerScoresText[0]->SetText("X");
  sheet->secondPlayerScoresText[6]->SetText("7");
  sheet->firstPlayerRoundScoresText[2]->SetText("60");
  sheet->grandTotalMultiOpponentPlayer->SetText("40");
  EndMatch(60, 40);
  Frames(1);
  auto* popup = GDM::ActivePopUpObj()->GetComponent<LevelCompletePopUp>();
  EXPECT_EQ(popup->winnerName->text(), "Ace");
  EXPECT_TRUE(popup->playerObj->activeSelf());
  EXPECT_EQ(popup->firstPlayerScoresText[0]->text(), "X");
  EXPECT_EQ(popup->secondPlayerScoresText[6]->text(), "7");
  EXPECT_EQ(popup->firstPlayerRoundScoresText[2]->text(), "60");
  EXPECT_EQ(popup->grandTotalMultiOpponentPlayer->text(), "40");
  EXPECT_EQ(popup->secondPlayerScoresText[0]->text(), "") << "an empty box stays empty";
  Seconds(2.0f);  // the popup's own payment has landed
  ui::Button* video = popup->adBtn.get();
  Animator* pulse = video->gameObject().GetComponent<Animator>();
  // The pulse must be running before the click, or finding it stopped afterwards would prove
  // nothing.
  EXPECT_TRUE(pulse->enabled());
  Click(PanelPath("WatchVideo"));
  Seconds(0.7f);  // the video's coin is on its way
  EXPECT_FALSE(video->interactable());
  EXPECT_FALSE(pulse->enabled());
  // The button must not be left at a size from the middle of a pulse.
  EXPECT_EQ(video->transform().localScale(), Vec3(1.0f));
  // The total already counts the video, 200 + 200, before its coin has landed.
  EXPECT_EQ(popup->earnedReward(), 400);
}

TEST_F(ResultTest, ATieTakesTheTiePictureHidesTheWinnerAndClearsTheTieFlag) {
  StartGame(GamePlayType::MultiPlayerCPU);
  EndMatch(40, 40);
  // This has to be checked before the next frame, because the popup clears the flag during it.
  EXPECT_TRUE(Gm().IsMatchTie) << "set for the popup to read";
  Frames(1);
  auto* popup = GDM::ActivePopUpObj()->GetComponent<LevelCompletePopUp>();
  EXPECT_FALSE(Gm().IsMatchTie);
  EXPECT_EQ(popup->reward(), 100);
  EXPECT_FALSE(popup->playerObj->activeSelf());
  EXPECT_EQ(popup->titleText->text(), "IT'S A TIE!");
  // Checked first because two missing sprites could compare equal, and the next line would then
  // pass without any picture.
  EXPECT_FALSE(popup->tieSp.IsNone());
  EXPECT_TRUE(popup->titleImg->sprite() == popup->tieSp);
}

TEST_F(ResultTest, ALossNamesTheOpponentWithTheOpponentsAvatar) {
  StartGame(GamePlayType::MultiPlayerCPU);
  // Chosen before the match ends, so that the popup already finds this avatar when it opens.
  Gm().OpponentProfileIndex = 2;
  EndMatch(40, 60);
  Frames(1);
  auto* popup = GDM::ActivePopUpObj()->GetComponent<GameOverPopUp>();
  EXPECT_EQ(popup->winnerName->text(), Gm().OpponentName);
  // The same avatar is expected in two places, the winner block and the second player's side of
  // the sheet.
  EXPECT_TRUE(popup->winnerProfile->sprite() == *Gm().OpponentProfile());
  EXPECT_TRUE(popup->secondPlayerProfile->sprite() == *Gm().OpponentProfile());
}

TEST_F(ResultTest, TheBackKeyLeavesAResultAlone) {
  StartGame(GamePlayType::MultiPlayerCPU);
  EndMatch(60, 40);
  // By now the payment has landed, so the key is ignored even when the popup has nothing left to
  // pay.
  Seconds(2.0f);
  PressBack();
  EXPECT_EQ(Top(), "LevelCompleteMultiPlayer");
}

struct NextCase {
  int cash;
  bool rematch;
};

class NextButtonCases : public ResultTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButtonCases, NextOpensMatchingOverTheLaneOnlyWithTheEntryFee) {
  StartGame(GamePlayType::MultiPlayerCPU);
  EndMatch(40, 60);  // a loss: no reward changes the balance
  Seconds(1.0f);
  // Set after the result has opened, so the check behind Next must read the balance at the click.
  GDM::SetCash(GetParam().cash);
  Click(PanelPath("Next"));
  if (GetParam().rematch) {
    EXPECT_EQ(Top(), "MultiPlayerFind");
    // The whole stack is compared, since Top() alone would not show a result left open underneath.
    EXPECT_EQ(Stack(), std::vector<Popup>{Popup::MultiPlayerFind}) << "the result closed";
    EXPECT_TRUE(Events("toast").empty());
  } else {
    EXPECT_EQ(Top(), "GameOver") << "nothing else happens";
    ASSERT_EQ(Events("toast").size(), 1u);
    EXPECT_EQ(Events("toast")[0]["text"], "Not Enough Cash!");
  }
  EXPECT_EQ(GDM::Cash(), GetParam().cash) << "the fee is taken by matching, not here";
}

// The fee is 100: 99 is just too little, exactly 100 is enough, and 0 is the empty purse.
INSTANTIATE_TEST_SUITE_P(Balances, NextButtonCases,
                         ::testing::Values(NextCase{99, false}, NextCase{100, true},
                                           NextCase{0, false}));

TEST_F(ResultTest, HomeGoesBackToTheHomeSceneAndItsScreen) {
  StartGame(GamePlayType::SinglePlayerOffline);
  Gm().OnGameComplete();
  // The Home button shows only once the reward is paid, so the click has to wait for that.
  Seconds(2.0f);
  Click(PanelPath("Home"));
  // The scene changes some frames after the click, so the test waits for the trace to name Home as
  // the latest scene.
  ASSERT_TRUE(RunUntil([this] { return Events("scene").back()["name"] == "Home"; }, 3.0f));
  Frames(2);
  EXPECT_TRUE(PopupObjects().empty());
  EXPECT_TRUE(Gm().homeScreen->activeSelf());
  EXPECT_EQ(Events("scene_request").back()["cover"], true);
}

}  // namespace
}  // namespace lb::test
