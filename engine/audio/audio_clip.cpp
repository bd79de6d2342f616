/*
 * Holds a clip's samples, either given at construction or made on demand, and converts floats to
 * 16 bits. For a clip made on demand, samples() runs Make once, which tries the disk cache, then
 * the maker, and finally sets the ready flag. Prepare only queues that same call on the background
 * thread.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/background_queue.h"
#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/core/memory_release.h"

namespace lb {
namespace {

int ValidRate(int sample_rate) {
  assert(sample_rate > 0 && "a clip needs a positive sample rate");
  return sample_rate > 0 ? sample_rate : kAudioSampleRate;
}

int ValidChannels(int channels) {
  assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
  return channels == 2 ? 2 : 1;
}

// Cached samples are the clip's 16-bit samples as they lie in memory (the cache is this machine's).
std::optional<std::vector<int16_t>> FromCache(const std::string& key, std::size_t count) {
  if (key.empty()) return std::nullopt;
  const std::optional<std::vector<uint8_t>> bytes = DiskCache::Load(key);
  // A cached block of any other size can't be this clip's samples and counts as a miss, so they
  // are made anew.
  if (!bytes || bytes->size() != count * sizeof(int16_t)) return std::nullopt;
  std::vector<int16_t> samples(count);
  std::memcpy(samples.data(), bytes->data(), bytes->size());
  return samples;
}

}  // namespace

int16_t ToPcm16(float sample) {
  // Clamping would let NaN through, hence the finite check. Scaling by 32767 keeps the range
  // symmetric: -1 gives -32767, and 0.5 gives 16383.5, which rounds to 16384.
  const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<int16_t> ToPcm16(std::span<const float> samples) {
  std::vector<int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) { return ToPcm16(s); });
  return out;
}

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sample_rate_(ValidRate(sample_rate)),
      channels_(ValidChannels(channels)),
      frames_(samples.size() / static_cast<std::size_t>(channels_)),
      samples_(std::move(samples)) {
  // Five samples declared as stereo make two frames, so the resize below keeps four.
  assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "a clip holds whole frames");
  // Release builds keep going with a usable clip rather than a half frame.
  samples_.resize(frames_ * static_cast<std::size_t>(channels_));
  // Uses up the once flag, so samples() never calls Make and replaces the samples given here.
  std::call_once(made_, [] {});
  ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sample_rate, int channels,
                     const std::vector<float>& samples)
    : AudioClip(std::move(name), sample_rate, channels, ToPcm16(samples)) {}

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::size_t frames,
                     SampleMaker make, std::string cache_key)
    : name_(std::move(name)),
      sample_rate_(ValidRate(sample_rate)),
      channels_(ValidChannels(channels)),
      frames_(frames),
      make_(std::move(make)),
      cache_key_(std::move(cache_key)) {}

AudioClip::~AudioClip() = default;

std::span<const int16_t> AudioClip::samples() const {
  std::call_once(made_, [this] { Make(); });
  return samples_;
}

void AudioClip::Make() const {
  const std::size_t count = frames_ * static_cast<std::size_t>(channels_);
  std::optional<std::vector<int16_t>> cached = FromCache(cache_key_, count);
  if (cached) {
    samples_ = std::move(*cached);
  } else {
    samples_ = make_ ? make_() : std::vector<int16_t>{};
    // Correcting the length before storing matters for the cache too: a block of the wrong size
    // would be refused on the next load.
    if (samples_.size() != count) {
      log::Error("Audio: clip '" + name_ + "' was made with " + std::to_string(samples_.size()) +
                 " samples where " + std::to_string(count) + " were declared; it is cut or padded");
      samples_.resize(count, 0);
    }
    if (!cache_key_.empty()) {
      DiskCache::Store(cache_key_,
                       std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(samples_.data()),
                                                samples_.size() * sizeof(int16_t)));
    }
  }
  times_made_.fetch_add(1);
  // Set only after the samples are final. The release store pairs with the acquire load in
  // ready(), so a thread that sees true also sees the finished samples.
  ready_.store(true, std::memory_order_release);
  ReleaseFreedMemory();  // the synthesiser's scratch tracks
}

void AudioClip::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  // The exchange comes last, so only a clip that still needs making is marked; the first caller
  // gets false and queues it, later ones get true and return.
  if (!clip || clip->ready() || clip->queued_.exchange(true)) return;
  // The captured pointer keeps the clip alive until its samples are made.
  BackgroundQueue::Shared().Add([clip] { clip->samples(); });
}

}  // namespace lb
