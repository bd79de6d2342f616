// EngineSystem: a backend or service that the frame loop calls at fixed points of every frame
// (physics, input, rendering, audio, asset completions). Systems are called in the order they
// were added. See engine.h for the frame order.
#pragma once

namespace lb {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame, before fixed steps: deliver completions of asynchronous work.
  virtual void OnFrameStart() {}
  // Inside a fixed step, after FixedUpdate: step the physics and send its contact and trigger
  // events.
  virtual void OnFixedStep(float /*step*/) {}
  // After the fixed steps: route pointer and key events.
  virtual void OnInput() {}
  // Tween pass (after delayed calls).
  virtual void OnTweens(float /*delta*/) {}
  // After LateUpdate: draw (the 3D view first, then overlays, in the order systems were added).
  virtual void OnRender() {}
  // After every system's OnRender: finish and present the frame.
  virtual void OnRenderEnd() {}
  // After rendering: advance audio playback by the frame's step.
  virtual void OnAudio(float /*delta*/) {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The app is quitting: after every component's OnApplicationQuit, before the trace says so.
  virtual void OnApplicationQuit() {}
};

}  // namespace lb
