// Animation events: when they fire, who receives them, and what listeners may do from inside them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "tests/engine/anim/anim_test_fixture.h"

namespace lb::test {
namespace {

// Idle until "Go", then a 1 s clip with events at 0.5 and 1.0, then back to idle by exit time.
std::shared_ptr<AnimatorController> OneShotWithEvents() {
  auto clip = std::make_shared<AnimationClip>("Show", 1.0f);
  clip->AddTrack("", AnimatedProperty::kLocalScale).Key(0.0f, Vec3(0.0f)).Key(1.0f, Vec3(1.0f));
  clip->AddEvent(0.5f, "Half").AddEvent(1.0f, "Shown");
  auto c = std::make_shared<AnimatorController>("OneShot");
  c->AddParameter("Go", AnimatorParameterType::kTrigger);
  c->AddState("Idle");
  c->AddState("Show", clip);
  // Idle has no clip, so nothing is animated until the trigger arrives.
  c->AddTransition("Idle", "Show").When("Go");
  c->AddTransition("Show", "Idle").ExitTime(1.0f);
  return c;
}

// One state playing `clip` for ever (held at its end, or looping).
std::shared_ptr<AnimatorController> SingleState(std::shared_ptr<const AnimationClip> clip,
                                                std::string tag = {}) {
  auto c = std::make_shared<AnimatorController>("Single");
  c->AddState("Play", std::move(clip), std::move(tag));
  return c;
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeAlsoWhenOneStepJumpsOverThem) {
  GameObject* o = Create("Panel");
  auto* recorder = o->AddComponent<EventRecorder>();
  auto* animator = o->AddComponent<Animator>(OneShotWithEvents());
  // Records the game time of each Half as well as the count, so an event that fires in the wrong
  // frame is caught.
  std::vector<double> half_at;
  animator->AddEventHandler("Half", [&] { half_at.push_back(engine_.clock().gameTime()); });

  animator->SetTrigger("Go");
  // The frame that takes the trigger also plays the clip: it stands at 0.25 s after this one and
  // reaches Half at the end of the next. Steps of 0.25 are exact in binary, which allows the exact
  // comparison with 0.5.
  Frames(1, 0.25f);
  EXPECT_TRUE(recorder->events.empty());
  Frames(1, 0.25f);
  EXPECT_EQ(recorder->events, std::vector<std::string>{"Half"});
  ASSERT_EQ(half_at.size(), 1u);
  EXPECT_DOUBLE_EQ(half_at[0], 0.5);
  Frames(1, 0.25f);
  EXPECT_EQ(recorder->events.size(), 1u);
  Frames(1, 0.25f);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"Half", "Shown"}));
  Frames(8, 0.25f);
  EXPECT_EQ(recorder->events.size(), 2u) << "back in idle, nothing more";

  // One large step passes both events, each once and in order.
  animator->SetTrigger("Go");
  // The step is three times the clip's length, yet Show still plays to its end and delivers its
  // events. The frame after it is there for the return to Idle.
  Frames(1, 3.0f);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"Half", "Shown", "Half", "Shown"}));
  EXPECT_EQ(half_at.size(), 2u);
  Frames(1, 3.0f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_EQ(recorder->events.size(), 4u);
}

