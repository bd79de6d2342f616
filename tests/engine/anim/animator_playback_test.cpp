// Playback: what an animator writes, missing targets, custom properties, enabling and disabling,
// Play and speed, and determinism.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "tests/engine/anim/anim_test_fixture.h"

namespace lb::test {
namespace {

// Builds small clips and controllers in code, puts an Animator on an object, advances the engine
// by chosen steps and compares the results with values worked out by hand. A clip's keys feed
// transforms or custom setters, its events reach recorders or handlers, and problems show up as
// counted log lines. The single-state controller suits tests where the clip alone matters; the
// sliding one adds parameters and a second state to switch to. Most steps are binary fractions
// such as 0.125 and 0.25, so times add up exactly. The last test replays one session in two
// separate engines and compares the recordings.
std::shared_ptr<AnimatorController> SingleState(std::shared_ptr<const AnimationClip> clip) {
  auto c = std::make_shared<AnimatorController>("Single");
  c->AddState("Play", std::move(clip));
  return c;
}

// A looping 1 s clip moving x from 0 to 10, with an idle state and a trigger to enter it.
std::shared_ptr<AnimatorController> SlideController() {
  // With x at ten times the clip time, an expected position doubles as a clock reading: 7.5 means
  // 0.75 s into the loop.
  auto clip = std::make_shared<AnimationClip>("Slide", 1.0f, /*loop=*/true);
  clip->AddTrack("", AnimatedProperty::kLocalPosition).Key(0.0f, 0.0f).Key(1.0f, 10.0f);
  auto c = std::make_shared<AnimatorController>("Slide");
  c->AddParameter("Go", AnimatorParameterType::kTrigger);
  c->AddParameter("Flag", AnimatorParameterType::kBool);
  c->AddState("Idle");
  c->AddState("Slide", clip);
  // Idle was added first and would otherwise be the starting state; this makes the object move
  // from the first frame without a trigger.
  c->SetDefaultState("Slide");
  c->AddTransition("Idle", "Slide").When("Go");
  return c;
}

TEST_F(AnimatorTest, ATrackWhoseTargetIsMissingIsSkippedAndWarnedOnce) {
  LogCapture logs;
  auto clip = std::make_shared<AnimationClip>("Mixed", 1.0f);
  // The unresolvable track comes first, so the checks below also show that the tracks after it are
  // still applied.
  clip->AddTrack("Gone/Icon", AnimatedProperty::kLocalScale).Key(0.0f, 2.0f).Key(1.0f, 3.0f);
  clip->AddTrack("Panel/Icon", AnimatedProperty::kLocalScale).Key(0.0f, Vec3(2.0f));
  clip->AddTrack("", AnimatedProperty::kLocalPosition).Key(0.0f, 0.0f).Key(1.0f, 4.0f);
  GameObject* root = Create("Root");
  GameObject* icon = Create("Icon", Create("Panel", root));
  root->AddComponent<Animator>(SingleState(clip));
  // Thirty frames of 1/60 s make 0.5 s, half way from 0 to 4. The step is not exact in binary,
  // hence the tolerance on x.
  Frames(30);
  EXPECT_NEAR(root->transform().localPosition().x, 2.0f, 1e-4f);
  EXPECT_EQ(icon->transform().localScale(), Vec3(2.0f));
  EXPECT_EQ(logs.Count("'Gone/Icon', which does not exist"), 1);

  // A target destroyed while playing is skipped from then on.
  engine_.world().Destroy(icon);
  // This track resolved before, so its warning is a new one, and ten more frames must not repeat
  // it.
  Frames(10);
  EXPECT_EQ(logs.Count("'Panel/Icon', which does not exist"), 1);
}

// Stands in for a user-interface value another module owns.
class Fader : public Component {
 public:
  float alpha = 1.0f;
  Vec2 anchored{0.0f};
};

TEST_F(AnimatorTest, CustomPropertyTracksWriteThroughTheirSetters) {
  auto clip = std::make_shared<AnimationClip>("FadeIn", 0.5f);
  clip->AddCustomTrack("Panel", "alpha",
                       [](GameObject& o, const Vec4& v) {
                         // The component is looked up on each write instead of being captured, so
                         // an object without a Fader is left alone.
                         if (auto* f = o.GetComponent<Fader>()) f->alpha = v.x;
                       })
      .Key(0.0f, 0.0f)
      .Key(0.5f, 1.0f);
  // The step key holds -616 until the next key at 0.25 s instead of sliding towards 28. A read at
  // 0.125 s therefore still gives -616, where a linear track would be half way.
  clip->AddCustomTrack("Panel", "anchoredPosition",
                       [](GameObject& o, const Vec4& v) {
                         if (auto* f = o.GetComponent<Fader>()) f->anchored = Vec2(v);
                       })
      .Key(0.0f, Vec4(-616.0f, 5.0f, 0.0f, 0.0f), Interpolation::Step())
      .Key(0.25f, Vec4(28.0f, 5.0f, 0.0f, 0.0f));
  GameObject* root = Create("Board");
  auto* fader = Create("Panel", root)->AddComponent<Fader>();
  root->AddComponent<Animator>(SingleState(clip));
  Frames(1, 0.125f);
  EXPECT_FLOAT_EQ(fader->alpha, 0.25f);
  EXPECT_EQ(fader->anchored, Vec2(-616.0f, 5.0f));
  // Now at 0.375 s: alpha is 0.375 / 0.5 = 0.75, while the position is past its last key and keeps
  // that key's value.
  Frames(2, 0.125f);
  EXPECT_FLOAT_EQ(fader->alpha, 0.75f);
  EXPECT_EQ(fader->anchored, Vec2(28.0f, 5.0f));
  // This ends at 0.875 s, beyond the 0.5 s clip, which does not loop, so alpha stays at its last
  // key.
  Frames(4, 0.125f);
  EXPECT_FLOAT_EQ(fader->alpha, 1.0f);
}

TEST_F(AnimatorTest, ADisabledAnimatorStopsDrivingKeepsItsStateAndGoesOnWhenEnabled) {
  GameObject* o = Create("Button");
  auto* animator = o->AddComponent<Animator>(SlideController());
  animator->SetBool("Flag", true);
  Frames(2, 0.25f);
  ASSERT_FLOAT_EQ(o->transform().localPosition().x, 5.0f);

  // Stopped and put back to its normal place, as an attention animation is.
  animator->SetEnabled(false);
  o->transform().SetLocalPosition(Vec3(0.0f));
  Frames(4, 0.25f);
  EXPECT_EQ(o->transform().localPosition(), Vec3(0.0f));
  // The four disabled frames last exactly one loop, so a later position could not tell a pause
  // from a full turn. The unchanged 0.5 shows that time stood still.
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
  animator->Evaluate(0.25f);  // an explicit step does not drive a disabled animator either
  EXPECT_EQ(o->transform().localPosition(), Vec3(0.0f));

  animator->SetEnabled(true);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 7.5f);
  EXPECT_TRUE(animator->GetBool("Flag"));
}

TEST_F(AnimatorTest, DeactivatingTheObjectResetsStateAndParameters) {
  GameObject* parent = Create("Screen");
  GameObject* o = Create("Button", parent);
  auto* animator = o->AddComponent<Animator>(SlideController());
  // Leaves the default state on purpose, so that the reset to Slide below is visible.
  animator->Play("Idle");
  animator->SetBool("Flag", true);
  Frames(2, 0.25f);
  ASSERT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));

  // Switching off the parent is enough to reset the child's animator, and the reset is visible at
  // once, with no frame in between.
  parent->SetActive(false);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Slide"));
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
  EXPECT_FALSE(animator->GetBool("Flag"));
  animator->Play("Idle");
  animator->SetTrigger("Go");  // set while inactive: kept
  Frames(2, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));

  parent->SetActive(true);
  // The waiting trigger is taken first and the new state then gets the whole step, so x is 10 x
  // 0.25 = 2.5.
  Frames(1, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Slide"));
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 2.5f);
}

