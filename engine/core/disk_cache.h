// DiskCache: what is slow to make (painted pictures, synthesised sounds) kept on disk between runs,
// so that a later launch loads it instead of making it again.
//
// Rules:
// - Off until Open() names a folder (the program opens $XDG_CACHE_HOME/lane-blitz); while off,
//   every Load misses and Store does nothing, so tests and tools make everything afresh.
// - An entry is one file named after its key, holding the key, the content version it was made
//   for, its payload's size and a checksum of the payload. A missing file, another version, another
//   key, a size that does not match or a checksum that does not are all misses: the caller makes
//   the thing again and stores it anew, over the old file. Nothing read is trusted before it checks
//   out.
// - Keys are short names of letters, digits, '-', '_' and '.' ("ball-cover-7-128"); any other key
//   is refused (a miss, and not stored), so a key can never name a path outside the folder.
// - Stores are atomic: written to a temporary file in the folder and renamed over the entry, so a
//   crash, a full disk or a second copy of the game running never leaves half an entry behind. A
//   store that fails is logged once and the game goes on without it.
// - Thread-safe: painters and synthesisers on any thread load and store at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

class DiskCache {
 public:
  // Uses `folder` (made when missing) for entries of `content_version` from now on. False, with a
  // logged warning, when the folder cannot be made; the cache then stays off.
  static bool Open(const std::filesystem::path& folder, std::string_view content_version);
  // Turns the cache off again (tests).
  static void Close();
  static bool IsOpen();

  // The payload stored under `key` for the open version, or nothing (a miss).
  static std::optional<std::vector<uint8_t>> Load(std::string_view key);
  // Stores `payload` under `key` (replacing what was there). Nothing happens while the cache is
  // off.
  static void Store(std::string_view key, std::span<const uint8_t> payload);

  // Whether `key` is one the cache accepts.
  static bool IsValidKey(std::string_view key);

  // The folder the game keeps its cache in: $XDG_CACHE_HOME/lane-blitz, else ~/.cache/lane-blitz;
  // empty when neither variable is set.
  static std::filesystem::path DefaultFolder();
};

}  // namespace lb
