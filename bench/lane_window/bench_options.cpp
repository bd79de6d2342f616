/*
 * Reads the arguments in one left-to-right pass that stops at the first error. Flags that stand
 * alone are handled first, then unknown flags and missing values are refused, and only then does
 * the branch for the flag check its value and store it. The number helpers just report success or
 * failure, and the parser words the message. Options read before an error stay in the result, so a
 * caller has to check ok() before using them.
 */
#include "bench/lane_window/bench_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/render/gl_renderer.h"

namespace lb::bench {
namespace {

constexpr int kMaxFrames = 1000000;
constexpr int kMaxSide = 8192;

// Writes `out` only on success, so a refused number leaves the caller's value as it was.
bool ParseInt(const std::string& text, int min, int max, int* out) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The end check refuses trailing text: "60fps" parses as 60 but stops at the 'f'. A number too
  // large for int comes back as an error in `ec`.
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  *out = value;
  return true;
}

bool ParseFloat(const std::string& text, float* out) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars accepts "inf" and "nan". A NaN has to be stopped here because it compares false
  // with both limits in the caller's range check and would pass it.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

// "720x1280" into width and height.
bool ParseSize(const std::string& text, int* width, int* height) {
  // Splits at the first 'x', so "720x1280x2" leaves "1280x2" for the height, which ParseInt
  // refuses, and "x1280" fails on its empty width.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x), 1, kMaxSide, width) &&
         ParseInt(text.substr(x + 1), 1, kMaxSide, height);
}

}  // namespace

std::string LaneWindowUsage() {
  return "usage: lane_window_bench [options]\n"
         "  --scene practice|match|home  the lane scene to play, or the home screen (default "
         "practice)\n"
         "  --frames N              frames measured (default 1200 = 20 game seconds)\n"
         "  --warmup N              frames run before measuring (default 10)\n"
         "  --scale S|dynamic       the 3D view's render scale, 0.25 to 1, or following each "
         "frame's\n"
         "                          work as the program does (default: the renderer's, fixed)\n"
         "  --size WxH              window size in pixels (default 720x1280)\n"
         "  --screenshot FILE       save the last measured frame as PNG\n"
         "  --timeline              also print the mean frame time of each game second\n";
}

LaneWindowOptionsResult ParseLaneWindowOptions(const std::vector<std::string>& args) {
  LaneWindowOptionsResult result;
  LaneWindowOptions& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a bad option later in the line still gives an error.
      o.help = true;
      continue;
    }
    if (flag == "--timeline") {
      o.timeline = true;
      continue;
    }
    // The last branch below relies on this list: whatever is not matched there can only be
    // --screenshot.
    if (flag != "--scene" && flag != "--frames" && flag != "--warmup" && flag != "--scale" &&
        flag != "--size" && flag != "--screenshot") {
      result.error = "unknown option '" + flag + "'";
      return result;
    }
    if (i + 1 >= args.size()) {
      result.error = flag + " needs a value";
      return result;
    }
    // Steps past the value, so the loop's own increment lands on the next flag.
    const std::string& value = args[++i];
    if (flag == "--scene") {
      if (value != "practice" && value != "match" && value != "home") {
        result.error = "--scene must be practice, match or home, not '" + value + "'";
        return result;
      }
      o.scene = value;
    } else if (flag == "--frames") {
      if (!ParseInt(value, 1, kMaxFrames, &o.frames)) {
        result.error = "--frames must be a whole number from 1 to " + std::to_string(kMaxFrames);
        return result;
      }
    } else if (flag == "--warmup") {
      if (!ParseInt(value, 0, kMaxFrames, &o.warmup_frames)) {
        result.error = "--warmup must be a whole number from 0 to " + std::to_string(kMaxFrames);
        return result;
      }
    } else if (flag == "--scale") {
      if (value == "dynamic") {
        o.dynamic_scale = true;
        // Each form of --scale undoes the other, so the last one given wins and a fixed scale is
        // never set together with the dynamic one.
        o.render_scale.reset();
        continue;
      }
      float scale = 0.0f;
      constexpr float kMin = render::GlRendererOptions::kMinRenderScale;
      if (!ParseFloat(value, &scale) || scale < kMin || scale > 1.0f) {
        char range[64];
        std::snprintf(range, sizeof(range), "from %.2f to 1", static_cast<double>(kMin));
        result.error =
            std::string("--scale must be a number ") + range + " or dynamic, not '" + value + "'";
        return result;
      }
      o.render_scale = scale;
      o.dynamic_scale = false;
    } else if (flag == "--size") {
      if (!ParseSize(value, &o.width, &o.height)) {
        result.error = "--size must be WxH with sides from 1 to " + std::to_string(kMaxSide) +
                       ", not '" + value + "'";
        return result;
      }
    } else {
      // An empty path means no screenshot in the options, so accepting one here would silently
      // drop the request.
      if (value.empty()) {
        result.error = "--screenshot needs a file name";
        return result;
      }
      o.screenshot_path = value;
    }
  }
  return result;
}

}  // namespace lb::bench
