/*
 * Converts between audio clips and WAV files, building or parsing the whole file in a memory
 * buffer. WriteWav produces a fixed 44-byte header followed by 16-bit samples. ReadWav walks the
 * chunks, remembers where the format and data are, checks them once the walk is over and converts
 * the samples to 16 bits. Both log an error on failure, and the caller sees false or a null clip.
 * The small Put and Get helpers handle the byte order, and the Get helpers leave bounds checks to
 * their caller.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace lb {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;

void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) is written as 44 AC 00 00.
void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

std::uint16_t GetU16(const std::vector<char>& in, std::size_t at) {
  // Going through unsigned char stops bytes of 0x80 and above from being sign-extended where char
  // is signed, which would corrupt the upper bits.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                    (static_cast<unsigned char>(in[at + 1]) << 8));
}

std::uint32_t GetU32(const std::vector<char>& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
  return v;
}

bool TagIs(const std::vector<char>& in, std::size_t at, const char* tag) {
  return std::memcmp(in.data() + at, tag, 4) == 0;
}

AudioClipPtr Fail(const std::filesystem::path& path, const std::string& why) {
  log::Error("Audio: cannot read '" + path.string() + "': " + why);
  return nullptr;
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
  const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels());
  const std::uint32_t rate = static_cast<std::uint32_t>(clip.sample_rate());
  const std::size_t data_bytes = clip.samples().size() * 2;
  // The sizes in the header are 32-bit, so the limit leaves room for the 44 header bytes as well.
  if (data_bytes > 0xffffffffu - 44) {
    log::Error("Audio: clip '" + clip.name() + "' is too long for a WAV file");
    return false;
  }
  std::vector<char> bytes;
  bytes.reserve(44 + data_bytes);
  PutTag(bytes, "RIFF");
  // Counts everything after this field: 100 stereo frames give 400 data bytes, a value of 436 and
  // a file of 444 bytes.
  PutU32(bytes, static_cast<std::uint32_t>(36 + data_bytes));
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, kFormatPcm);
  PutU16(bytes, channels);
  PutU32(bytes, rate);
  // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
  PutU32(bytes, rate * channels * 2);
  PutU16(bytes, static_cast<std::uint16_t>(channels * 2));
  PutU16(bytes, 16);
  PutTag(bytes, "data");
  PutU32(bytes, static_cast<std::uint32_t>(data_bytes));
  for (const std::int16_t sample : clip.samples())
    PutU16(bytes, static_cast<std::uint16_t>(sample));

  // Opening truncates an existing file, so this waits until the clip has passed the size check.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    log::Error("Audio: cannot open '" + path.string() + "' for writing");
    return false;
  }
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream's buffer, so the check below also catches a write that fails only
  // at that point.
  file.close();
  if (!file) {
    log::Error("Audio: writing '" + path.string() + "' failed");
    return false;
  }
  return true;
}

AudioClipPtr ReadWav(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(path, "the file does not open");
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::vector<char> in((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  if (in.size() < 12 || !TagIs(in, 0, "RIFF") || !TagIs(in, 8, "WAVE")) {
    return Fail(path, "not a RIFF/WAVE file");
  }
  std::optional<std::uint16_t> format;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t bits = 0;
  std::size_t data_at = 0;
  std::size_t data_size = 0;
  bool has_data = false;
  // Walk the chunks; each is a tag, a size and the body padded to an even length.
  for (std::size_t at = 12; at + 8 <= in.size();) {
    const std::size_t size = GetU32(in, at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees body is within the file, so the subtraction cannot wrap, and
    // no sum with an untested size is needed.
    if (size > in.size() - body) return Fail(path, "a chunk runs past the end of the file");
    // Chunks may come in either order and unknown ones are skipped; if a tag repeats, the last one
    // counts.
    if (TagIs(in, at, "fmt ")) {
      if (size < 16) return Fail(path, "the format chunk is too short");
      format = GetU16(in, body);
      channels = GetU16(in, body + 2);
      rate = GetU32(in, body + 4);
      bits = GetU16(in, body + 14);
    } else if (TagIs(in, at, "data")) {
      data_at = body;
      data_size = size;
      has_data = true;
    }
    // An odd size is followed by one pad byte: a 5-byte body at 20 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  if (!format) return Fail(path, "no format chunk");
  if (!has_data) return Fail(path, "no data chunk");
  if (channels != 1 && channels != 2) {
    return Fail(path, std::to_string(channels) + " channels (only mono and stereo are read)");
  }
  if (rate == 0 || rate > 768000) return Fail(path, "a sample rate of " + std::to_string(rate));

  std::vector<std::int16_t> samples;
  if (*format == kFormatPcm && bits == 16) {
    // The division drops an odd last byte, so the reads below stay inside the data chunk.
    samples.resize(data_size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>(GetU16(in, data_at + i * 2));
  } else if (*format == kFormatFloat && bits == 32) {
    samples.resize(data_size / 4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const std::uint32_t raw = GetU32(in, data_at + i * 4);
      float value = 0.0f;
      // Copies the bit pattern into the float; a cast would convert the integer's value instead.
      std::memcpy(&value, &raw, sizeof(float));
      samples[i] = ToPcm16(value);  // clamped to [-1, 1]
    }
  } else {
    return Fail(path, "format " + std::to_string(*format) + " with " + std::to_string(bits) +
                          " bits (only 16-bit PCM and 32-bit float are read)");
  }
  // Drops an incomplete last frame: 7 stereo samples become 6. The channel check above rules out a
  // modulo by zero.
  samples.resize(samples.size() - samples.size() % channels);
  return std::make_shared<const AudioClip>(path.stem().string(), static_cast<int>(rate), channels,
                                           std::move(samples));
}

}  // namespace lb
