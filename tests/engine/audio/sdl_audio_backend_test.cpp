/*
 * Opens real SDL audio devices through drivers that need no sound card and checks what reaches
 * them. The driver is chosen by an environment variable, which has to be set before the audio
 * system is created. From then on the device pulls mixed frames in its own time while the test
 * updates the audio system at roughly the same pace, so the tests wait for a number of mixed
 * frames instead of counting updates. The last test covers a device that cannot be opened.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_clips.h"

namespace lb {
namespace {

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
  // name is kept only as a pointer and must outlive this object, as a string literal does.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      // An unset variable and an empty one are different things, so one that was not there before
      // is removed instead of being set to nothing.
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

int CountWarnings(const std::function<void()>& action) {
  int warnings = 0;
  const int sink = log::AddSink([&](LogLevel level, std::string_view) {
    if (level == LogLevel::kWarning) ++warnings;
  });
  action();
  // The sink writes to a local variable, so it has to be removed before this function returns.
  log::RemoveSink(sink);
  return warnings;
}

// Runs frames of 1/60 s in real time until `done` or a few seconds have passed.
void RunFramesUntil(AudioSystem& audio, const std::function<bool()>& done) {
  // Without a limit, a device that never asks for sound would hang the test. After giving up, the
  // checks in the caller fail instead.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < give_up) {
    audio.Update(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

TEST(SdlAudioBackendTest, DummyDriverOpensAndMixes) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::unique_ptr<AudioSystem> audio;
  EXPECT_EQ(CountWarnings([&] { audio = AudioSystem::CreateWithDevice(); }), 0);
  ASSERT_TRUE(audio->has_device());
  // The cast holds only because a device was opened: with the fallback, the backend is of another
  // type.
  const auto& backend = static_cast<const SdlAudioBackend&>(audio->backend());
  EXPECT_EQ(backend.driver(), "dummy");
  const VoiceId id = audio->Play(test::ConstantClip(0.2), {.volume = 0.5f});
  audio->Play(test::ConstantClip(1.0), {.loop = true, .delay = 0.05f});
  // Both conditions are needed: frames_mixed shows that the device is pulling sound, and the voice
  // ends only as the updates here reach 0.2 s.
  RunFramesUntil(*audio, [&] { return backend.frames_mixed() > 4800 && !audio->Exists(id); });
  EXPECT_GT(backend.frames_mixed(), 4800u);
  EXPECT_FALSE(audio->Exists(id));
  // Suspending, resuming and stopping are run while the looping voice is still alive.
  audio->SetSuspended(true);
  audio->SetSuspended(false);
  audio->StopAll();
}

TEST(SdlAudioBackendTest, DiskDriverCapturesTheMixedSamples) {
  // The process id keeps test runs on the same machine from writing to one file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("lb_audio_disk_" + std::to_string(getpid()) + ".raw");
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    auto audio = AudioSystem::CreateWithDevice();
    ASSERT_TRUE(audio->has_device());
    const auto& backend = static_cast<const SdlAudioBackend&>(audio->backend());
    audio->Play(test::ConstantClip(2.0, 0.5f), {.volume = 0.5f});
    RunFramesUntil(*audio, [&] { return backend.frames_mixed() > 9600; });
  }  // closing the device flushes the file
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  // At least 4800 stereo frames of 4-byte floats, 38400 bytes, which is half of what was waited
  // for.
  ASSERT_GE(bytes.size(), 4800u * 2 * sizeof(float));
  // The device format is what we asked for (stereo float), so the clip's level (0.5 as 16 bits)
  // times the voice's 0.5 is in the file.
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // Taken through 16 bits and back like the clip itself, because 0.5 has no exact 16-bit value and
  // the comparison below is tight.
  const float level = 0.5f * FromPcm16(ToPcm16(0.5f));
  int at_level = 0;
  for (float s : samples) at_level += std::abs(s - level) < 1e-6f ? 1 : 0;
  // Only a minimum is asked for, since silence from before the voice started may be in the file
  // too.
  EXPECT_GT(at_level, 4800);
}

TEST(SdlAudioBackendTest, FailedDeviceFallsBackToSilenceWithOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  std::unique_ptr<AudioSystem> audio;
  EXPECT_EQ(CountWarnings([&] { audio = AudioSystem::CreateWithDevice(); }), 1);
  EXPECT_FALSE(audio->has_device());
  EXPECT_EQ(audio->backend().Name(), "null");
  // It behaves like any audio system.
  const VoiceId id = audio->Play(test::ConstantClip(0.1));
  // Six frames are the 0.1 s of the clip, so voices keep time and end even though nothing is
  // heard.
  for (int i = 0; i < 6; ++i) audio->Update(1.0f / 60.0f);
  EXPECT_FALSE(audio->Exists(id));
}

}  // namespace
}  // namespace lb
