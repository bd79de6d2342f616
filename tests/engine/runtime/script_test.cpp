/*
 * Checks how script text becomes a list of timed commands, and how a bad script is reported.
 * ParseScript takes the text itself and LoadScript takes a path; both report errors as a line
 * number, a colon and a reason. One good script covers the commands and their arguments, and
 * tables of bad ones pin the exact messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/runtime/script.h"

namespace lb {
namespace {

TEST(Script, ParsesEveryCommand) {
  const auto r = ParseScript(
      "# a comment line\n"
      "at 0.5 down 540 600      # press\n"
      "at 0.6 move 540 500\n"
      "\n"
      "at 0.7 up\n"
      "at 1.0 back\n"
      "at 2.0 click Home/Play\n"
      "at 2.5 text Bowler 42\n"
      "at 2.6 key return\n"
      "at 5 pause\n"
      "at 65.0 resume\n"
      "at 300 quit");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 10u);
  EXPECT_EQ(r.commands[0].op, ScriptOp::kDown);
  EXPECT_EQ(r.commands[0].position, Vec2(540, 600));
  EXPECT_EQ(r.commands[0].line, 2);
  EXPECT_EQ(r.commands[4].argument, "Home/Play");
  EXPECT_EQ(r.commands[5].argument, "Bowler 42");
  EXPECT_EQ(r.commands[9].op, ScriptOp::kQuit);
  EXPECT_DOUBLE_EQ(r.commands[9].time, 300.0);
}

TEST(Script, RefusesBadScriptsNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The nan case needs its own refusal: NaN compares false with every number, so neither a check
  // for negative times nor one for times going backwards would catch it.
  const Case cases[] = {
      {"at 1 jump", "1: unknown command 'jump'"},
      {"at 1 up\nat x up", "2: bad number 'x' for the time"},
      {"at 2 up\nat 1 up", "2: times go backwards (1 after 2)"},
      {"at 1 down 5", "1: 'down' takes two numbers: x y"},
      {"at 1 down 5 y", "1: bad number 'y'"},
      {"at 1 up now", "1: 'up' takes no arguments"},
      {"down 1 2", "1: expected 'at SECONDS COMMAND ...'"},
      {"at -1 up", "1: the time must not be negative"},
      {"at 1 key space", "1: 'key' takes one of: return, backspace, escape"},
      {"at 1 click", "1: 'click' takes one object path, e.g. Home/Play"},
      {"at nan up", "1: bad number 'nan' for the time"},
  };
  for (const Case& c : cases) {
    const auto r = ParseScript(c.text);
    EXPECT_EQ(r.error, c.error) << c.text;
    // An error leaves no commands at all, even when the lines before it were good, as in the
    // second case.
    EXPECT_TRUE(r.commands.empty());
  }
}

// A NUL byte would cut the message short wherever it is printed, so it is named, not quoted.
TEST(Script, NamesANulByteByItsColumn) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the bytes after the NUL, where a plain C string would end. Columns count
  // from 1, so in "at 2 ju" the u is column 7 and the NUL column 8.
  EXPECT_EQ(ParseScript("at 1 up\n\nat 2 ju\0mp\n"sv).error, "3: a NUL byte at column 8");
  EXPECT_EQ(ParseScript("at 1 text a\0b"sv).error, "1: a NUL byte at column 12");
  EXPECT_EQ(ParseScript("at 1 up # note\0"sv).error, "1: a NUL byte at column 15");
}

TEST(Script, AFolderOrAMissingFileIsNotAScript) {
  EXPECT_EQ(LoadScript(std::filesystem::temp_directory_path().string()).error,
            "0: is a folder, not a script file");
  EXPECT_EQ(LoadScript("/nonexistent/script.txt").error, "0: cannot read the file");
}

}  // namespace
}  // namespace lb
