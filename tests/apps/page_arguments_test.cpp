// The browser build's options from the page's address: the same options as the command line,
// decoded, with what a page cannot have refused by name.
#include <gtest/gtest.h>

#include "apps/lane-blitz/command_line.h"
#include "apps/lane-blitz/page_arguments.h"

namespace lb::app {
namespace {

using Args = std::vector<std::string>;

// Each row pairs a query with the exact argument list it must give, in query order. An option with
// a value becomes two arguments, a switch that is bare or set to 1 or true becomes one, and a
// switch set to 0 or false disappears, as do empty pieces between ampersands.
TEST(PageArguments, TheAddressReadsAsTheCommandLine) {
  const struct {
    const char* query;
    Args args;
  } cases[] = {
      {"", {}},
      {"scene=GamePlayMO&autoplay=1&seed=3&trace=1",
       {"--scene", "GamePlayMO", "--autoplay", "--seed", "3", "--trace", "-"}},
      {"headless&offline=true&autoplay=0&trace=false", {"--headless", "--offline"}},
      {"pref=PlayerName%3DAce+Bowler&pref=Cash=5&&",
       {"--pref", "PlayerName=Ace Bowler", "--pref", "Cash=5"}},
      {"screenshot=lane.png&at=3", {"--screenshot", "/screenshots/lane.png", "--at", "3"}},
      {"frame-step=0.02&duration=20&start-time=2026-12-24T08%3A00%3A00",
       {"--frame-step", "0.02", "--duration", "20", "--start-time", "2026-12-24T08:00:00"}},
      {"version", {"--version"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const PageArguments page = ArgumentsFromQuery(c.query);
    ASSERT_TRUE(page.ok()) << page.error;
    EXPECT_EQ(page.args, c.args);
    // No row has a script option, so the optional script text must stay unset rather than be an
    // empty string.
    EXPECT_FALSE(page.script_text);
  }
  // What the page asks for, the command line takes.
  const CommandLineResult parsed =
      ParseCommandLine(ArgumentsFromQuery("scene=GamePlayMO&autoplay=1&seed=3&trace=1").args);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.scene, "GamePlayMO");
  // The page's trace=1 was turned into "--trace -", and the dash must come through the parser as
  // the path.
  EXPECT_EQ(parsed.options.trace_path, "-");
}

// The script travels apart from the arguments: its plus signs and %0A decode to spaces and
// newlines in script_text, and only the seed is left in args.
TEST(PageArguments, AScriptIsGivenByItsText) {
  const PageArguments page = ArgumentsFromQuery("script=at+1+back%0Aat+2+quit%0A&seed=2");
  ASSERT_TRUE(page.ok()) << page.error;
  EXPECT_EQ(page.script_text, "at 1 back\nat 2 quit\n");
  EXPECT_EQ(page.args, (Args{"--seed", "2"}));
}

TEST(PageArguments, WhatAPageCannotHaveIsRefusedByName) {
  const struct {
    const char* query;
    const char* message;
  } cases[] = {
      {"speed=3", "unknown page option 'speed'"},
      {"data-dir=/tmp", "'data-dir' is not available in the browser"},
      {"export-sounds=/tmp/s", "'export-sounds' is not available in the browser"},
      {"autoplay=yes", "autoplay=yes: use autoplay=1 or autoplay=0"},
      {"trace=out.txt", "trace=out.txt: use trace=1 or trace=0"},
      {"screenshot=../../etc/x.png", "screenshot=../../etc/x.png: a plain file name is needed"},
      {"screenshot=.hidden.png", "a plain file name is needed"},
      {"screenshot=", "a plain file name is needed"},
      {"seed=%4", "'seed=%4': a bad %-escape"},
      {"seed=%zz", "a bad %-escape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const PageArguments page = ArgumentsFromQuery(c.query);
    EXPECT_FALSE(page.ok());
    // A substring match, so a row may quote just the telling part of its message.
    EXPECT_NE(page.error.find(c.message), std::string::npos) << page.error;
    // A refused query hands back no arguments at all, so a caller cannot start with half of them.
    EXPECT_TRUE(page.args.empty());
  }
}

// Every option of the command line is either a page option or refused by name, never unknown.
TEST(PageArguments, EveryOptionOfTheCommandLineIsKnownToThePage) {
  const std::string help = CommandLineHelp();
  int options = 0;
  for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    const size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
    // The name runs from after the dashes to the first character that is neither a lower-case
    // letter nor a hyphen: for "--seed N" at 0, end is 6 and the length 6 - 0 - 2 = 4. With no
    // such character, substr stops at the end of the help.
    const std::string name = help.substr(at + 2, end - at - 2);
    SCOPED_TRACE(name);
    ++options;
    const PageArguments page = ArgumentsFromQuery(name + "=1");
    // Other errors are accepted here, since 1 is not a fitting value for every option and some are
    // refused by name.
    EXPECT_EQ(page.error.find("unknown page option"), std::string::npos) << page.error;
  }
  // Guards against a scan that finds next to nothing and so passes without checking; an option
  // mentioned twice counts twice.
  EXPECT_GT(options, 20);
}

}  // namespace
}  // namespace lb::app
