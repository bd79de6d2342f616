/*
 * Turns script text into a list of timed commands, or into one error that names the line.
 * LoadScript reads the whole file and hands it to ParseScript, which walks it line by line: it
 * cuts off the comment, splits the rest into tokens, checks the time, looks the command up in a
 * table and then checks that command's arguments. The first problem ends the parse and drops the
 * commands gathered so far.
 */
#include "engine/runtime/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/parse_number.h"

namespace lb {
namespace {

// The tokens are views into `line`, not copies, so they live only as long as its text; the `text`
// command also relies on this to find its place in the line. Counting '\r' as a blank lets files
// with CRLF line ends parse the same.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) tokens.push_back(line.substr(i, j - i));
    i = j;
  }
  return tokens;
}

std::optional<double> ParseFiniteNumber(std::string_view token) {
  double value = 0.0;
  // A NaN has to be stopped here: it compares false with everything, so it would pass both the
  // negative and the backwards check on times.
  if (!ParseNumber(token, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

struct OpInfo {
  std::string_view name;
  ScriptOp op;
};
// Serves both directions, word to op in ParseScript and op to word in ScriptOpName, so a new op
// needs an entry here.
constexpr OpInfo kOps[] = {
    {"down", ScriptOp::kDown}, {"move", ScriptOp::kMove},      {"up", ScriptOp::kRelease},
    {"back", ScriptOp::kBack}, {"click", ScriptOp::kClick},    {"text", ScriptOp::kText},
    {"key", ScriptOp::kKey},   {"pause", ScriptOp::kPause},    {"resume", ScriptOp::kResume},
    {"quit", ScriptOp::kQuit}, {"widgets", ScriptOp::kWidgets}};

}  // namespace

std::string_view ScriptOpName(ScriptOp op) {
  for (const OpInfo& info : kOps) {
    if (info.op == op) return info.name;
  }
  return "?";
}

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  double last_time = 0.0;
  int line_number = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& message) {
    // A failed result carries no commands, so a caller cannot run the first half of a bad script.
    result.commands.clear();
    result.error = std::to_string(line_number) + ": " + message;
    return result;
  };
  // `<=` lets an empty text, or the empty piece after a final newline, pass through once as a
  // blank line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    // Named by its place: quoted, it would cut the message short wherever the message is printed.
    if (const size_t nul = line.find('\0'); nul != std::string_view::npos) {
      // Columns count bytes from 1. The check comes before the comment is cut off, so a NUL inside
      // a comment is refused too.
      return fail("a NUL byte at column " + std::to_string(nul + 1));
    }
    // The free-text argument of `text` may not contain '#'; a comment starts there.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    const std::vector<std::string_view> tokens = Split(line);
    if (tokens.empty()) {
      if (end == text.size()) break;
      continue;
    }
    if (tokens[0] != "at" || tokens.size() < 3) return fail("expected 'at SECONDS COMMAND ...'");
    const std::optional<double> time = ParseFiniteNumber(tokens[1]);
    if (!time) return fail("bad number '" + std::string(tokens[1]) + "' for the time");
    if (*time < 0.0) return fail("the time must not be negative");
    // Equal times are allowed, and such commands keep their order in the file.
    if (*time < last_time) {
      std::ostringstream msg;
      msg << "times go backwards (" << *time << " after " << last_time << ")";
      return fail(msg.str());
    }
    last_time = *time;
    const OpInfo* info = nullptr;
    for (const OpInfo& candidate : kOps) {
      if (candidate.name == tokens[2]) info = &candidate;
    }
    if (info == nullptr) return fail("unknown command '" + std::string(tokens[2]) + "'");
    ScriptCommand cmd;
    cmd.time = *time;
    cmd.op = info->op;
    cmd.line = line_number;
    // Cannot wrap below zero, since fewer than three tokens were refused above.
    const size_t args = tokens.size() - 3;
    switch (info->op) {
      case ScriptOp::kDown:
      case ScriptOp::kMove: {
        if (args != 2) return fail("'" + std::string(info->name) + "' takes two numbers: x y");
        const auto x = ParseFiniteNumber(tokens[3]);
        const auto y = ParseFiniteNumber(tokens[4]);
        if (!x) return fail("bad number '" + std::string(tokens[3]) + "'");
        if (!y) return fail("bad number '" + std::string(tokens[4]) + "'");
        cmd.position = Vec2(static_cast<float>(*x), static_cast<float>(*y));
        break;
      }
      case ScriptOp::kClick:
        if (args != 1) return fail("'click' takes one object path, e.g. Home/Play");
        cmd.argument = std::string(tokens[3]);
        break;
      case ScriptOp::kKey:
        if (args != 1 ||
            (tokens[3] != "return" && tokens[3] != "backspace" && tokens[3] != "escape")) {
          return fail("'key' takes one of: return, backspace, escape");
        }
        cmd.argument = std::string(tokens[3]);
        break;
      case ScriptOp::kText: {
        if (args == 0) return fail("'text' takes the text to type");
        // Everything after the command word, as written.
        const size_t start = static_cast<size_t>(tokens[3].data() - line.data());
        std::string_view rest = line.substr(start);
        while (!rest.empty() &&
               (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
          rest.remove_suffix(1);
        }
        cmd.argument = std::string(rest);
        break;
      }
      default:
        if (args != 0) return fail("'" + std::string(info->name) + "' takes no arguments");
        break;
    }
    result.commands.push_back(std::move(cmd));
    if (end == text.size()) break;
  }
  return result;
}

ScriptParseResult LoadScript(const std::string& path) {
  auto fail = [](std::string error) {
    ScriptParseResult r;
    r.error = std::move(error);
    return r;
  };
  // A folder opens as a stream that reads as empty, which would run as a script with nothing in it.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail("0: is a folder, not a script file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("0: cannot read the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseScript(ss.str());
}

}  // namespace lb
