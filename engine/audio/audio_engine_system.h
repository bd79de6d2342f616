// AudioEngineSystem: connects the frame loop to the audio system.
//
// Rules:
// - OnAudio(dt), called after rendering every frame, advances AudioSystem::Current() by the
//   frame's step: delays run out and one-shots end there, so playback follows game time.
// - OnApplicationPause suspends the device while the app is in the background and resumes it on
//   return. Voices do not advance meanwhile, as no frame runs.
// - Without a current audio system both do nothing. The system is not owned by the engine: add it
//   with Engine::AddSystem and keep it alive while the engine runs.
#pragma once

#include "engine/runtime/engine_system.h"

namespace lb {

class AudioEngineSystem : public EngineSystem {
 public:
  void OnAudio(float delta) override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace lb
