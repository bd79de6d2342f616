/*
 * Keeps byte payloads as files, each a header (magic, version, key, size, CRC-32) followed by the
 * payload. Load and Store copy the folder and version out of the mutex-guarded state and do their
 * file work without the lock, so threads do not hold each other up. Load compares the header with
 * what it expects and the payload with its checksum before handing bytes back. Until Open has set
 * a folder, both return at once.
 */
#include "engine/core/disk_cache.h"

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

// Header writes these eight bytes and Reader::Magic compares them, so a change to the header's
// layout needs a new value here for old files to miss.
constexpr char kMagic[8] = {'L', 'B', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr size_t kMaxKeyLength = 120;
// Open cuts the version to this length, so that Load's bounded read accepts whatever Store wrote.
constexpr size_t kMaxVersionLength = 120;

struct State {
  std::mutex mutex;
  fs::path folder;  // empty: off
  std::string version;
  bool store_failure_logged = false;
};

State& Shared() {
  static State state;
  return state;
}

// The folder and version in use, copied out under the lock (empty folder: off).
std::pair<fs::path, std::string> Current() {
  State& s = Shared();
  const std::lock_guard<std::mutex> lock(s.mutex);
  return {s.folder, s.version};
}

// CRC-32 carried from piece to piece, which gives the same value as one pass: 2.5 GiB goes in as
// 1, 1 and 0.5 GiB. An empty payload gives 0.
uint32_t Checksum(std::span<const uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes the length as a uInt; feed large payloads in pieces.
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t piece = std::min<size_t>(bytes.size() - at, 1u << 30);
    crc = crc32(crc, bytes.data() + at, static_cast<uInt>(piece));
    at += piece;
  }
  return static_cast<uint32_t>(crc);
}

// Lowest byte first whatever the machine's own order: 0x0102 is written as 02 01 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads little-endian numbers and strings from a header, failing (not throwing) past its end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool U32(uint32_t* v) {
    // at_ never passes the end of the bytes, so this subtraction cannot wrap around.
    if (bytes_.size() - at_ < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) *v |= static_cast<uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool U64(uint64_t* v) {
    if (bytes_.size() - at_ < 8) return false;
    *v = 0;
    for (int i = 0; i < 8; ++i) *v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 8;
    return true;
  }
  // Reads a 32-bit length, then that many bytes. The length is checked against the limit and
  // against what is left before anything is copied, so a damaged one cannot cause a huge
  // allocation.
  bool Text(size_t max_length, std::string* out) {
    uint32_t length = 0;
    if (!U32(&length) || length > max_length || bytes_.size() - at_ < length) return false;
    out->assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return true;
  }
  bool Magic() {
    if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0)
      return false;
    at_ = sizeof kMagic;
    return true;
  }
  size_t at() const { return at_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// The order here must match the order of Load's reads. A 3-byte version and a 10-byte key give 8 +
// 4 + 3 + 4 + 10 + 8 + 4 = 41 bytes.
std::vector<uint8_t> Header(std::string_view key, std::string_view version,
                            std::span<const uint8_t> payload) {
  std::vector<uint8_t> header(kMagic, kMagic + sizeof kMagic);
  PutU32(header, static_cast<uint32_t>(version.size()));
  header.insert(header.end(), version.begin(), version.end());
  PutU32(header, static_cast<uint32_t>(key.size()));
  header.insert(header.end(), key.begin(), key.end());
  PutU64(header, payload.size());
  PutU32(header, Checksum(payload));
  return header;
}

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A file that shrank after its size was taken reads short and counts as unreadable.
  const bool read =
      bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  if (!read) return std::nullopt;
  return bytes;
}

bool WriteFile(const fs::path& path, std::span<const uint8_t> header,
               std::span<const uint8_t> payload, std::string* why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    *why = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
                       (payload.empty() ||  // an empty span may hold no pointer at all
                        std::fwrite(payload.data(), 1, payload.size(), file) == payload.size()) &&
                       std::fflush(file) == 0;
  if (!written) *why = std::strerror(errno);
  // Closing can report a write error too, so it also counts as failure; the reason for an earlier
  // failure is kept.
  if (std::fclose(file) != 0 && written) {
    *why = std::strerror(errno);
    return false;
  }
  return written;
}

}  // namespace

