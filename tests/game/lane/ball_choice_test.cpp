// Ball choice: the three-ball panel, the player's and the computer's picks, the spawner over the
// asynchronous loader, and the pin diagrams.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/lane_scene/lane_scene.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/rect_transform.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/ball_spawner.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/pin_indicate_controller.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

// Takes ball choice from the panel through a pick to a spawned ball, and ends with the pin
// diagrams. Most tests wait for the panel's Open state, click or start an automatic pick, step
// time, then read the recorded "ball" events for slot, variant, mass and who picked. A design owns
// three consecutive variants, so design 2 with slot k gives variant 6 + k. The flow's UsedBall
// list and the static IsBallThrowAutomatic steer the picks, so tests set them before calling the
// panel.
constexpr int kDesign = 2;

class BallChoiceTest : public test::LaneFixture {
 protected:
  // The saved values go to the base constructor because they must be in place before LoadScene
  // builds the panel for the chosen design.
  BallChoiceTest() : LaneFixture({{"IsTutorialPlayed", 1}, {"CurrentBall", kDesign}}) {
    LoadScene();
    panel_ = BallSelectPanelController::Inst();
    flow_ = GamePlayController::Inst();
  }
  // Clears the static flag here so that it is reset even when a failed ASSERT leaves a test early.
  ~BallChoiceTest() override { GamePlayManager::IsBallThrowAutomatic = false; }

  // A missing animator counts as not being in the state, so a wait on it times out instead of
  // crashing.
  bool PanelIs(const char* state) const {
    const Animator* a = panel_->selectBallAnimator.get();
    return a != nullptr && a->GetCurrentStateInfo().IsName(state);
  }
  void WaitForOpenPanel() {
    ASSERT_TRUE(RunUntil([this] { return PanelIs("Open"); }, 12.0f)) << "the panel opens";
  }
  std::vector<int> SpawnedSlots() const {
    std::vector<int> slots;
    for (const Json& e : Events("ball")) slots.push_back(e["slot"].get<int>());
    return slots;
  }

  BallSelectPanelController* panel_ = nullptr;
  GamePlayController* flow_ = nullptr;
};

TEST_F(BallChoiceTest, ThePanelOffersTheChosenDesignsThreeBallsWithTheirPictures) {
  ASSERT_NE(panel_, nullptr);
  ASSERT_EQ(panel_->ballsImage.size(), 3u);
  // The highest picture index used is 3 * 2 + 2 = 8, so at least nine sprites are needed.
  ASSERT_GE(panel_->ballSprites.size(), static_cast<size_t>(3 * kDesign + 3));
  for (int k = 0; k < 3; ++k) {
    const auto& record = panel_->ballClasses()[static_cast<size_t>(k)];
    EXPECT_EQ(record.Index, k);
    EXPECT_EQ(record.BallNumber, 3 * kDesign + k);
    GameObject* picture = panel_->ballsImage[static_cast<size_t>(k)].get()->Find("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->GetComponent<ui::Image>()->sprite() ==
                panel_->ballSprites[static_cast<size_t>(3 * kDesign + k)])
        << "slot " << k;
  }
  WaitForOpenPanel();
  EXPECT_TRUE(SpawnedSlots().empty()) << "no ball comes before the player picks";
  // The three balls' covers are painted while the panel is open, not when the picked ball shows.
  const BallSpawner* spawner = BallSpawner::Inst();
  ASSERT_NE(spawner, nullptr);
  for (size_t variant = 0; variant < spawner->ballMats.size(); ++variant) {
    const std::optional<render::MaterialDesc> cover =
        renderer_.GetMaterial(spawner->ballMats[variant]);
    ASSERT_TRUE(cover.has_value());
    // Integer division maps a variant to its design: 6, 7 and 8 give 2, while 5 gives 1 and 9
    // gives 3. Covers of other designs must not have been asked for.
    const bool offered = variant / 3 == static_cast<size_t>(kDesign);
    EXPECT_EQ(renderer_.PaintAheadAsked(cover->texture), offered) << "variant " << variant;
  }
}

TEST_F(BallChoiceTest, ThePanelHidesTheSlotsAlreadyThrownInTheFrame) {
  struct Case {
    std::vector<int> used;
    std::array<bool, 3> shown;
  };
  // The rows share one panel, so a slot hidden by one row must be shown again by the next: slot 1
  // is hidden in the second row and back in the third.
  const Case cases[] = {{{}, {true, true, true}},
                        {{1}, {true, false, true}},
                        {{0}, {false, true, true}},
                        {{2}, {true, true, false}}};
  for (const Case& c : cases) {
    flow_->UsedBall = c.used;
    // Reads the used list set just above, so the order of these two lines matters.
    panel_->SetBallOnComplete();
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(panel_->ballsImage[i].get()->activeSelf(), c.shown[i])
          << "button " << i << " with " << c.used.size() << " used";
  }
}

