// The call-outs: one per word, a haptic pulse only for the strike words with vibration on, and
// every call-out hidden again at the end of its clip.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/platform/fake_haptics.h"
#include "engine/platform/services.h"
#include "game/audio/sound_manager.h"
#include "game/scoring/bowling_term_animation_controller.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

// Plays words on the practice scene's call-out controller and watches three outputs: the pulses a
// fake haptics service records, the active flags of the controller's child objects, and the traced
// callout events. The fixture puts the fake in place before the scene loads and takes it out when
// the test ends. Each word runs through its whole clip before the next one starts, so a child left
// showing is blamed on the word that showed it.
class Callouts : public test::LaneFixture {
 protected:
  Callouts() {
    Services::SetHaptics(&haptics_);
    LoadScene("GamePlaySF");
    Seconds(0.6f);
    callouts_ = BowlingTermAnimationController::Inst();
  }
  // Runs before haptics_ is destroyed, so the service never points at a dead fake.
  ~Callouts() override { Services::SetHaptics(nullptr); }
  GameObject& Root() const { return callouts_->gameObject(); }

  FakeHaptics haptics_;
  BowlingTermAnimationController* callouts_ = nullptr;
};

TEST_F(Callouts, StrikeWordsPulseOnlyWithVibrationOn) {
  ASSERT_NE(callouts_, nullptr);
  struct Row {
    const char* word;
    bool pulses;
  };
  const Row table[] = {{"Split", false}, {"Open", false},   {"Spare", false}, {"Strike", true},
                       {"Double", true}, {"Tripple", true}, {"Fourth", true}, {"Perfect", true}};
  for (bool vibration : {true, false}) {
    audio::SoundManager::SetIsVibrationOn(vibration);
    for (const Row& row : table) {
      // Drops the previous word's pulses, so the count below belongs to this word alone.
      haptics_.pulses.clear();
      callouts_->PlayAnimation(row.word);
      Frames(2);
      EXPECT_EQ(haptics_.pulses.size(), row.pulses && vibration ? 1u : 0u) << row.word;
      // A failed EXPECT does not stop the test, so index 0 is read only when a pulse exists.
      if (!haptics_.pulses.empty()) {
        EXPECT_EQ(haptics_.pulses[0].amplitude, 1.0f);
        EXPECT_EQ(haptics_.pulses[0].frequency, 1.0f);
      }
      // The call-out plays whatever the vibration setting.
      GameObject* shown = Root().Find(row.word);
      ASSERT_NE(shown, nullptr) << row.word;
      EXPECT_TRUE(shown->activeSelf()) << row.word;
      EXPECT_TRUE(Root().Find("Rays")->activeSelf());
      EXPECT_EQ(Events("callout").back()["word"], row.word);
      // Two seconds outlast the clip, so by now the word and the rays must both be hidden.
      Seconds(2.0f);
      for (GameObject* child : Root().children())
        EXPECT_FALSE(child->activeSelf()) << row.word << " left " << child->name() << " shown";
    }
  }
}

TEST_F(Callouts, AWordWithoutACalloutShowsNothing) {
  callouts_->PlayAnimation("None");
  Frames(2);
  for (GameObject* child : Root().children()) EXPECT_FALSE(child->activeSelf()) << child->name();
  EXPECT_TRUE(Events("callout").empty());
}

}  // namespace
}  // namespace lb