bool DiskCache::Open(const fs::path& folder, std::string_view content_version) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    log::Warning("the cache folder " + folder.string() + " cannot be made" +
                 (error ? ": " + error.message() : std::string()) + "; everything is made afresh");
    // A failed Open also drops a folder opened earlier, so later calls do not go on using it.
    Close();
    return false;
  }
  State& s = Shared();
  const std::lock_guard<std::mutex> lock(s.mutex);
  s.folder = folder;
  s.version = std::string(content_version.substr(0, kMaxVersionLength));
  // Each successful Open lets one more store failure be logged.
  s.store_failure_logged = false;
  return true;
}

void DiskCache::Close() {
  State& s = Shared();
  const std::lock_guard<std::mutex> lock(s.mutex);
  s.folder.clear();
  s.version.clear();
}

bool DiskCache::IsOpen() {
  return !Current().first.empty();
}

bool DiskCache::IsValidKey(std::string_view key) {
  // Refusing a leading dot rules out "." and "..", and keeps entries apart from Store's temporary
  // files, whose names begin with one.
  if (key.empty() || key.size() > kMaxKeyLength || key.front() == '.') return false;
  for (const char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> DiskCache::Load(std::string_view key) {
  const auto [folder, version] = Current();
  if (folder.empty() || !IsValidKey(key)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = ReadFile(folder / std::string(key));
  if (!bytes) return std::nullopt;
  Reader reader(*bytes);
  std::string stored_version, stored_key;
  uint64_t size = 0;
  uint32_t checksum = 0;
  if (!reader.Magic() || !reader.Text(kMaxVersionLength, &stored_version) ||
      !reader.Text(kMaxKeyLength, &stored_key) || !reader.U64(&size) || !reader.U32(&checksum))
    return std::nullopt;
  // The size must equal what is left after the header, so a file cut short or with extra bytes
  // misses: a 41-byte header and a 100-byte payload need exactly 141 bytes.
  if (stored_version != version || stored_key != key || size != bytes->size() - reader.at())
    return std::nullopt;
  const std::span<const uint8_t> payload(bytes->data() + reader.at(), static_cast<size_t>(size));
  if (Checksum(payload) != checksum) return std::nullopt;
  // Slides the payload to the front of the same buffer, which saves a second one; the span above
  // no longer matches the payload after this.
  bytes->erase(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(reader.at()));
  return bytes;
}

void DiskCache::Store(std::string_view key, std::span<const uint8_t> payload) {
  const auto [folder, version] = Current();
  if (folder.empty()) return;
  if (!IsValidKey(key)) {
    log::Warning("the cache refuses the key '" + std::string(key) + "'");
    return;
  }
  // The process id keeps two running copies apart and the counter keeps threads of one process
  // apart, so stores of the same key do not write into one temporary file; the last rename wins.
  static std::atomic<unsigned> next_temporary{0};
  const fs::path entry = folder / std::string(key);
  const fs::path temporary = folder / ("." + std::string(key) + ".tmp-" + std::to_string(getpid()) +
                                       "-" + std::to_string(next_temporary.fetch_add(1)));
  const std::vector<uint8_t> header = Header(key, version, payload);
  std::string why;
  bool stored = WriteFile(temporary, header, payload, &why);
  if (stored) {
    std::error_code error;
    fs::rename(temporary, entry, error);
    if (error) {
      why = error.message();
      stored = false;
    }
  }
  if (stored) return;
  std::error_code ignored;
  // Reached after a failed write or a failed rename. The file may not exist at all, so the outcome
  // is ignored.
  fs::remove(temporary, ignored);
  State& s = Shared();
  const std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.store_failure_logged) {
    s.store_failure_logged = true;
    log::Warning("the cache cannot store " + entry.string() + ": " + why +
                 "; it is made afresh next time");
  }
}

fs::path DiskCache::DefaultFolder() {
  // A relative XDG_CACHE_HOME is passed over and HOME is tried instead.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/')
    return fs::path(xdg) / "lane-blitz";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return fs::path(home) / ".cache" / "lane-blitz";
  return {};
}

}  // namespace lb