TEST_F(BallChoiceTest, APickSpawnsThatBallAndBlocksPicksUntilThePanelHasClosed) {
  WaitForOpenPanel();
  panel_->OnBallClick(2);
  EXPECT_FALSE(panel_->canClick());
  panel_->OnBallClick(0);  // ignored: the first pick is still being served
  ASSERT_TRUE(RunUntil([this] { return !Events("ball").empty(); }, 2.0f));
  // Gives the ignored click time to produce a second ball, if it wrongly could, and the panel time
  // to finish closing.
  Seconds(1.0f);
  const std::vector<Json> balls = Events("ball");
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_EQ(balls[0]["slot"], 2);
  EXPECT_EQ(balls[0]["variant"], 3 * kDesign + 2);
  EXPECT_FLOAT_EQ(balls[0]["mass"].get<float>(), 7.0f);
  EXPECT_EQ(balls[0]["by"], "player");
  EXPECT_EQ(BallController::Inst()->ballIndex(), 2);
  // The panel's close ends with the event that gives the ball-select button back.
  EXPECT_TRUE(PanelIs("Hidden"));
  EXPECT_TRUE(panel_->canClick());
  EXPECT_TRUE(panel_->ballSelectButton.get()->activeSelf());

  // Picking again from the reopened panel replaces the ball on the lane.
  GameObject* first = &BallController::Inst()->gameObject();
  // The reference turns false once its object is destroyed, so it can be tested later without
  // touching the dead object through the raw pointer.
  ObjectRef first_ref = first->ref();
  panel_->OpenPanel();
  WaitForOpenPanel();
  panel_->OnBallClick(0);
  ASSERT_TRUE(RunUntil([this] { return Events("ball").size() == 2; }, 2.0f));
  // The old ball's destruction is deferred, so frames must pass before the reference is checked.
  Frames(2);
  EXPECT_FALSE(first_ref) << "the first ball was destroyed";
  EXPECT_EQ(BallController::Inst()->ballIndex(), 0);
  EXPECT_FLOAT_EQ(BallController::Inst()->gameObject().GetComponent<RigidBody>()->mass(), 3.5f);
}

TEST_F(BallChoiceTest, APickDuringTheComputersTurnOrWhileBlockedDoesNothing) {
  WaitForOpenPanel();
  GamePlayManager::IsBallThrowAutomatic = true;
  panel_->OnBallClick(1);
  // Still clickable means that the refused click did not use up the pick, and the same click is
  // accepted once the flag is cleared.
  EXPECT_TRUE(panel_->canClick()) << "the computer's turn leaves the panel alone";
  GamePlayManager::IsBallThrowAutomatic = false;
  panel_->OnBallClick(1);
  panel_->OnBallClick(-1);  // never a slot
  panel_->OnBallClick(2);   // blocked until the close event
  // Long enough for a wrongly accepted click to spawn its ball; only slot 1 may appear.
  Seconds(1.5f);
  EXPECT_EQ(SpawnedSlots(), std::vector<int>{1});
}

TEST_F(BallChoiceTest, TheComputerNeverPicksAUsedSlotAndWaitsOneToThreeSeconds) {
  WaitForOpenPanel();
  GamePlayManager::IsBallThrowAutomatic = true;
  struct Case {
    std::vector<int> used;
    std::vector<int> allowed;
  };
  // Each row gives the used slots and those the computer may still take. With all three used, any
  // slot is accepted, as long as a pick comes.
  const Case cases[] = {{{0}, {1, 2}},
                        {{1}, {0, 2}},
                        {{2}, {0, 1}},
                        {{0, 2}, {1}},
                        {{0, 1, 2}, {0, 1, 2}}};  // impossible in play: must not hang
  for (const Case& c : cases) {
    for (int round = 0; round < 3; ++round) {
      // Set afresh each round so that no round depends on what the one before left in the list.
      flow_->UsedBall = c.used;
      // Events pile up over the rounds, so a new pick is seen as growth over this count.
      const size_t before = Events("ball").size();
      panel_->SelectBallAuto();
      Seconds(0.95f);
      EXPECT_EQ(Events("ball").size(), before) << "no pick before 1 s";
      // 0.95 s plus 2.5 s is 3.45 s, which covers the longest wait of 3 s.
      ASSERT_TRUE(RunUntil([&] { return Events("ball").size() > before; }, 2.5f));
      const Json last = Events("ball").back();
      EXPECT_EQ(last["by"], "auto");
      const int slot = last["slot"].get<int>();
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), slot), c.allowed.end())
          << "slot " << slot << " with " << c.used.size() << " used";
      EXPECT_EQ(last["variant"], 3 * kDesign + slot);
      // Take the ball away before the computer throws it (its roll would start a new turn).
      World::Current().Destroy(&BallController::Inst()->gameObject());
      Frames(1);
    }
  }
}

TEST_F(BallChoiceTest, ANewAutomaticPickReplacesOneStillWaiting) {
  GamePlayManager::IsBallThrowAutomatic = true;
  panel_->SelectBallAuto();
  // Shorter than the 1 s minimum wait, so the first pick is still pending when the second replaces
  // it.
  Seconds(0.5f);
  panel_->SelectBallAuto();
  // Outlasts the 3 s maximum for both requests, so a first pick that had survived would show up as
  // a second ball.
  Seconds(4.0f);
  EXPECT_EQ(Events("ball").size(), 1u);
}

