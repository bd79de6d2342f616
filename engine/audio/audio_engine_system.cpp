/*
 * Passes frame steps and pause changes to whichever audio system is current at the moment of the
 * call.
 */
#include "engine/audio/audio_engine_system.h"

#include "engine/audio/audio_system.h"

namespace lb {

void AudioEngineSystem::OnAudio(float delta) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->Update(delta);
}

void AudioEngineSystem::OnApplicationPause(bool paused) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetSuspended(paused);
}

}  // namespace lb
