// Engine: the frame loop and the objects every frame needs (world, clock, routines, delayed calls,
// systems). One Engine per process; tests make their own.
//
// Frame order (a contract, recorded by tests):
//   1. asynchronous completions (systems' OnFrameStart, posted main-thread calls), scene loads
//   2. pending Starts; then 0..n fixed steps of 0.02 s, each: FixedUpdate, the physics step with
//      its contact and trigger callbacks (systems' OnFixedStep), routines waiting for the physics
//      step
//   3. pointer and key events (systems' OnInput)
//   4. pending Starts, Update
//   5. routines waiting for the next frame, seconds or a condition
//   6. delayed calls
//   7. tweens
//   8. LateUpdate
//   9. rendering (systems' OnRender, then OnRenderEnd), audio (systems' OnAudio)
//  10. routines waiting for the end of the frame
//  11. deferred destruction
// Headless, every frame advances the clock by a fixed frame step; windowed, by the wall clock
// (clamped). While the app is in the background no frame runs but the session clock goes on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scoped_current.h"
#include "engine/object/world.h"
#include "engine/runtime/engine_system.h"
#include "engine/time/clock.h"
#include "engine/time/invoker.h"
#include "engine/time/local_date_time.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_manager.h"

namespace lb {

struct EngineConfig {
  uint64_t seed = 1;
  LocalDateTime start_time = LocalDateTime::SystemNow();
  bool headless = true;
  // The longest step a windowed frame may take (a long stall counts as this much).
  float max_frame_step = 0.1f;
};

// Current() is the one Engine; making a second while one exists fails an assertion.
class Engine : public ScopedCurrent<Engine, CurrentRule::kOnlyOne> {
 public:
  explicit Engine(const EngineConfig& config = {});
  ~Engine();

  World& world() { return *world_; }
  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  Invoker& invoker() { return invoker_; }
  TweenManager& tweens() { return tweens_; }
  const EngineConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }
  // A random stream of its own, for a part whose draws must leave the game's stream alone: the
  // run's seed mixed with `salt`, so a seed still replays it.
  Random OwnRandom(uint64_t salt) const { return Random(config_.seed ^ salt); }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Runs on the main thread at the start of a later frame (at least `frames` frames from now).
  void Post(std::function<void()> fn, int frames = 1);

  // One frame of `step` seconds; the session clock advances by the same amount.
  void RunFrame(float step);
  // Session time passes without a frame (the app is in the background).
  void AdvanceBackground(double seconds) { clock_.AdvanceSession(seconds); }

  bool paused() const { return paused_; }
  // Sends OnApplicationPause(paused) to every active component and system.
  void SetPaused(bool paused);

  // Sends OnApplicationQuit once (to the components, then the systems) and traces {"ev":"quit"};
  // QuitRequested() turns true.
  void Quit();
  bool QuitRequested() const { return quit_requested_; }
  void RequestQuit() { quit_requested_ = true; }

 private:
  struct Posted {
    uint64_t frame;
    std::function<void()> fn;
  };

  void RunPosted();
  void RunFixedSteps(float step);

  EngineConfig config_;
  Clock clock_;
  RoutineScheduler routines_;
  Invoker invoker_;
  TweenManager tweens_;
  std::unique_ptr<World> world_;
  std::vector<EngineSystem*> systems_;
  std::deque<Posted> posted_;
  double fixed_accumulator_ = 0.0;
  bool paused_ = false;
  bool quit_requested_ = false;
  bool quit_sent_ = false;
};

}  // namespace lb