TEST_F(BallChoiceTest, TwoRequestsDuringOneLoadGiveTwoBallsInOrderAndTheLastBallReleasesIt) {
  constexpr const char* kAddress = "TestBallTemplate";
  // An address registered for this test, so the load counts below come from its own spawn calls.
  loader_.RegisterTemplate(kAddress, content::kBallTemplate);
  BallSpawner* spawner = BallSpawner::Inst();
  ASSERT_NE(spawner, nullptr);
  spawner->SpawnObject(kAddress, {3, 0, 3.5f});
  // Asked for before the first load has finished: both requests must share that load and be served
  // in order. The first value is the variant and the last the mass.
  spawner->SpawnObject(kAddress, {7, 1, 5.0f});
  EXPECT_EQ(spawner->LiveCount(kAddress), 0u) << "nothing is made inside the call";
  ASSERT_TRUE(RunUntil([&] { return spawner->LiveCount(kAddress) == 2; }, 1.0f));
  EXPECT_EQ(loader_.LoadCount(kAddress), 1);
  std::vector<Json> balls = Events("ball");
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(balls[0]["variant"], 3);
  EXPECT_EQ(balls[1]["variant"], 7);
  EXPECT_FLOAT_EQ(balls[1]["mass"].get<float>(), 5.0f);

  // A third request once loaded is made at once (next frames), from the same load.
  spawner->SpawnObject(kAddress, {5, 2, 7.0f});
  ASSERT_TRUE(RunUntil([&] { return spawner->LiveCount(kAddress) == 3; }, 1.0f));
  EXPECT_EQ(loader_.LoadCount(kAddress), 1);

  for (BallController* ball : World::Current().FindObjectsOfType<BallController>(true))
    World::Current().Destroy(&ball->gameObject());
  // Destroy takes effect as frames run, and the live count falls only then.
  Frames(2);
  EXPECT_EQ(spawner->LiveCount(kAddress), 0u);
  EXPECT_FALSE(loader_.IsLoaded(kAddress)) << "the last ball released the template";
  spawner->SpawnObject(kAddress, {0, 0, 3.5f});
  ASSERT_TRUE(RunUntil([&] { return spawner->LiveCount(kAddress) == 1; }, 1.0f));
  EXPECT_EQ(loader_.LoadCount(kAddress), 2) << "a later spawn loads it again";
}

TEST_F(BallChoiceTest, PinDiagramsShowFallenPinsAndSlideAsideOrIntoView) {
  WaitForOpenPanel();  // the turn flow's own slides are over
  PinIndicateController* diagram = flow_->playerPin.get();
  ASSERT_NE(diagram, nullptr);
  ASSERT_EQ(diagram->pins.size(), 10u);
  diagram->SetPinImage(3, true);
  // With ten pins the slots are 0 to 9, so 10 is the first index past the end and must be ignored.
  diagram->SetPinImage(10, true);  // no such slot
  EXPECT_TRUE(diagram->IsPinDisable(3));
  EXPECT_TRUE(diagram->pins[3].get()->sprite() == diagram->pinDown);
  // The neighbour still stands, so only the named slot changed.
  EXPECT_TRUE(diagram->pins[4].get()->sprite() == diagram->pinStand);
  diagram->ResetPins();
  EXPECT_FALSE(diagram->IsPinDisable(3));
  EXPECT_TRUE(diagram->pins[3].get()->sprite() == diagram->pinStand);

  struct Case {
    bool is_player;
    bool is_in;
    float x;
    bool shown_after;
  };
  // is_in true slides out to 190 and ends hidden; false comes to 20 and stays shown. The player's
  // diagram uses negative x and the opponent's mirrors it.
  const Case cases[] = {{true, false, -20.0f, true},
                        {true, true, -190.0f, false},
                        {false, false, 20.0f, true},
                        {false, true, 190.0f, false}};
  for (const Case& c : cases) {
    PinIndicateController* d = c.is_player ? flow_->playerPin.get() : flow_->opponentPin.get();
    // A slide that ends hidden leaves the diagram inactive, so each case activates it first.
    d->gameObject().SetActive(true);
    auto* rect = d->gameObject().GetComponent<ui::RectTransform>();
    const float from = rect->anchoredPosition().x;
    d->MoveThis(c.is_player, c.is_in);
    Seconds(0.25f);
    // From -20 to -190 the middle is -105. The second wait brings the total to 0.55 s, past the
    // end of the slide, where x must be exact.
    EXPECT_NEAR(rect->anchoredPosition().x, (from + c.x) * 0.5f, 2.0f) << "linear, half way";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, c.x);
    EXPECT_EQ(d->gameObject().activeSelf(), c.shown_after);
  }
}

}  // namespace
}  // namespace lb
