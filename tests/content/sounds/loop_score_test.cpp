// A loop score makes the samples a track of the same sounds would, a few seconds at a time: the
// same panning and wrap round the loop, echoes as echoing the part's own track gives them, at a
// fixed level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "content/sounds/instruments.h"
#include "content/sounds/synth.h"

namespace lb::sounds {
namespace {

TEST(LoopScore, SoundsAsATrackOfTheSameSoundsDoesWrapAndEchoesIncluded) {
  constexpr double kSeconds = 3.0;
  constexpr float kGain = 0.3f;
  const EchoTaps taps{0.4, 0.3f, 0.5f, 3};
  StereoTrack dry(kSeconds, true), echoed(kSeconds, true);
  LoopScore score(kSeconds);
  int made = 0;
  const auto lay = [&](double hz, double length, double at, float gain, float pan, bool echo) {
    const auto sound = [&made, hz, length] {
      ++made;
      return Pluck(hz, length);
    };
    (echo ? echoed : dry).Add(Pluck(hz, length), at, gain, pan);
    if (echo) {
      score.AddEchoed(sound, at, gain, pan, taps);
    } else {
      score.Add(sound, at, gain, pan);
    }
  };
  lay(440.0, 0.5, 0.0, 0.8f, 0.0f, false);
  lay(660.0, 1.2, 0.9, 0.5f, -0.6f, true);
  lay(330.0, 0.8, 2.7, 0.7f, 0.4f, true);   // rings on past the end, into the start
  lay(550.0, 0.3, 4.1, 0.6f, 0.2f, false);  // laid past the end: wraps round
  echoed.Echo(taps);
  std::vector<float> floats = dry.samples();
  for (size_t i = 0; i < floats.size(); ++i) floats[i] += echoed.samples()[i];
  std::vector<float> scaled(floats.size());
  std::transform(floats.begin(), floats.end(), scaled.begin(), [](float s) { return s * kGain; });
  const std::vector<int16_t> expected = lb::ToPcm16(scaled);
  const std::vector<int16_t> rendered = score.Render(kGain);
  EXPECT_EQ(made, 4) << "each sound made once, echoes and all";
  ASSERT_EQ(rendered.size(), expected.size());
  int worst = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    worst = std::max(worst, std::abs(static_cast<int>(rendered[i]) - expected[i]));
  EXPECT_LE(worst, 1) << "the same samples, to the last bit's rounding";
  EXPECT_NE(rendered[10], 0) << "the wrapped tail is heard at the start";
}

}  // namespace
}  // namespace lb::sounds
