// Scripted input: a text file of timed commands that drives a run as a person would.
//
//   at 0.5 down 540 600      # pointer down at screen pixel (x, y), origin bottom-left
//   at 0.6 move 540 500      # pointer moves while held
//   at 0.7 up                # pointer released
//   at 1.0 back              # the device back key
//   at 2.0 click Home/Play   # press and release at the centre of the widget at this object path
//   at 2.5 text Bowler42     # type text into the focused input field
//   at 2.6 key return        # a key: return, backspace or escape
//   at 3.0 widgets           # trace every widget that takes a press now (path, text, centre)
//   at 5.0 pause             # the app goes to the background; frames stop, the clock runs
//   at 65.0 resume           # the app returns
//   at 300 quit
//
// Times are seconds of session time since launch and never go backwards; '#' starts a comment.
// A bad script is refused as a whole before anything runs, with the line and the problem.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace lb {

enum class ScriptOp {
  kDown,
  kMove,
  kRelease,
  kBack,
  kClick,
  kText,
  kKey,
  kPause,
  kResume,
  kQuit,
  kWidgets
};

struct ScriptCommand {
  double time = 0.0;
  ScriptOp op = ScriptOp::kQuit;
  Vec2 position{0.0f};   // down, move
  std::string argument;  // click path, text, key name
  int line = 0;
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // empty on success: "LINE: message"
  bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(std::string_view text);
// Reads and parses a file; a read failure is reported in `error` as well.
ScriptParseResult LoadScript(const std::string& path);

std::string_view ScriptOpName(ScriptOp op);

}  // namespace lb
