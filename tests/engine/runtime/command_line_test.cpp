/*
 * Checks ParseCommandLine from both sides: one long argument list that must fill the options, and
 * a table of short lists that must each be refused. The result carries ok(), an error text and the
 * options, and the options are read only once ok() holds.
 */
#include <gtest/gtest.h>

#include "engine/runtime/command_line.h"

namespace lb {
namespace {

TEST(CommandLine, ReadsTheAutomationFlags) {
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
                                   "--offline"});
  ASSERT_TRUE(r.ok()) << r.error;
  const CommandLine& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.screen_width, 720);
  EXPECT_EQ(o.screen_height, 1280);
  EXPECT_EQ(o.trace_path, "-");
  EXPECT_EQ(o.start_time->ToString(), "2026-12-22T23:59:00");
  // Repeated --pref flags add up in the order given. The size check has to stop the test, since
  // prefs[1] is read next. That pair is split at its first equals sign, so Name=a=b keeps a=b as
  // the value.
  ASSERT_EQ(o.prefs.size(), 2u);
  EXPECT_EQ(o.prefs[1].first, "Name");
  EXPECT_EQ(o.prefs[1].second, "a=b");
  EXPECT_FLOAT_EQ(o.autoplay_skill, 0.25f);
  EXPECT_TRUE(o.offline);
}

TEST(CommandLine, RefusesBadFlagsAndValues) {
  // Each list must fail by itself: --seed first lacks a value and then has a negative one, 0x5 has
  // the shape of 720x1280 but a zero width, and =1 has no name before the equals sign.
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
  };
  for (const auto& args : bad) {
    const auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.ok()) << args[0];
  }
  EXPECT_EQ(ParseCommandLine({"--fly"}).error, "unknown option '--fly' (see --help)");
}

}  // namespace
}  // namespace lb
