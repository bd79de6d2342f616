// The state machine: triggers, tags, exit times, parameter conditions, any-state transitions and
// mistakes in a controller.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "tests/engine/anim/anim_test_fixture.h"

namespace lb::test {
namespace {

// Drives small controllers through parameters and fixed frame steps, then reads back the current
// state, its normalized time and the triggers still set. The growing clip scales its object from 0
// to 1 over its length, so the scale shows how far a state has played. The tests rely on the order
// within a frame: a transition is chosen from the time reached in the frame before, at most one is
// taken, and the state then current advances by the whole step. Controller and call mistakes are
// checked through captured log lines and through the state staying where it was.
std::shared_ptr<AnimationClip> GrowClip(std::string name, float duration) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), duration);
  clip->AddTrack("", AnimatedProperty::kLocalScale).Key(0.0f, Vec3(0.0f)).Key(duration, Vec3(1.0f));
  return clip;
}

// The turn banner: idle until a turn trigger, then the player's or the opponent's line, held.
std::shared_ptr<AnimatorController> BannerController() {
  auto c = std::make_shared<AnimatorController>("Banner");
  c->AddParameter("PlayerTurn", AnimatorParameterType::kTrigger);
  c->AddParameter("OpponentTurn", AnimatorParameterType::kTrigger);
  c->AddState("Idle");
  // The last argument is the tag, which callers can ask for without knowing the state's name.
  c->AddState("Player", GrowClip("PlayerLine", 0.5f), "PlayerAnim");
  c->AddState("Opponent", GrowClip("OpponentLine", 0.5f), "OpponentAnim");
  c->AddTransition("Idle", "Player").When("PlayerTurn");
  c->AddTransition("Idle", "Opponent").When("OpponentTurn");
  // The two lines lead straight to each other and neither leads back to Idle, so after the first
  // trigger the banner keeps showing one of them.
  c->AddTransition("Player", "Opponent").When("OpponentTurn");
  c->AddTransition("Opponent", "Player").When("PlayerTurn");
  return c;
}

// A panel that opens on "Go" and goes back to idle when its clip has played.
std::shared_ptr<AnimatorController> OneShotController() {
  auto c = std::make_shared<AnimatorController>("OneShot");
  c->AddParameter("Go", AnimatorParameterType::kTrigger);
  c->AddState("Idle");
  c->AddState("Show", GrowClip("Show", 1.0f), "Showing");
  c->AddTransition("Idle", "Show").When("Go");
  // Exit time counts in clip lengths: 1.0 is one full play, here 1 s. With no condition attached,
  // reaching it is enough.
  c->AddTransition("Show", "Idle").ExitTime(1.0f);
  return c;
}

TEST_F(AnimatorTest, TurnTriggersLeadToTaggedStates) {
  GameObject* banner = Create("Banner");
  auto* animator = banner->AddComponent<Animator>(BannerController());
  Frames(1);
  AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_FALSE(info.IsTag("PlayerAnim"));
  EXPECT_FALSE(info.IsTag("OpponentAnim"));

  animator->SetTrigger("PlayerTurn");
  Frames(1);
  info = animator->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Player"));
  // A state answers to its bare name and to the name with its layer in front.
  EXPECT_TRUE(info.IsName("Base Layer.Player"));
  EXPECT_TRUE(info.IsTag("PlayerAnim"));
  EXPECT_FALSE(animator->GetBool("PlayerTurn")) << "the transition consumed its trigger";

  // One second is twice the 0.5 s clip: normalized time goes on counting past 1 while the scale
  // holds at the last key.
  Frames(60);  // the line has played and is held
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsTag("PlayerAnim"));
  EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, 1.0f);
  EXPECT_EQ(banner->transform().localScale(), Vec3(1.0f));

  animator->SetTrigger("OpponentTurn");
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsTag("OpponentAnim"));
  // The new state starts from zero and receives this frame's step, 1/60 s of a 0.5 s clip, about
  // 0.033. The held scale of 1 is replaced at once, without a blend.
  EXPECT_NEAR(banner->transform().localScale().x, (1.0f / 60.0f) / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionThatCanTakeItAndResetTriggerClearsIt) {
  auto* animator = Create("Panel")->AddComponent<Animator>(OneShotController());
  animator->SetTrigger("Go");
  Frames(1, 0.25f);
  ASSERT_TRUE(animator->GetCurrentStateInfo().IsName("Show"));

  // Show has no transition on "Go": the trigger stays set through the clip and is taken as soon as
  // the exit time has brought the machine back to Idle.
  animator->SetTrigger("Go");
  // Show was entered with 0.25 s, so three more frames bring it to exactly 1.0. The exit time is
  // met only at the end of the last one, so the state is still Show.
  Frames(3, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Show"));
  EXPECT_TRUE(animator->GetBool("Go"));
  Frames(1, 0.25f);  // Show -> Idle (exit time reached last frame)
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_TRUE(animator->GetBool("Go"));
  // A second frame is needed because the previous one had already taken its transition; the
  // trigger survived it unconsumed.
  Frames(1, 0.25f);  // Idle -> Show with the waiting trigger
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Show"));
  EXPECT_FALSE(animator->GetBool("Go"));

  animator->SetTrigger("Go");
  animator->ResetTrigger("Go");
  // Show finishes and gives way to Idle on the fourth of these frames; the other eight give a
  // leftover trigger ample time to show itself.
  Frames(12, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle")) << "a reset trigger is never taken";
}

TEST_F(AnimatorTest, ExitTimeReturnsToIdleAfterTheClip) {
  GameObject* panel = Create("Panel");
  auto* animator = panel->AddComponent<Animator>(OneShotController());
  animator->SetTrigger("Go");
  Frames(2, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsTag("Showing"));
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);
  Frames(2, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Show"));
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 1.0f);
  // The time reached 1.0 at the end of the previous frame, so the change to Idle happens in this
  // one.
  Frames(1, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.25f);  // 1 s long, no clip
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f) << "an empty state writes nothing";
}

