// The runner feeds scripted input at its times, pauses and resumes, and stops, in a loop of its
// own or stepped frame by frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/runner.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"

namespace lb {
namespace {

class Watcher : public Component {
 public:
  std::vector<std::string> events;
  int frames = 0;
  void OnPointerDown(const PointerEvent& e) override {
    events.push_back("down " + std::to_string(int(e.position.x)));
  }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }

 protected:
  void Update() override { ++frames; }
};

class FrameTracer : public Component {
 protected:
  void Update() override { Trace::Emit("frame"); }
};

TEST(Runner, ScriptDrivesInputPauseAndQuit) {
  Engine engine;
  InputSystem input;
  engine.AddSystem(&input);
  GameObject* target = engine.world().CreateObject("Target");
  auto* watcher = target->AddComponent<Watcher>();
  input.routing().pick_collider = [target](Vec2) { return target; };
  const auto script =
      ParseScript("at 0.1 down 10 20\nat 0.2 up\nat 0.5 pause\nat 10.5 resume\nat 11 quit");
  ASSERT_TRUE(script.ok());
  RunnerConfig config;
  config.script = script.commands;
  std::vector<std::string> trace;
  Trace::SetCapture(&trace);
  Runner runner(engine, input, config);
  EXPECT_EQ(runner.Run(), 0);
  Trace::SetCapture(nullptr);
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"down 10", "up", "pause", "resume"}));
  // 0.5 s before the pause and 0.5 s after it: about 60 frames, none during the 10 s away.
  EXPECT_NEAR(watcher->frames, 60, 2);
  EXPECT_NEAR(engine.clock().sessionTime(), 11.0, 0.02);
  ASSERT_FALSE(trace.empty());
  EXPECT_NE(trace.back().find(R"("ev":"quit")"), std::string::npos);
}

TEST(Runner, AClickOnAMissingWidgetFailsTheRun) {
  Engine engine;
  InputSystem input;
  RunnerConfig config;
  config.script = ParseScript("at 1 click Home/Nothing").commands;
  RunnerHooks hooks;
  hooks.widget_centre = [](std::string_view, std::string& error) -> std::optional<Vec2> {
    error = "no active widget at that path";
    return std::nullopt;
  };
  Runner runner(engine, input, config, hooks);
  EXPECT_EQ(runner.Run(), 1);
}

TEST(Runner, HeadlessRunsStopAfterTheirDuration) {
  Engine engine;
  InputSystem input;
  RunnerConfig config;
  config.duration = 2.0;
  Runner runner(engine, input, config);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_NEAR(engine.clock().sessionTime(), 2.0, 0.02);
}

// The first line the trace cannot take ends the run, failed: what follows would be lost too.
TEST(Runner, ATraceThatCannotBeWrittenEndsTheRun) {
  Engine engine;
  InputSystem input;
  RunnerConfig config;
  config.duration = 60.0;
  ASSERT_TRUE(Trace::Open("/dev/full"));
  engine.world().CreateObject("Traced")->AddComponent<FrameTracer>();
  Runner runner(engine, input, config);
  const int status = runner.Run();
  EXPECT_FALSE(Trace::Close());
  EXPECT_EQ(status, 1);
  EXPECT_LT(engine.clock().sessionTime(), 1.0);
}

// A platform that drives the frames itself (the browser) steps the runner frame by frame. Time away
// in the background passes in full, however long the app was away (a frame is clamped to 0.1 s),
// and a page that goes to the background between frames is not sent there twice by the window's
// late report.
TEST(Runner, SteppedWindowedRunsCountTheTimeAwayInFull) {
  Engine engine;
  InputSystem input;
  engine.AddSystem(&input);
  auto* watcher = engine.world().CreateObject("Watcher")->AddComponent<Watcher>();
  RunnerConfig config;
  config.headless = false;
  config.host_paces_frames = true;
  int frame = 0;
  RunnerHooks hooks;
  hooks.pump_events = [&] {
    ++frame;
    if (frame == 3) std::this_thread::sleep_for(std::chrono::milliseconds(300));  // away
    return frame <= 4;  // the window closes at the fifth frame
  };
  hooks.poll_background = [&]() -> std::optional<bool> {
    if (frame == 2) return true;  // the window's report of the change already made
    if (frame == 3) return false;
    return std::nullopt;
  };
  Runner runner(engine, input, config, hooks);
  EXPECT_TRUE(runner.Step());
  runner.SetBackground(true);  // the page is hidden between two frames
  while (runner.Step()) {
  }
  EXPECT_FALSE(runner.Step()) << "an ended run stays ended";
  EXPECT_EQ(runner.Finish(), 0);
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_GE(engine.clock().sessionTime(), 0.3);
}

}  // namespace
}  // namespace lb
