/*
 * Checks what a haptic pulse turns into: a clamped record and trace event in the fake, and a pair
 * of motor strengths on the desktop. The motor arithmetic is tested through a static function and
 * needs no controller. The last test covers the lookup of the current haptics and the return to
 * the desktop fallback once a fake is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/desktop_haptics.h"
#include "engine/platform/fake_haptics.h"
#include "engine/platform/services.h"
#include "tests/support/trace_capture.h"

namespace lb {
namespace {

TEST(HapticsTest, PulsesAreClampedRecordedAndTraced) {
  FakeHaptics haptics;
  test::TraceCapture trace;
  haptics.Pulse(1.0f, 1.0f);
  haptics.Pulse(0.25f, 0.75f);
  haptics.Pulse(3.0f, -2.0f);
  haptics.Pulse(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());

  ASSERT_EQ(haptics.pulses.size(), 4u);
  // 3 and -2 are cut to 1 and 0; NaN becomes 0 and infinity 1. The fractions are exact in binary,
  // so plain equality works, even after the trip through JSON.
  const float expected[][2] = {{1, 1}, {0.25f, 0.75f}, {1, 0}, {0, 1}};
  const std::vector<Json> events = trace.Events("haptic");
  ASSERT_EQ(events.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(haptics.pulses[i].amplitude, expected[i][0]);
    EXPECT_EQ(haptics.pulses[i].frequency, expected[i][1]);
    EXPECT_EQ(events[i]["amplitude"].get<float>(), expected[i][0]);
    EXPECT_EQ(events[i]["frequency"].get<float>(), expected[i][1]);
  }
}

// At frequency 0.5 both motors run at the full amplitude; towards either end one of them fades
// out. For 0.5 and 0.25 the low motor gets 0.5 * 65535 = 32767.5, rounded to 32768, and the high
// one half of that, 16383.75, rounded to 16384.
TEST(DesktopHapticsTest, FrequencyShiftsWeightBetweenTheMotors) {
  struct Case {
    float amplitude, frequency;
    uint16_t low, high;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 0, 65535},      {1.0f, 0.0f, 65535, 0}, {1.0f, 0.5f, 65535, 65535},
      {0.5f, 0.25f, 32768, 16384}, {0.0f, 0.5f, 0, 0},
  };
  for (const Case& c : cases) {
    const DesktopHaptics::MotorStrengths motors =
        DesktopHaptics::MotorsFor(c.amplitude, c.frequency);
    EXPECT_EQ(motors.low_frequency, c.low) << c.amplitude << " " << c.frequency;
    EXPECT_EQ(motors.high_frequency, c.high) << c.amplitude << " " << c.frequency;
  }
}

TEST(DesktopHapticsTest, PulseWithoutAControllerIsOnlyTraced) {
  test::TraceCapture trace;
  {
    DesktopHaptics haptics;
    haptics.Pulse(1.0f, 1.0f);
    haptics.Pulse(1.0f, 1.0f);  // looks again for a controller, still none (or rumbles one)
  }
  // One event per pulse, whether or not a controller was found.
  EXPECT_EQ(trace.Events("haptic").size(), 2u);
}

TEST(ServicesTest, HapticsDefaultIsTheDesktopAndFakesTakeOver) {
  Services::SetHaptics(nullptr);
  Haptics& fallback = Services::Haptic();
  EXPECT_NE(dynamic_cast<DesktopHaptics*>(&fallback), nullptr);
  {
    FakeHaptics fake;
    Services::SetHaptics(&fake);
    Services::Haptic().Pulse(1.0f, 1.0f);
    EXPECT_EQ(fake.pulses.size(), 1u);
  }
  EXPECT_EQ(&Services::Haptic(), &fallback);
}

}  // namespace
}  // namespace lb
