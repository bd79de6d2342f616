/*
 * Turns the program's arguments into a CommandLine, or into a message for the user when something
 * is refused. ParseCommandLine walks the arguments once from left to right, hands the values of
 * --pref and --ad-fill to small parsers of their own, and stops at the first bad option. Rules
 * that join two options wait until the walk is over, so the options may come in any order. The
 * frame-step bounds in the help and in the error come from one function, so the two texts agree.
 */
#include "apps/lane-blitz/command_line.h"

#include <cmath>
#include <cstdio>

#include "engine/app/runner.h"
#include "engine/core/parse_number.h"

namespace lb::app {
namespace {

// Accepts digits after at most one leading '-'. For "-12" the scan starts at index 1 and passes;
// "", "-", "+5" and "1.5" fail, so a pref with such a value stays text.
bool LooksLikeANumber(const std::string& text) {
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (digits == text.size()) return false;
  return text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The value of --pref KEY=VALUE, or a message for the user.
std::optional<std::string> ParsePref(const std::string& text, PrefSetting& pref) {
  const size_t eq = text.find('=');
  // An empty key ("=5") is refused, but an empty value ("name=") is accepted and stored as empty
  // text.
  if (eq == std::string::npos || eq == 0) return "--pref: '" + text + "' is not KEY=VALUE";
  // The split is at the first '=', so "a=b=c" gives the key "a" and the text "b=c".
  pref.key = text.substr(0, eq);
  pref.text = text.substr(eq + 1);
  if (LooksLikeANumber(pref.text)) {
    int32_t number = 0;
    // Digits beyond the range, such as 2147483648, are an error rather than a fall back to text: a
    // number's size must not change the type it is stored as.
    if (!ParseNumber(pref.text, number)) {
      return "--pref: " + text + ": the number does not fit 32 bits (-2147483648 to 2147483647)";
    }
    pref.number = number;
  }
  return std::nullopt;
}

// "PRIMARY,SECONDARY", each a number from 0 to 1.
bool ParseAdFill(const std::string& text, float& primary, float& secondary) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  double first = 0.0;
  double second = 0.0;
  if (!ParseNumber(text.substr(0, comma), first) || !ParseNumber(text.substr(comma + 1), second))
    return false;
  // Written as "not inside the range" because NaN fails every comparison; a test for "outside the
  // range" would let it through.
  if (!(first >= 0.0 && first <= 1.0 && second >= 0.0 && second <= 1.0)) return false;
  // The outputs are written only after both halves have passed, so a refused value leaves the
  // caller's variables as they were.
  primary = static_cast<float>(first);
  secondary = static_cast<float>(second);
  return true;
}

// The step bounds as the user reads them.
std::string FrameStepRange() {
  char text[64];
  std::snprintf(text, sizeof text, "from %g to %g s", static_cast<double>(kMinFrameStep),
                kMaxFrameStep);
  return text;
}

}  // namespace

std::string CommandLineHelp() {
  // The raw string is broken off in the --frame-step entry to splice in the bounds. Line breaks
  // and spaces inside it are printed as they stand.
  return R"(Usage: lane-blitz [options]
  (no options)            play in a window
  --headless              no window and no audio device; time runs as fast as possible
  --seed N                seed every random draw
  --data-dir DIR          where the settings store lives
  --screen WxH            screen size in pixels (headless default 1080x1920)
  --script FILE           scripted input, one 'at SECONDS COMMAND' a line
  --trace FILE|-          write the JSON-lines event trace
  --autoplay              a built-in player plays the human side
  --autoplay-skill 0..1   from wild to precise (default 0.7)
  --autoplay-mode M       practice, match (when it can pay; practice otherwise) or mixed
                          (either at random; the default)
  --games N               the bot plays N games (default 1); headless, the run ends 2 s
                          after the last one (needs --autoplay)
  --screenshot FILE --at SECONDS
                          save that frame as a PNG and quit
  --start-time YYYY-MM-DDTHH:MM:SS
                          the local date and time at launch
  --scene NAME            start in the named scene
  --pref KEY=VALUE        set a settings key first (digits: a 32-bit integer, else text)
  --offline               report no network (every ad load fails with a network error)
  --ad-fill P,S           the primary and the second ad network's fill rates, 0 to 1 each
  --duration SECONDS      headless: stop after this long (default 600 for each game)
  --frame-step SECONDS    headless: the step of one frame, )" +
         FrameStepRange() + R"( (default 1/60)
  --export-sounds DIR     write every sound as a WAV file and quit
  --reminders             print the stored reminder schedule (of --data-dir) and quit
  --simulate-wheel N      draw N prizes from each daily wheel, print the counts and quit
  --help, --version
)";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  // A reference into the result, so options are stored in place. After an error the result still
  // holds those read before it; callers must check ok() first.
  CommandLine& o = result.options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next argument as the flag's value, whatever it looks like: "--script --headless"
    // names a file called "--headless". Moving i here keeps the loop from reading the value as a
    // flag: with "--seed 5" at index 0, i becomes 1 and the loop goes on at 2.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      // Only noted here. The walk goes on, so a bad option after --help is still an error.
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--offline") {
      o.offline = true;
    } else if (flag == "--reminders") {
      o.reminders = true;
    } else if (flag == "--ad-fill") {
      float primary = 0.0f;
      float secondary = 0.0f;
      if (!value(v) || !ParseAdFill(v, primary, secondary)) {
        return fail("--ad-fill takes PRIMARY,SECONDARY, two fill rates from 0 to 1 (e.g. 1,0.5)");
      }
      // Both rates are set together; GameSession passes them on only when both are present.
      o.primary_ad_fill = primary;
      o.secondary_ad_fill = secondary;
    } else if (flag == "--seed") {
      if (!value(v)) return fail("--seed needs a number");
      if (!ParseNumber(v, o.seed)) return fail("--seed: bad number '" + v + "'");
      o.seed_given = true;
    } else if (flag == "--data-dir") {
      if (!value(o.data_dir) || o.data_dir.empty()) return fail("--data-dir needs a directory");
    } else if (flag == "--screen") {
      if (!value(v)) return fail("--screen needs WIDTHxHEIGHT");
      const size_t x = v.find('x');
      // The lower bound of 16 also keeps 0 free to mean "no size given", which is how OpenDisplay
      // reads it.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.screen_width) ||
          !ParseNumber(v.substr(x + 1), o.screen_height) || o.screen_width < 16 ||
          o.screen_height < 16 || o.screen_width > 16384 || o.screen_height > 16384) {
        return fail("--screen: bad size '" + v + "' (expected e.g. 1080x1920)");
      }
    } else if (flag == "--script") {
      if (!value(o.script_path) || o.script_path.empty()) return fail("--script needs a file");
    } else if (flag == "--trace") {
      if (!value(o.trace_path) || o.trace_path.empty()) return fail("--trace needs a file or -");
    } else if (flag == "--autoplay-skill") {
      if (!value(v)) return fail("--autoplay-skill needs a number from 0 to 1");
      double skill = 0.0;
      if (!ParseNumber(v, skill) || !(skill >= 0.0 && skill <= 1.0)) {
        return fail("--autoplay-skill: '" + v + "' is not a number from 0 to 1");
      }
      o.autoplay_skill = static_cast<float>(skill);
    } else if (flag == "--autoplay-mode") {
      // A wrong word has to be stopped here, because StartFrames treats anything other than
      // "practice" and "match" as mixed.
      if (!value(v) || (v != "practice" && v != "match" && v != "mixed"))
        return fail("--autoplay-mode takes practice, match or mixed");
      o.autoplay_mode = v;
    } else if (flag == "--games") {
      // The count also scales the default run length in StartFrames: 3 games give 3 x 600 = 1800
      // seconds.
      if (!value(v) || !ParseNumber(v, o.games) || o.games < 1)
        return fail("--games needs a whole number of games, 1 or more");
      o.games_given = true;
    } else if (flag == "--screenshot") {
      if (!value(o.screenshot_path) || o.screenshot_path.empty())
        return fail("--screenshot needs a file");
    } else if (flag == "--at") {
      if (!value(v)) return fail("--at needs seconds");
      // Infinity and NaN both pass a plain "< 0.0" test, hence the separate isfinite check.
      if (!ParseNumber(v, o.screenshot_at) || !std::isfinite(o.screenshot_at) ||
          o.screenshot_at < 0.0) {
        return fail("--at: bad number '" + v + "'");
      }
    } else if (flag == "--start-time") {
      if (!value(v)) return fail("--start-time needs YYYY-MM-DDTHH:MM:SS");
      o.start_time = LocalDateTime::Parse(v);
      if (!o.start_time) return fail("--start-time: '" + v + "' is not YYYY-MM-DDTHH:MM:SS");
    } else if (flag == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
    } else if (flag == "--pref") {
      if (!value(v)) return fail("--pref needs KEY=VALUE");
      PrefSetting pref;
      if (const std::optional<std::string> error = ParsePref(v, pref)) return fail(*error);
      // Prefs add up, where most repeated options overwrite the earlier value. ApplyPrefs stores
      // them in this order, so for a repeated key the last one is stored last.
      o.prefs.push_back(std::move(pref));
    } else if (flag == "--export-sounds") {
      if (!value(o.export_sounds_dir) || o.export_sounds_dir.empty())
        return fail("--export-sounds needs a directory");
    } else if (flag == "--simulate-wheel") {
      if (!value(v)) return fail("--simulate-wheel needs a number of spins");
      // Zero is refused because the field uses it for "not asked", and RunOneShotMode would go on
      // to start the game.
      if (!ParseNumber(v, o.simulate_wheel_spins) || o.simulate_wheel_spins < 1 ||
          o.simulate_wheel_spins > kMaxSimulatedSpins) {
        return fail("--simulate-wheel: '" + v + "' is not a number of spins from 1 to " +
                    std::to_string(kMaxSimulatedSpins));
      }
    } else if (flag == "--duration") {
      if (!value(v)) return fail("--duration needs seconds");
      // Zero is refused here too: StartFrames reads it as "use the default length".
      if (!ParseNumber(v, o.duration) || !std::isfinite(o.duration) || o.duration <= 0.0) {
        return fail("--duration: bad number '" + v + "'");
      }
    } else if (flag == "--frame-step") {
      if (!value(v)) return fail("--frame-step needs seconds");
      double step = 0.0;
      // A shorter step would barely move the clock, and the run would never reach its end.
      if (!ParseNumber(v, step) || !(step >= kMinFrameStep && step <= kMaxFrameStep)) {
        return fail("--frame-step: '" + v + "' is not a step " + FrameStepRange());
      }
      o.frame_step = static_cast<float>(step);
    } else {
      return fail("unknown option '" + flag + "' (see --help)");
    }
  }
  // The games field is 1 by default, so only games_given tells an explicit "--games 1" from no
  // option at all.
  if (o.games_given && !o.autoplay) {
    return fail("--games counts the games of the built-in player; it needs --autoplay");
  }
  // The time's default is 0, so this catches a missing --at, and an explicit "--at 0" along with
  // it.
  if (!o.screenshot_path.empty() && o.screenshot_at <= 0.0) {
    return fail("--screenshot needs --at SECONDS");
  }
  if (!o.screenshot_path.empty() && o.headless) {
    return fail("--screenshot needs a window (leave out --headless)");
  }
  return result;
}

}  // namespace lb::app