TEST_F(AnimatorTest, ParameterConditionsDecideTransitions) {
  auto c = std::make_shared<AnimatorController>("Conditions");
  // The last argument is the starting value. The three defaults are picked so that no transition
  // out of Start applies.
  c->AddParameter("Count", AnimatorParameterType::kInt, 1);
  c->AddParameter("Power", AnimatorParameterType::kFloat, 0.5);
  c->AddParameter("Held", AnimatorParameterType::kBool, true);
  c->AddState("Start");
  c->AddState("Many");
  c->AddState("Exactly3");
  c->AddState("Weak");
  c->AddState("Released");
  c->AddTransition("Start", "Many").WhenInt("Count", ConditionMode::kGreater, 3);
  c->AddTransition("Start", "Exactly3").WhenInt("Count", ConditionMode::kEquals, 3);
  // Chained conditions are joined by "and": a power of 0.1 leads to Weak with a count of 1, but
  // not with a count of 0.
  c->AddTransition("Start", "Weak")
      .WhenFloat("Power", ConditionMode::kLess, 0.25f)
      .WhenInt("Count", ConditionMode::kNotEqual, 0);
  c->AddTransition("Start", "Released").WhenBool("Held", false);

  struct Case {
    const char* what;
    int count;
    float power;
    bool held;
    const char* expected;
  };
  const Case cases[] = {
      {"defaults hold nothing", 1, 0.5f, true, "Start"},
      {"int greater", 4, 0.5f, true, "Many"},
      {"int equals", 3, 0.5f, true, "Exactly3"},
      {"float less with int not-equal", 1, 0.1f, true, "Weak"},
      {"all conditions must hold", 0, 0.1f, true, "Start"},
      {"bool false", 1, 0.5f, false, "Released"},
  };
  // Each row gets a new animator and sets all three parameters, so its result does not depend on
  // the rows before it.
  for (const Case& k : cases) {
    GameObject* o = Create(k.what);
    auto* animator = o->AddComponent<Animator>(c);
    animator->SetInteger("Count", k.count);
    animator->SetFloat("Power", k.power);
    animator->SetBool("Held", k.held);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName(k.expected))
        << k.what << ": in " << animator->GetCurrentStateInfo().name;
    // Unlike a trigger, an int keeps its value when a transition has used it.
    EXPECT_EQ(animator->GetInteger("Count"), k.count);
    engine_.world().DestroyImmediate(o);
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsWinAndMayRestartTheirState) {
  auto c = std::make_shared<AnimatorController>("CallOut");
  c->AddParameter("Strike", AnimatorParameterType::kTrigger);
  c->AddParameter("Spare", AnimatorParameterType::kTrigger);
  c->AddParameter("Next", AnimatorParameterType::kTrigger);
  c->AddState("Idle");
  c->AddState("Strike", GrowClip("Strike", 1.0f));
  c->AddState("Spare", GrowClip("Spare", 1.0f));
  c->AddAnyStateTransition("Strike").When("Strike");
  // Without this setting an any-state transition may enter the state it is already in, as the one
  // for Strike does.
  c->AddAnyStateTransition("Spare").When("Spare").CanTransitionToSelf(false);
  c->AddTransition("Idle", "Spare").When("Next");
  auto* animator = Create("CallOut")->AddComponent<Animator>(c);

  animator->SetTrigger("Strike");
  animator->SetTrigger("Next");
  // Both triggers could lead out of Idle. The any-state transition is taken, and Next stays set
  // because its own transition was not.
  Frames(1, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Strike")) << "any state goes first";
  EXPECT_TRUE(animator->GetBool("Next"));
  animator->ResetTrigger("Next");

  Frames(1, 0.25f);
  animator->SetTrigger("Strike");
  // Strike had played to 0.5. Carrying on would give 0.75; 0.25 is a fresh start plus this one
  // step.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.25f) << "restarted";

  animator->SetTrigger("Spare");
  // The first frame enters Spare and plays 0.25, the second brings it to 0.5, so 0.75 below means
  // it simply went on.
  Frames(2, 0.25f);
  ASSERT_TRUE(animator->GetCurrentStateInfo().IsName("Spare"));
  animator->SetTrigger("Spare");
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.75f) << "not restarted";
  EXPECT_TRUE(animator->GetBool("Spare"));
}