TEST_F(AnimatorTest, AHeldClipFiresItsEndOnceAndALoopingClipFiresEveryLoop) {
  auto held = std::make_shared<AnimationClip>("Held", 0.5f);
  // Events on both edges of a held clip: the one at 0 needs the first step to include its start,
  // and the one at the end must not repeat while the clip is held there.
  held->AddEvent(0.0f, "Begin").AddEvent(0.5f, "End");
  GameObject* a = Create("Held");
  auto* held_events = a->AddComponent<EventRecorder>();
  a->AddComponent<Animator>(SingleState(held));

  // An attention pulse: scale 1 -> 1.2 -> 1 every 0.5 s, a beat at the top of each loop.
  auto pulse = std::make_shared<AnimationClip>("Pulse", 0.5f, /*loop=*/true);
  pulse->AddTrack("", AnimatedProperty::kLocalScale)
      .Key(0.0f, Vec3(1.0f), Interpolation::Eased(Ease::kInOutSine))
      .Key(0.25f, Vec3(1.2f), Interpolation::Eased(Ease::kInOutSine))
      .Key(0.5f, Vec3(1.0f));
  pulse->AddEvent(0.0f, "Loop").AddEvent(0.25f, "Top");
  GameObject* b = Create("Pulse");
  auto* pulse_events = b->AddComponent<EventRecorder>();
  auto* pulse_animator = b->AddComponent<Animator>(SingleState(pulse));

  // Steps of an eighth are exact, so frames end right on the event times. Top falls at 0.25, 0.75,
  // 1.25 and 1.75 s.
  Frames(16, 0.125f);  // 2 s
  EXPECT_EQ(held_events->Count("Begin"), 1);
  EXPECT_EQ(held_events->Count("End"), 1);
  EXPECT_EQ(pulse_events->Count("Top"), 4);
  EXPECT_EQ(pulse_events->Count("Loop"), 5);  // at 0, 0.5, 1, 1.5 and 2 s
  // The normalised time counts turns instead of wrapping: 2 s of a 0.5 s clip is 4.
  EXPECT_FLOAT_EQ(pulse_animator->GetCurrentStateInfo().normalizedTime, 4.0f);

  // From 2 s to 3 s the step passes Top at 2.25 and 2.75 and Loop at 2.5 and 3, two more of each.
  Frames(1, 1.0f);  // one step over two loops
  EXPECT_EQ(pulse_events->Count("Top"), 6);
  EXPECT_EQ(pulse_events->Count("Loop"), 7);
  EXPECT_EQ(held_events->Count("End"), 1);
}

// What the ball does when its arrival animation ends: it stops the animation driving it.
class ArrivingBall : public Component, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(std::string_view name) override {
    if (name != "SetBallIdleAtThrow") return;
    ++idle_calls;
    // Switches off the animator that is delivering this very event, so the animator must cope with
    // being disabled part way through a frame.
    gameObject().GetComponent<Animator>()->SetEnabled(false);
    // Reads the position inside the event, which gives the resting place only if the clip's pose
    // is written before its events are delivered.
    start_position = transform().position();
  }
  int idle_calls = 0;
  Vec3 start_position{0.0f};
};

TEST_F(AnimatorTest, TheBallArrivesAndItsEndEventSwitchesTheAnimatorOff) {
  const Vec3 resting(21.4f, 2.5f, -86.0f);
  auto arrive = std::make_shared<AnimationClip>("BallArrive", 1.0f);
  arrive->AddTrack("", AnimatedProperty::kLocalPosition)
      .Key(0.0f, Vec3(21.4f, 2.5f, -100.0f), Interpolation::Eased(Ease::kOutQuad))
      .Key(1.0f, resting);
  arrive->AddTrack("", AnimatedProperty::kLocalEulerAngles)
      .Key(0.0f, Vec3(-360.0f, 0.0f, 0.0f))
      .Key(1.0f, Vec3(0.0f));
  arrive->AddEvent(1.0f, "SetBallIdleAtThrow");

  GameObject* ball = Create("Ball");
  auto* logic = ball->AddComponent<ArrivingBall>();
  auto* animator = ball->AddComponent<Animator>(SingleState(arrive));
  int handler_calls = 0;
  animator->AddEventHandler("SetBallIdleAtThrow", [&] { ++handler_calls; });

  // Half a second of out-quad covers three quarters of the 14 units, so z is near -89.5: on its
  // way, not yet there.
  Frames(30);
  EXPECT_GT(ball->transform().position().z, -100.0f);
  EXPECT_LT(ball->transform().position().z, -86.0f);
  EXPECT_EQ(logic->idle_calls, 0);
  // Brings the total to 1.25 s, so the end is passed and frames go on running with the animator
  // off.
  Frames(45);
  EXPECT_EQ(logic->idle_calls, 1);
  EXPECT_EQ(handler_calls, 1) << "the receiver and the handler both hear the event";
  EXPECT_FALSE(animator->enabled());
  // Exact equality: the last key's value is written as it stands, not approached.
  EXPECT_EQ(logic->start_position, resting);
  EXPECT_EQ(ball->transform().position(), resting);

  // The ball is free: what moves it now is not undone by the animator.
  ball->transform().SetPosition({25.0f, 2.5f, -60.0f});
  Frames(30);
  EXPECT_EQ(ball->transform().position(), Vec3(25.0f, 2.5f, -60.0f));
  EXPECT_EQ(logic->idle_calls, 1);
}