TEST_F(AnimatorTest, PlayStartsAStateAtATimeAndSpeedsScaleIt) {
  auto clip = std::make_shared<AnimationClip>("Marks", 1.0f);
  clip->AddTrack("", AnimatedProperty::kLocalPosition).Key(0.0f, 0.0f).Key(1.0f, 10.0f);
  clip->AddEvent(0.25f, "Early").AddEvent(0.75f, "Late");
  auto c = std::make_shared<AnimatorController>("Marks");
  c->AddState("Idle");
  // Speed belongs to the state and not to the clip, so the same clip runs at half speed here and
  // at full speed in Marks.
  AnimatorState& slow = c->AddState("Slow", clip);
  slow.speed = 0.5f;
  c->AddState("Marks", clip);
  GameObject* o = Create("O");
  auto* recorder = o->AddComponent<EventRecorder>();
  auto* animator = o->AddComponent<Animator>(c);

  animator->Play("Marks", 0.5f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Marks"));
  Frames(1, 0.125f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 6.25f);
  EXPECT_TRUE(recorder->events.empty()) << "events before the start time do not fire";
  // Time goes from 0.625 to exactly 0.75; an event lying on the end of a step fires in that step.
  Frames(1, 0.125f);
  EXPECT_EQ(recorder->events, std::vector<std::string>{"Late"});

  animator->SetSpeed(2.0f);
  animator->Play("Slow");
  Frames(1, 0.25f);  // 0.25 x 2 x 0.5
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 2.5f);
  EXPECT_EQ(recorder->Count("Early"), 1);

  LogCapture logs;
  // A negative speed is reported and does not play backwards: x stays at 2.5 through the next
  // three frames.
  animator->SetSpeed(-1.0f);
  EXPECT_EQ(logs.Count("speed -1"), 1);
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 2.5f);
}

