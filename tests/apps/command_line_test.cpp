/*
 * Checks how ParseCommandLine turns argument lists into options or an error. Each test passes a
 * list and inspects ok(), error and options; nothing is launched. The tests share no state and can
 * run in any order. Several compare whole error messages, so a change of wording in the parser has
 * to be made here as well.
 */
#include <gtest/gtest.h>

#include "apps/lane-blitz/command_line.h"

namespace lb::app {
namespace {

TEST(CommandLine, ReadsTheAutomationFlags) {
  // One list combines many flags, which also shows that they are accepted together and that --pref
  // may be repeated.
  const auto r = ParseCommandLine({"--headless",
                                   "--seed",
                                   "42",
                                   "--data-dir",
                                   "/tmp/x",
                                   "--screen",
                                   "720x1280",
                                   "--script",
                                   "s.txt",
                                   "--trace",
                                   "-",
                                   "--start-time",
                                   "2026-12-22T23:59:00",
                                   "--scene",
                                   "GamePlaySF",
                                   "--pref",
                                   "IsTutorialPlayed=1",
                                   "--pref",
                                   "Name=a=b",
                                   "--autoplay",
                                   "--autoplay-skill",
                                   "0.25",
                                   "--games",
                                   "5",
                                   "--offline"});
  // ASSERT ends the test here with the parser's message, since the options are of no use after a
  // failure.
  ASSERT_TRUE(r.ok()) << r.error;
  const CommandLine& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.screen_width, 720);
  EXPECT_EQ(o.screen_height, 1280);
  EXPECT_EQ(o.trace_path, "-");
  EXPECT_EQ(o.start_time->ToString(), "2026-12-22T23:59:00");
  ASSERT_EQ(o.prefs.size(), 2u);
  // Repeated prefs keep their order. "Name=a=b" is split at the first equals sign only, so the
  // rest stays in the value.
  EXPECT_EQ(o.prefs[1].key, "Name");
  EXPECT_EQ(o.prefs[1].text, "a=b");
  EXPECT_FLOAT_EQ(o.autoplay_skill, 0.25f);
  EXPECT_EQ(o.games, 5);
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(ParseCommandLine({"--autoplay"}).options.games, 1) << "one game by default";
}

TEST(CommandLine, RefusesBadFlagsAndValues) {
  // Covers unknown flags, missing values, values of the wrong form or out of range, and flags that
  // need another one. Some sit just past a limit: 0.00009 is below the smallest step of 0.0001,
  // and 2147483648 is one more than a 32-bit integer holds.
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"},
      {"--seed"},
      {"--seed", "-3"},
      {"--screen", "big"},
      {"--screen", "0x5"},
      {"--start-time", "soon"},
      {"--autoplay-skill", "2"},
      {"--pref", "=1"},
      {"--screenshot", "a.png"},
      {"--at", "x"},
      {"--duration", "0"},
      {"--frame-step", "1"},
      {"--headless", "--screenshot", "a.png", "--at", "1"},
      {"--frame-step", "0.00009"},
      {"--pref", "Cash=2147483648"},
      {"--pref", "Cash=-2147483649"},
      {"--simulate-wheel"},
      {"--simulate-wheel", "0"},
      {"--simulate-wheel", "ten"},
      {"--simulate-wheel", "100000001"},
      {"--autoplay", "--games", "0"},
      {"--autoplay", "--games", "two"},
      {"--autoplay", "--games"},
      {"--games", "3"},
  };
  for (const auto& args : bad) {
    const auto r = ParseCommandLine(args);
    // Only the first argument is printed on failure, so rows that start with the same flag look
    // alike in the output.
    EXPECT_FALSE(r.ok()) << args[0];
  }
  EXPECT_EQ(ParseCommandLine({"--fly"}).error, "unknown option '--fly' (see --help)");
  EXPECT_EQ(ParseCommandLine({"--games", "3"}).error,
            "--games counts the games of the built-in player; it needs --autoplay");
  EXPECT_EQ(ParseCommandLine({"--frame-step", "1e-9"}).error,
            "--frame-step: '1e-9' is not a step from 0.0001 to 0.25 s");
  // A whole number that is too large is an error, not a text value, and the message repeats the
  // key and value as given.
  EXPECT_EQ(
      ParseCommandLine({"--pref", "Cash=99999999999"}).error,
      "--pref: Cash=99999999999: the number does not fit 32 bits (-2147483648 to 2147483647)");
}

TEST(CommandLine, AdFillTakesTwoRatesFromZeroToOne) {
  const auto r = ParseCommandLine({"--ad-fill", "1,0.25", "--reminders"});
  ASSERT_TRUE(r.ok()) << r.error;
  // The first rate is the primary one and the second the secondary one; swapping them would fail
  // here.
  EXPECT_FLOAT_EQ(*r.options.primary_ad_fill, 1.0f);
  EXPECT_FLOAT_EQ(*r.options.secondary_ad_fill, 0.25f);
  EXPECT_TRUE(r.options.reminders);
  // Without the flag the optional stays empty, which keeps "not given" distinct from a rate of 0.
  EXPECT_FALSE(ParseCommandLine({}).options.primary_ad_fill) << "the defaults unless given";
  // Wrong counts, an empty half, rates outside 0 to 1, letters and "nan" all give the same
  // message. NaN deserves its own case because every ordered comparison with it is false, so a
  // check for "below 0 or above 1" would let it through.
  for (const char* bad : {"1", "1,", ",1", "1.5,0", "0,-0.1", "a,b", "0,1,1", "nan,0"}) {
    EXPECT_EQ(ParseCommandLine({"--ad-fill", bad}).error,
              "--ad-fill takes PRIMARY,SECONDARY, two fill rates from 0 to 1 (e.g. 1,0.5)")
        << bad;
  }
}

// The steps at the ends of the range are steps the clock takes.
TEST(CommandLine, TakesFrameStepsAtTheEndsOfTheRange) {
  // Both limits are inclusive. 0.0001 has no exact binary form, so comparing it with a limit held
  // in another precision could wrongly refuse it.
  for (const char* step : {"0.0001", "0.25"}) {
    const auto r = ParseCommandLine({"--frame-step", step});
    EXPECT_TRUE(r.ok()) << step << ": " << r.error;
  }
}

// Digits make a 32-bit integer; anything else, numbers with other marks included, stays text.
TEST(CommandLine, PrefsAreNumbersOnlyWhenTheyAreWholeNumbers) {
  struct Case {
    const char* arg;
    // Empty when the value is expected to stay text.
    std::optional<int32_t> number;
  };
  // The first two values are the limits of the 32-bit range. "007" becomes 7, and an empty value
  // is allowed, although an empty key is refused in the test of bad flags.
  const Case cases[] = {
      {"K=2147483647", 2147483647}, {"K=-2147483648", -2147483648}, {"K=007", 7},
      {"K=", std::nullopt},         {"K=-", std::nullopt},          {"K=+5", std::nullopt},
      {"K=1.5", std::nullopt},      {"K=12ab", std::nullopt},       {"K=[0,3]", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto r = ParseCommandLine({"--pref", c.arg});
    ASSERT_TRUE(r.ok()) << c.arg << ": " << r.error;
    ASSERT_EQ(r.options.prefs.size(), 1u);
    EXPECT_EQ(r.options.prefs[0].number, c.number) << c.arg;
    // The text is kept exactly as typed even when a number was read, so "007" is not shortened to
    // "7".
    EXPECT_EQ("K=" + r.options.prefs[0].text, c.arg);
  }
}

}  // namespace
}  // namespace lb::app