// The three general-purpose event handlers the game hangs on animated objects.
class GeneralEvents : public Component, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(std::string_view name) override {
    // Noted before acting, since DestroyImmediate takes this component and its list away; nothing
    // here may touch a member after that call.
    heard.emplace_back(name);
    if (name == "Disable_Animator_Component") {
      if (auto* a = gameObject().GetComponent<Animator>()) a->SetEnabled(false);
    } else if (name == "Disable_This_Object") {
      gameObject().SetActive(false);
    } else if (name == "Destroy_This_Object") {
      World::Current().Destroy(&gameObject());
    } else if (name == "Destroy_Now") {
      World::Current().DestroyImmediate(&gameObject());
    }
  }
  std::vector<std::string> heard;
};

TEST_F(AnimatorTest, ListenersMayDisableDeactivateOrDestroyFromInsideAnEvent) {
  struct Case {
    const char* event;
    bool animator_enabled, object_active, object_alive;
  };
  const Case cases[] = {
      {"Disable_Animator_Component", false, true, true},
      {"Disable_This_Object", true, false, true},
      {"Destroy_This_Object", true, true, false},
      {"Destroy_Now", true, true, false},
  };
  for (const Case& c : cases) {
    auto clip = std::make_shared<AnimationClip>("Pop", 1.0f);
    // Two events share a time, to show that dropping the rest covers events of the same instant
    // and not just later ones.
    clip->AddEvent(0.5f, c.event).AddEvent(0.5f, "SameTime").AddEvent(0.75f, "Later");
    GameObject* o = Create(c.event);
    // References that can tell whether their target is alive are taken now, because the raw
    // pointers are useless once the object has gone.
    const ObjectRef ref = o->ref();
    auto* general = o->AddComponent<GeneralEvents>();
    auto* recorder = o->AddComponent<EventRecorder>();  // after it: still hears the same event
    auto* animator = o->AddComponent<Animator>(SingleState(clip));
    const Ref<Animator> animator_ref(animator);
    Frames(1, 1.0f);  // passes all three events in one step
    // Both ways of destroying must have taken effect by the end of the frame. The components went
    // with the object, so their records cannot be read and the case ends here.
    if (!c.object_alive) {
      EXPECT_FALSE(ref.IsAlive()) << c.event;
      EXPECT_FALSE(animator_ref.IsAlive()) << c.event;
      continue;
    }
    EXPECT_EQ(general->heard, std::vector<std::string>{c.event}) << "later events are dropped";
    // The recorder was added after the component that acts, and still hears the event being
    // delivered: stopping takes hold between events, not between receivers.
    EXPECT_EQ(recorder->events, std::vector<std::string>{c.event}) << c.event;
    // Deactivating the object leaves the animator's own enabled flag alone; the two are separate
    // switches.
    EXPECT_EQ(animator->enabled(), c.animator_enabled) << c.event;
    EXPECT_EQ(o->activeSelf(), c.object_active) << c.event;
    // Clears away the survivor so the next case does not run with its animator still in the world.
    engine_.world().DestroyImmediate(o);
  }
  // One more frame after all the removals, to show the engine still runs without them.
  Frames(1);
}

