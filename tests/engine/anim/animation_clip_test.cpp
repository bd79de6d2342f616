// Clips: which events a step of playing time passes, for looping and non-looping clips.
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lb {
namespace {

// Returns the names in the order the clip reports them, so comparing with a list checks order as
// well as count.
std::vector<std::string> Passed(const AnimationClip& clip, double from, double to,
                                bool include_from, bool loop) {
  std::vector<std::string> names;
  clip.CollectEvents(from, to, include_from, loop,
                     [&](const AnimationEvent& e) { names.push_back(e.name); });
  return names;
}

TEST(AnimationClipTest, EventsFireOnceEachTimeThePlayingTimePassesThem) {
  AnimationClip clip("Clip", 1.0f);
  // Added out of time order: the expected lists below hold only if the clip sorts its events.
  clip.AddEvent(1.0f, "end").AddEvent(0.0f, "start").AddEvent(0.5f, "mid");
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    double from, to;
    bool include_from, loop;
    V expected;
  };
  // A step covers the times after from up to and including to; include_from adds from itself. In a
  // loop the end of one turn and the start of the next are the same instant and both fire, end
  // first: 0.9 to 1.6 passes end and start at 1.0, then mid at 1.5.
  const Case cases[] = {
      {"first step includes time 0", 0.0, 0.1, true, false, V{"start"}},
      {"later steps exclude their start", 0.0, 0.1, false, false, V{}},
      {"an event at the end of a step fires", 0.1, 0.5, false, false, V{"mid"}},
      {"and not again from there", 0.5, 0.9, false, false, V{}},
      {"one big step passes them all, in order", 0.0, 5.0, true, false, V{"start", "mid", "end"}},
      {"the end of a non-looping clip fires", 0.9, 1.5, false, false, V{"end"}},
      {"and never again after it", 1.5, 30.0, false, false, V{}},
      {"a loop wraps into the next turn", 0.9, 1.6, false, true, V{"end", "start", "mid"}},
      {"a big step fires every loop it covers", 0.25, 2.25, false, true,
       V{"mid", "end", "start", "mid", "end", "start"}},
      {"far into a loop", 100.4, 100.5, false, true, V{"mid"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Passed(clip, c.from, c.to, c.include_from, c.loop), c.expected) << c.what;
  }
}

TEST(AnimationClipTest, LocalTimeWrapsOrHoldsAndBadInputIsMended) {
  AnimationClip clip("Clip", 2.0f);
  // 5 s into a 2 s loop is two turns and 1 s; without looping the time holds at the end. A
  // negative time gives 0 even in a loop, rather than wrapping backwards.
  EXPECT_FLOAT_EQ(clip.LocalTime(5.0, true), 1.0f);
  EXPECT_FLOAT_EQ(clip.LocalTime(5.0, false), 2.0f);
  EXPECT_FLOAT_EQ(clip.LocalTime(-1.0, true), 0.0f);

  AnimationClip zero("Zero", 0.0f);
  EXPECT_FLOAT_EQ(zero.duration(), AnimationClip::kMinDuration);

  // Times outside the clip are moved to its nearest edge, 9 to 2 and -1 to 0, and the events are
  // again kept in time order.
  clip.AddEvent(9.0f, "late").AddEvent(-1.0f, "early");
  ASSERT_EQ(clip.events().size(), 2u);
  EXPECT_FLOAT_EQ(clip.events()[0].time, 0.0f);
  EXPECT_FLOAT_EQ(clip.events()[1].time, 2.0f);
}

}  // namespace
}  // namespace lb