// Plays one scripted session in a fresh engine and records what the animators did.
std::vector<float> RecordSession() {
  Engine engine;
  std::vector<float> record;
  auto clip = std::make_shared<AnimationClip>("Wobble", 0.7f, /*loop=*/true);
  clip->AddTrack("", AnimatedProperty::kLocalEulerAngles)
      .Key(0.0f, Vec3(0.0f), Interpolation::Eased(Ease::kInOutSine))
      .Key(0.35f, Vec3(12.0f, 40.0f, -8.0f), Interpolation::Eased(Ease::kOutBounce))
      .Key(0.7f, Vec3(0.0f));
  clip->AddTrack("Child", AnimatedProperty::kLocalScale)
      .Key(0.0f, 1.0f, Interpolation::Eased(Ease::kOutElastic))
      .Key(0.7f, 3.0f);
  clip->AddEvent(0.3f, "Mark");
  auto c = std::make_shared<AnimatorController>("Wobble");
  c->AddParameter("Stop", AnimatorParameterType::kTrigger);
  c->AddState("Wobble", clip);
  c->AddState("Still");
  // Both must hold: the trigger and two full loops. By frame 50 about 3.46 s have run, nearly five
  // loops of 0.7 s, so the trigger alone decides the moment.
  c->AddTransition("Wobble", "Still").When("Stop").ExitTime(2.0f);
  c->AddTransition("Still", "Wobble").ExitTime(0.5f);

  GameObject* o = engine.world().CreateObject("O");
  GameObject* child = engine.world().CreateObject("Child", o);
  auto* animator = o->AddComponent<Animator>(c);
  // Event times go into the same list as the frame values, so an event firing in another frame
  // shifts the entries and the comparison notices.
  animator->AddEventHandler(
      "Mark", [&] { record.push_back(static_cast<float>(engine.clock().gameTime())); });
  // Uneven on purpose: a zero step, and one of 0.31 s that covers almost half the clip, among
  // ordinary frame times.
  const float steps[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.05f, 0.0f, 0.31f, 1.0f / 60.0f};
  for (int i = 0; i < 240; ++i) {
    if (i == 50) animator->SetTrigger("Stop");
    engine.RunFrame(steps[i % 6]);
    const Vec3 e = o->transform().localEulerAngles();
    record.insert(record.end(), {e.x, e.y, e.z, child->transform().localScale().x,
                                 animator->GetCurrentStateInfo().normalizedTime});
  }
  return record;
}

TEST(AnimatorDeterminismTest, TheSameStepsGiveTheSameValues) {
  const std::vector<float> first = RecordSession();
  const std::vector<float> second = RecordSession();
  ASSERT_EQ(first.size(), second.size());
  // Each of the 240 frames adds five values, 1200 in all; anything above that came from the event
  // handler.
  EXPECT_GT(first.size(), 240u * 5u) << "the Mark events were recorded too";
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i], second[i]) << "at " << i;  // bit for bit
  }
}

}  // namespace
}  // namespace lb::test
