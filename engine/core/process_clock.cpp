#include "engine/core/process_clock.h"

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace lb {

double MillisecondsSinceProcessStart() {
#ifdef __EMSCRIPTEN__
  // In the browser the process is the page: the time since its navigation started.
  return emscripten_get_now();
#endif
  std::ifstream stat("/proc/self/stat");
  std::string text;
  if (!std::getline(stat, text)) return -1.0;
  // The command name (field 2) is in parentheses and may hold spaces: fields are counted after it.
  const size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 > text.size()) return -1.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  int index = 3;  // the state, the first field after the name
  while (index <= 22 && fields >> field) ++index;
  if (index != 23) return -1.0;  // field 22: the start time, in clock ticks since boot
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  double start_ticks = 0.0;
  try {
    start_ticks = std::stod(field);
  } catch (...) {
    return -1.0;
  }
  if (ticks_per_second <= 0) return -1.0;
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
  const double now_ms =
      static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  return now_ms - start_ticks * 1000.0 / static_cast<double>(ticks_per_second);
}

}  // namespace lb
