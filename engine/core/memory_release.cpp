/*
 * Wraps glibc's heap controls and Linux's madvise, with empty bodies on other platforms.
 * ReleaseMappedCode reads the process's smaps text, ReleasableCodeMappings picks ranges from it,
 * and each picked range is handed to madvise. The parser touches no system state, so it can be run
 * on any text.
 */
#include "engine/core/memory_release.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lb {
namespace {

// A mapping's header line: "begin-end perms offset dev inode [path]".
struct MappingHeader {
  MappedRange range;
  // Points into the smaps text, which must outlive this header.
  std::string_view perms;
  bool from_file = false;  // a nonzero inode and a path
};

// Each next_field call eats one column from `line`, so the calls must stay in column order.
// "1000-3000 r-xp 0 08:01 42 /lib/a.so" gives the range 0x1000 to 0x3000 with from_file true.
std::optional<MappingHeader> ParseHeader(std::string_view line) {
  const auto next_field = [&line]() -> std::string_view {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    line.remove_prefix(start);
    const size_t end = std::min(line.find(' '), line.size());
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
  };
  const std::string_view range = next_field();
  const size_t dash = range.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  MappingHeader h;
  const auto hex = [](std::string_view text, uintptr_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return error == std::errc() && end == text.data() + text.size();
  };
  if (!hex(range.substr(0, dash), h.range.begin) || !hex(range.substr(dash + 1), h.range.end))
    return std::nullopt;
  h.perms = next_field();
  // The caller indexes perms[1] and perms[3], so a shorter field must fail here.
  if (h.perms.size() != 4) return std::nullopt;
  next_field();  // offset
  next_field();  // device
  const std::string_view inode = next_field();
  const std::string_view path = next_field();
  h.from_file = !inode.empty() && inode != "0" && path.starts_with('/');
  return h;
}

}  // namespace

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::vector<MappedRange> ReleasableCodeMappings(std::string_view smaps) {
  std::vector<MappedRange> out;
  std::optional<MappingHeader> current;
  while (!smaps.empty()) {
    const size_t end = std::min(smaps.find('\n'), smaps.size());
    const std::string_view line = smaps.substr(0, end);
    smaps.remove_prefix(std::min(end + 1, smaps.size()));
    // Field lines start with a capitalised name and a colon; anything else starts a mapping.
    const size_t colon = line.find(':');
    const size_t space = line.find(' ');
    // A header has a colon too, in its device column ("08:01"), but only after a space; a field
    // name has its colon before the first space.
    if (colon != std::string_view::npos && colon < space) {
      if (!current || !line.starts_with("Anonymous:")) continue;
      const std::string_view rest = line.substr(colon + 1);
      const size_t digits = rest.find_first_not_of(' ');
      // Only a count of exactly zero passes: "0 kB" does, "20 kB" does not.
      const bool none = digits != std::string_view::npos && rest.substr(digits).starts_with("0 ");
      const bool releasable = current->from_file && current->perms[1] == '-' &&
                              current->perms[3] == 'p' && current->range.end > current->range.begin;
      if (none && releasable) out.push_back(current->range);
      current.reset();  // one verdict a mapping
      continue;
    }
    current = ParseHeader(line);
  }
  return out;
}

void ReleaseMappedCode() {
#if defined(__linux__)
  std::ifstream file("/proc/self/smaps");
  if (!file) return;
  std::ostringstream text;
  text << file.rdbuf();
  // MADV_DONTNEED drops pages without saving them. File pages can be read in again, but privately
  // changed ones would lose their changes, hence the filter.
  for (const MappedRange& r : ReleasableCodeMappings(text.str()))
    madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED);
#endif
}

void ReturnLargeBlocksOnFree() {
#if defined(__GLIBC__)
  // Setting the threshold by hand also switches off glibc's automatic raising of it.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace lb
