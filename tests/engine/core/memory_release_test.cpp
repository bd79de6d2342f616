/*
 * Checks which parts of a process's memory map may be handed back to the kernel, first on made-up
 * text and then on the running test itself. Mapping builds entries in the form of Linux's smaps,
 * and ReleasableCodeMappings turns such text into address ranges. ReleaseMappedCode then acts on
 * the real process, after which code, constant data and heap must read as before.
 */
#include "engine/core/memory_release.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace lb {
namespace {

// One mapping of a memory map: its header line and the fields the release reads.
std::string Mapping(const std::string& header, int anonymous_kb) {
  return header + "\nSize:                 64 kB\nRss:                  12 kB\nAnonymous:        " +
         std::to_string(anonymous_kb) + " kB\nVmFlags: rd mr mw me\n";
}

// The released rows are private, not writable, backed by a named file and without anonymous pages.
// Having no access rights at all does not rule a mapping out, nor does a path with a space in it.
// A writable mapping is kept even with a count of 0.
TEST(ReleasableCodeMappingsTest, OnlyCleanReadOnlyPrivateFileMappingsAreHandedBack) {
  const struct {
    const char* header;
    int anonymous_kb;
    bool released;
  } cases[] = {
      {"7f0000000000-7f0000010000 r-xp 00001000 fd:01 4242 /usr/lib/libcode.so", 0, true},
      {"7f0000010000-7f0000020000 r--p 00000000 fd:01 4242 /usr/lib/libcode.so", 0, true},
      // Relocated read-only data: its pages are the process's own copies, not the file's.
      {"7f0000020000-7f0000030000 r--p 00020000 fd:01 4242 /usr/lib/libcode.so", 8, false},
      {"7f0000030000-7f0000040000 rw-p 00030000 fd:01 4242 /usr/lib/libcode.so", 0, false},
      {"7f0000040000-7f0000050000 r--s 00000000 fd:01 77 /tmp/shared.db", 0, false},
      {"7f0000050000-7f0000060000 r-xp 00000000 00:00 0 ", 0, false},  // compiled shaders
      {"7f0000060000-7f0000070000 r--p 00000000 00:00 0 [vvar]", 0, false},
      {"7f0000070000-7f0000080000 ---p 00000000 fd:01 4242 /usr/lib/libcode.so", 0, true},
      {"7f0000080000-7f0000090000 r-xp 00000000 fd:01 99 /opt/game/lane blitz (deleted)", 0, true},
  };
  std::string smaps;
  std::vector<MappedRange> expected;
  for (const auto& c : cases) {
    smaps += Mapping(c.header, c.anonymous_kb);
    if (c.released) {
      MappedRange r;
      // Parsing stops at the first character that is not a hex digit: the hyphen for the begin,
      // the space for the end. The first row gives a range of 0x10000 bytes, the 64 kB of its Size
      // line.
      r.begin = std::strtoull(c.header, nullptr, 16);
      r.end = std::strtoull(std::strchr(c.header, '-') + 1, nullptr, 16);
      expected.push_back(r);
    }
  }
  EXPECT_EQ(ReleasableCodeMappings(smaps), expected);
}

// The first mapping has no count before the next header starts, and the second has letters in its
// end address that are not hex. The zero counts that follow must not be credited to the first
// mapping.
TEST(ReleasableCodeMappingsTest, AMappingWithoutItsAnonymousCountOrAMangledHeaderIsKept) {
  const std::string smaps =
      "7f0000000000-7f0000010000 r-xp 00001000 fd:01 4242 /usr/lib/libcode.so\n"
      "Rss:                  12 kB\n"
      "7f0000010000-7f000001zzzz r-xp 00001000 fd:01 4242 /usr/lib/libcode.so\n"
      "Anonymous:             0 kB\n"
      "garbage\n"
      "Anonymous:             0 kB\n";
  EXPECT_TRUE(ReleasableCodeMappings(smaps).empty());
  EXPECT_TRUE(ReleasableCodeMappings("").empty());
}

int CodeAfterRelease(int x) {
  return x * 3 + 1;
}

const char kReadOnlyText[] = "pages of read-only data mapped from the program's file";

TEST(ReleaseMappedCodeTest, CodeAndDataStillWorkAfterTheirPagesAreHandedBack) {
  // Long enough that common string implementations store it on the heap and not inside the object.
  std::string heap = "a string on the heap, which is never touched";
  ReleaseMappedCode();
  EXPECT_EQ(CodeAfterRelease(4), 13);
  EXPECT_STREQ(kReadOnlyText, "pages of read-only data mapped from the program's file");
  EXPECT_EQ(heap, "a string on the heap, which is never touched");
  ReleaseMappedCode();  // twice is as safe as once
  EXPECT_EQ(std::to_string(CodeAfterRelease(5)), "16");
}

}  // namespace
}  // namespace lb