TEST_F(AnimatorTest, ControllerMistakesAreReportedAndTheirTransitionsNeverFire) {
  LogCapture logs;
  auto c = std::make_shared<AnimatorController>("Broken");
  c->AddParameter("Go", AnimatorParameterType::kTrigger);
  c->AddParameter("Flag", AnimatorParameterType::kBool);
  c->AddState("Idle");
  c->AddState("Other");
  c->AddTransition("Idle", "Missing").When("Go");
  c->AddTransition("Nowhere", "Other").When("Go");
  c->AddTransition("Idle", "Other").When("NoSuchTrigger");
  c->AddTransition("Idle", "Other").When("Flag");  // a bool is not a trigger
  c->AddTransition("Idle", "Other");               // neither condition nor exit time
  c->SetDefaultState("Missing");
  // One line comes from the transition's target and one from the default state. A default that
  // does not exist leaves the first added state in place, as the final check on Idle shows.
  EXPECT_EQ(logs.Count("Missing"), 2);
  EXPECT_EQ(logs.Count("Nowhere"), 1);
  EXPECT_EQ(logs.Count("NoSuchTrigger"), 1);
  EXPECT_EQ(logs.Count("bool parameter 'Flag'"), 1);

  auto* animator = Create("O")->AddComponent<Animator>(c);
  // This mistake cannot be judged while the transition is being added, since conditions and exit
  // times are chained on afterwards. It is looked for once an animator uses the controller.
  EXPECT_EQ(logs.Count("neither a condition nor an exit time"), 1);
  animator->SetTrigger("Go");
  animator->SetBool("Flag", true);
  Frames(3);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  // Still set: the two transitions waiting for it have a missing end, so nothing consumed it.
  EXPECT_TRUE(animator->GetBool("Go"));
}

TEST_F(AnimatorTest, BadNamesAreWarnedAboutAndIgnored) {
  LogCapture logs;
  auto* animator = Create("Banner")->AddComponent<Animator>(BannerController());
  animator->SetTrigger("NoSuch");
  // The value is refused and not converted, so the trigger still reads false below.
  animator->SetBool("PlayerTurn", true);  // a trigger, not a bool
  animator->SetInteger("OpponentTurn", 2);
  animator->Play("NoState");
  // Asking for another layer gives an info marked invalid, plus a warning, so callers can test
  // valid() before using it.
  EXPECT_FALSE(animator->GetCurrentStateInfo(1).valid());
  EXPECT_EQ(logs.Count("'NoSuch'"), 1);
  EXPECT_EQ(logs.Count("is not a bool"), 1);
  EXPECT_EQ(logs.Count("is not an int"), 1);
  EXPECT_EQ(logs.Count("no state 'NoState'"), 1);
  EXPECT_EQ(logs.Count("only layer 0"), 1);
  EXPECT_FALSE(animator->GetBool("PlayerTurn"));
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));

  // An animator may exist without a controller: calls on it and frames go through, its state info
  // is invalid, and the log mentions the lack once.
  auto* bare = Create("Bare")->AddComponent<Animator>();
  bare->SetTrigger("PlayerTurn");
  Frames(1);
  EXPECT_FALSE(bare->GetCurrentStateInfo().valid());
  // An invalid info must not pass for a state with an empty name.
  EXPECT_FALSE(bare->GetCurrentStateInfo().IsName(""));
  EXPECT_EQ(logs.Count("(no controller)"), 1);
}

}  // namespace
}  // namespace lb::test
