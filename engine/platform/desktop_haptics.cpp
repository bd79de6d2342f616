/*
 * Turns a pulse into rumble through SDL. DoPulse gets a controller from Controller(), which starts
 * the subsystem and opens a device on demand, and MotorsFor splits the amplitude between the two
 * motors. The open controller is kept between pulses and closed when it is found detached or on
 * destruction.
 */
#include "engine/platform/desktop_haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace lb {
namespace {

uint16_t Strength(float unit) {
  return static_cast<uint16_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

// At amplitude 0.8 and frequency 0.25 the low motor's factor is capped at 1 and the high one's is
// 0.5, giving 0.8 and 0.4, or 52428 and 26214.
DesktopHaptics::MotorStrengths DesktopHaptics::MotorsFor(float amplitude, float frequency) {
  const float low = amplitude * std::min(1.0f, 2.0f * (1.0f - frequency));
  const float high = amplitude * std::min(1.0f, 2.0f * frequency);
  return {Strength(low), Strength(high)};
}

// The controller must be closed while its subsystem still runs.
DesktopHaptics::~DesktopHaptics() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* DesktopHaptics::Controller() {
  if (!subsystem_started_) {
    // A failed start is remembered, so later pulses neither retry nor log again.
    if (subsystem_failed_) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      log::Info(std::string("[Haptics] no game controller support: ") + SDL_GetError());
      subsystem_failed_ = true;
      return nullptr;
    }
    subsystem_started_ = true;
  }
  if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_)) return controller_;
  if (controller_ != nullptr) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  // Picks up controllers plugged in since the last look even when nobody pumps events.
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // A controller that will not open is passed over for the next.
    controller_ = SDL_GameControllerOpen(i);
    if (controller_ != nullptr) {
      log::Info(std::string("[Haptics] rumbling game controller ") +
                (SDL_GameControllerName(controller_) ? SDL_GameControllerName(controller_) : "?"));
      break;
    }
  }
  return controller_;
}

void DesktopHaptics::DoPulse(float amplitude, float frequency) {
  SDL_GameController* controller = Controller();
  if (controller == nullptr) return;
  const MotorStrengths motors = MotorsFor(amplitude, frequency);
  // A controller without motors answers with an error; a pulse is a nicety, so that is silent.
  SDL_GameControllerRumble(controller, motors.low_frequency, motors.high_frequency,
                           kPulseMilliseconds);
}

}  // namespace lb
