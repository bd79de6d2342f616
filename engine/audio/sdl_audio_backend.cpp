/*
 * Connects the main thread's snapshots to a mixer that runs inside SDL's audio callback. Open
 * starts the audio subsystem, opens a device and unpauses it, after which SDL calls RenderCallback
 * repeatedly. Submit and RenderCallback meet only at incoming_ and has_incoming_ under mutex_, and
 * both exchange the voices by swapping vectors. The destructor closes the device before any member
 * goes away.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <utility>

#include "engine/core/log.h"

namespace lb {
namespace {

void SDLCALL AudioCallback(void* userdata, Uint8* stream, int len) {
  auto* backend = static_cast<SdlAudioBackend*>(userdata);
  // SDL gives the length in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  const int frames = len / static_cast<int>(2 * sizeof(float));
  backend->RenderCallback(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(int output_rate, std::string driver)
    : driver_(std::move(driver)), mixer_(output_rate) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning(std::string("Audio: no sound (the audio system did not start: ") + SDL_GetError() +
                 ")");
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::unique_ptr<SdlAudioBackend> backend(
      new SdlAudioBackend(options.sample_rate, driver != nullptr ? driver : "unknown"));

  SDL_AudioSpec wanted{};
  wanted.freq = options.sample_rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(options.buffer_frames);
  wanted.callback = AudioCallback;
  // SDL keeps this raw pointer, so the backend must stay at this address until its device is
  // closed.
  wanted.userdata = backend.get();
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts our format, rate and channel count to the device's.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    log::Warning(std::string("Audio: no sound (the audio device did not open with driver '") +
                 backend->driver_ + "': " + SDL_GetError() + ")");
    // Balances the successful init above; device_ is still 0, so the destructor will not quit the
    // subsystem a second time.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->device_ = device;
  log::Info("Audio: device open with driver '" + backend->driver_ + "', " +
            std::to_string(obtained.freq) + " Hz, " + std::to_string(obtained.samples) +
            " frames a buffer");
  // SDL opens devices paused, so the callback first runs after this call, when the backend is
  // fully set up.
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::Submit(MixSnapshot snapshot) {
  // A clip heard for the first time has its samples made now, off this thread and the audio one.
  for (const MixVoice& voice : snapshot.voices) {
    // Done before taking the lock, so that the lock covers no more than a swap.
    AudioClip::Prepare(voice.clip);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A snapshot the callback has not yet taken is replaced; as each one holds the complete state,
    // only the newest matters.
    incoming_.voices.swap(snapshot.voices);
    incoming_.master_volume = snapshot.master_volume;
    has_incoming_ = true;
  }
  // `snapshot` now holds the previous slot's voices and is freed here, on the main thread.
}

void SdlAudioBackend::SetSuspended(bool suspended) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

void SdlAudioBackend::RenderCallback(float* out, int frames) {
  bool fresh = false;
  if (mutex_.try_lock()) {
    if (has_incoming_) {
      // The swap leaves the mixer's previous list in the slot, for the main thread to free on its
      // next Submit.
      mixer_snapshot_.voices.swap(incoming_.voices);
      mixer_snapshot_.master_volume = incoming_.master_volume;
      has_incoming_ = false;
      fresh = true;
    }
    mutex_.unlock();
  }
  // Applied after unlocking, so the main thread is not held up while the mixer merges voices.
  if (fresh) mixer_.Apply(mixer_snapshot_);
  mixer_.Render(out, frames);
  frames_mixed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace lb