TEST_F(AnimatorTest, ACallOutShowsItsWordAndHidesEverythingAtItsEvent) {
  const std::vector<std::string> words = {"Split",  "Open",    "Spare",  "Strike",
                                          "Double", "Tripple", "Fourth", "Perfect"};
  auto c = std::make_shared<AnimatorController>("CallOut");
  c->AddState("Idle");
  GameObject* root = Create("CallOut");
  for (const std::string& w : words) {
    Create(w, root)->SetActive(false);
    auto clip = std::make_shared<AnimationClip>(w, 1.0f);
    // A single key at 0 holds for the whole clip, so while the state plays, each frame writes the
    // word active again. That is why the order of event and exit matters below.
    clip->AddTrack(w, AnimatedProperty::kActive).Key(0.0f, true);
    clip->AddTrack(w, AnimatedProperty::kLocalScale)
        .Key(0.0f, Vec3(0.0f), Interpolation::Eased(Ease::kOutBack))
        .Key(0.4f, Vec3(1.0f));
    clip->AddEvent(1.0f, "DisableAllObj");
    c->AddParameter(w, AnimatorParameterType::kTrigger);
    c->AddState(w, clip);
    // A transition from any state lets a word start while another is still showing, without
    // passing through Idle.
    c->AddAnyStateTransition(w).When(w);
    c->AddTransition(w, "Idle").ExitTime(1.0f);
  }
  auto* animator = root->AddComponent<Animator>(c);
  animator->AddEventHandler("DisableAllObj", [root] {
    for (GameObject* child : root->children()) child->SetActive(false);
  });

  animator->SetTrigger("Strike");
  Frames(1, 0.125f);
  EXPECT_TRUE(root->Find("Strike")->activeSelf());
  EXPECT_FALSE(root->Find("Spare")->activeSelf());
  // With the frame before, this makes 8 * 0.125 = 1 s. The event comes after the frame's pose is
  // written, so the hiding has the last word, although the state is still Strike.
  Frames(7, 0.125f);  // the clip's end: its event hides every word
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Strike"));
  EXPECT_FALSE(root->Find("Strike")->activeSelf());
  // The exit must be taken before the clip is sampled again, or its active track would bring the
  // word back. Idle has no clip, so nothing does so afterwards.
  Frames(1, 0.125f);  // back to idle before the clip could show the word again
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_FALSE(root->Find("Strike")->activeSelf());

  animator->SetTrigger("Double");
  // At 0.625 s the scale is past its last key at 0.4 s, so the overshoot of out-back is over and
  // it holds at 1.
  Frames(5, 0.125f);
  EXPECT_TRUE(root->Find("Double")->activeSelf());
  EXPECT_FLOAT_EQ(root->Find("Double")->transform().localScale().x, 1.0f);
  animator->SetTrigger("Perfect");  // a new word cuts in
  Frames(1, 0.125f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Perfect"));
  EXPECT_TRUE(root->Find("Perfect")->activeSelf());
}

TEST_F(AnimatorTest, HandlersCanBeAddedFromInsideAnEventAndRemoved) {
  auto clip = std::make_shared<AnimationClip>("Tick", 0.25f, /*loop=*/true);
  // With the event in the middle of a 0.25 s loop, each frame of 0.25 s passes it exactly once.
  clip->AddEvent(0.125f, "Tick");
  GameObject* o = Create("Ticker");
  auto* animator = o->AddComponent<Animator>(SingleState(clip));
  int first = 0;
  int added = 0;
  animator->AddEventHandler("Tick", [&] {
    // Adds to the handlers while they are being called, on the first tick alone; the new one must
    // neither upset that round nor be called in it, which leaves it 3 of the 4 ticks.
    if (++first == 1) animator->AddEventHandler("Tick", [&] { ++added; });
  });
  Frames(4, 0.25f);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(added, 3) << "a handler added during an event hears the next one";
  // Removal goes by event name and takes both handlers; the clip keeps looping, so the counts
  // would rise if one were left.
  animator->RemoveEventHandlers("Tick");
  Frames(4, 0.25f);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(added, 3);
}

}  // namespace
}  // namespace lb::test
