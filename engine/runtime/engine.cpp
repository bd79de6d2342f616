/*
 * Drives the program one frame at a time: RunFrame moves the clock, then calls the world,
 * routines, delayed calls, tweens and registered systems in a fixed order, while RunFixedSteps
 * cuts the frame's time into equal physics steps. Calls given to Post wait in a queue until
 * RunPosted finds their frame has come. Systems are plain pointers the engine does not own; the
 * loops walk copies of the list, so a callback may add or remove systems.
 */
#include "engine/runtime/engine.h"

#include <algorithm>

#include "engine/core/trace.h"

namespace lb {
namespace {
constexpr double kStepEpsilon = 1e-6;
}  // namespace

Engine::Engine(const EngineConfig& config) : config_(config) {
  Random::Global().Seed(config.seed);
  clock_.SetStartTime(config.start_time);
  TweenManager::SetCurrent(&tweens_);
  world_ = std::make_unique<World>();
  world_->SetSceneLoadedListener([](const Scene& scene) {
    Trace::Emit("scene", Json{{"name", scene.name()}});
  });
  Trace::SetTimeSource([this] { return clock_.sessionTime(); });
}

Engine::~Engine() {
  // Objects go first (their OnDestroy may still use routines, delayed calls and systems).
  world_.reset();
  routines_.StopAll();
  if (TweenManager::Current() == &tweens_) TweenManager::SetCurrent(nullptr);
  Trace::SetTimeSource(nullptr);
}

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
    systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  std::erase(systems_, system);
}

void Engine::Post(std::function<void()> fn, int frames) {
  posted_.push_back(
      {clock_.frameCount() + static_cast<uint64_t>(std::max(1, frames)), std::move(fn)});
}

void Engine::RunPosted() {
  const uint64_t frame = clock_.frameCount();
  // Calls posted while running wait for a later frame.
  size_t count = posted_.size();
  std::deque<Posted> later;
  while (count-- > 0) {
    // Taken off the queue before it runs, because the call may itself Post.
    Posted p = std::move(posted_.front());
    posted_.pop_front();
    if (p.frame <= frame) {
      if (p.fn) p.fn();
    } else {
      later.push_back(std::move(p));
    }
  }
  // Calls still waiting stay ahead of those posted during the loop, which keeps posting order.
  for (auto& p : posted_) later.push_back(std::move(p));
  posted_.swap(later);
}

void Engine::RunFixedSteps(float step) {
  // With steps of 0.02, a frame of 0.05 runs two and carries 0.01 over; the next 0.05 makes 0.06
  // and runs three.
  fixed_accumulator_ += step;
  const double fixed = clock_.fixedDeltaTime();
  while (fixed_accumulator_ + kStepEpsilon >= fixed) {
    fixed_accumulator_ -= fixed;
    clock_.SetInFixedStep(true);
    world_->RunPendingStarts();
    world_->RunFixedUpdate();
    clock_.CountFixedStep();
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_))
      s->OnFixedStep(static_cast<float>(fixed));
    routines_.ResumeAfterPhysicsStep();
    clock_.SetInFixedStep(false);
  }
  if (fixed_accumulator_ < 0.0) fixed_accumulator_ = 0.0;
}

void Engine::RunFrame(float step) {
  clock_.AdvanceSession(step);
  clock_.BeginFrame(step);
  // A system removed during the frame still gets the later calls made from this copy, so it must
  // outlive the frame.
  const std::vector<EngineSystem*> systems = systems_;
  for (EngineSystem* s : systems) s->OnFrameStart();
  RunPosted();
  world_->RunSceneOperations();

  world_->RunPendingStarts();
  RunFixedSteps(step);

  for (EngineSystem* s : systems) s->OnInput();

  world_->RunPendingStarts();
  world_->RunUpdate();
  routines_.ResumeUpdatePhase();
  invoker_.Run();
  tweens_.Update(step);
  for (EngineSystem* s : systems) s->OnTweens(step);
  world_->RunLateUpdate();

  for (EngineSystem* s : systems) s->OnRender();
  for (EngineSystem* s : systems) s->OnRenderEnd();
  for (EngineSystem* s : systems) s->OnAudio(step);
  routines_.ResumeEndOfFrame();
  world_->FlushDestroyed();
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_->SendApplicationPause(paused);
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->OnApplicationPause(paused);
}

void Engine::Quit() {
  quit_requested_ = true;
  if (quit_sent_) return;
  // Set before sending, so a handler that calls Quit again returns above.
  quit_sent_ = true;
  world_->SendApplicationQuit();
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->OnApplicationQuit();
  Trace::Emit("quit");
}

}  // namespace lb
