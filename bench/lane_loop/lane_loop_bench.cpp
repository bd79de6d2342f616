// The lane loop's whole-game benchmarks, headless:
//  1. "match": autoplayed matches (the bot against the computer) from the scene load to the game's
//     end; reports game seconds simulated per CPU second of the process, with the interface drawn
//     to the null renderer as the headless app does ("drawn") and with drawing left out
//     ("logic"), at the default 1/60 s frame step, and the logic again at 1/30 s.
//  2. "impact": the frames of whole rolls, from the throw until the pins are counted (the pin
//  impact
//     is the busiest), game logic and physics without rendering; reports the frame time
//     percentiles.
// Usage: lane_loop_bench [matches (default 5)] [rolls (default 40)]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/game_rig.h"
#include "content/lane_scene/lane_scene.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "engine/render/null_renderer.h"
#include "engine/time/clock.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/count_pins_controller.h"
#include "game/match/game_manager.h"

namespace lb {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BenchMatches(int matches, bool draw_interface, float frame_step) {
  double game_seconds = 0.0;
  double cpu_seconds = 0.0;
  int finished = 0;
  for (int m = 0; m < matches; ++m) {
    render::NullRenderer renderer;
    bench::GameRig rig(renderer, {.seed = static_cast<uint64_t>(m + 1), .draw = draw_interface});
    rig.StartAutoplay(content::kMatchScene, 0.7f, static_cast<uint64_t>(m + 101));
    // The first frames load the scene and the sounds; the clock starts after them.
    for (int i = 0; i < 10; ++i) rig.engine().RunFrame(frame_step);
    const double game_start = Clock::Current().gameTime();
    const double cpu_start = ProcessCpuSeconds();
    for (int frame = 0;
         frame < static_cast<int>(900.0f / frame_step) && !rig.engine().QuitRequested(); ++frame)
      rig.engine().RunFrame(frame_step);
    cpu_seconds += ProcessCpuSeconds() - cpu_start;
    game_seconds += Clock::Current().gameTime() - game_start;
    if (const GameManager* gm = GameManager::Instance(); gm != nullptr && gm->completedGames() > 0)
      ++finished;
  }
  std::printf(
      "match (%s): %d/%d matches finished, %.1f game s in %.2f CPU s: %.0f game s per CPU s\n",
      draw_interface ? "drawn" : "logic", finished, matches, game_seconds, cpu_seconds,
      game_seconds / cpu_seconds);
}

bool BallReady() {
  const auto* cam = Bowling_CameraController::Inst();
  return BallController::Inst() != nullptr && cam != nullptr &&
         cam->CameraFollowType == CameraFollowType::Idle && !cam->BallIsThrown;
}

// A tap on the ball-select panel's middle ball, when the panel is open for the person.
void PickMiddleBallIfOffered() {
  BallSelectPanelController* panel = BallSelectPanelController::Inst();
  if (panel == nullptr || !panel->canClick()) return;
  const Animator* animator = panel->selectBallAnimator.get();
  if (animator != nullptr && animator->GetCurrentStateInfo(0).IsName("Open")) panel->OnBallClick(1);
}

void BenchImpact(int rolls) {
  render::NullRenderer renderer;
  bench::GameRig rig(renderer, {.seed = 7, .draw = false});
  rig.engine().world().LoadScene(content::kPracticeScene);
  Random lines(3);
  std::vector<double> frame_ms;
  int games_ended = 0;
  for (int roll = 0; roll < rolls; ++roll) {
    // The next ball, picked on the panel as a tap would.
    for (int i = 0; i < 60 * 30 && !BallReady(); ++i) {
      rig.engine().RunFrame(kFrameStep);
      if (const GameManager* gm = GameManager::Instance();
          gm != nullptr && gm->completedGames() > games_ended)
        break;
      PickMiddleBallIfOffered();
    }
    if (!BallReady()) {
      // A practice game is three frames; start a new one for more rolls.
      if (const GameManager* gm = GameManager::Instance()) games_ended = gm->completedGames();
      rig.engine().world().LoadScene(content::kPracticeScene);
      --roll;
      for (int i = 0; i < 3; ++i) rig.engine().RunFrame(kFrameStep);
      continue;
    }
    BallController* ball = BallController::Inst();
    Vec3 p = ball->transform().position();
    p.x = lines.Range(18.0f, 25.0f);
    ball->transform().SetPosition(p);
    ball->ThrowBall();
    const CountPinsController* counter = CountPinsController::Inst();
    bool counted = false;
    bool out_seen = false;
    for (int i = 0; i < 60 * 20 && !counted && counter != nullptr; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      rig.engine().RunFrame(kFrameStep);
      const auto t1 = std::chrono::steady_clock::now();
      frame_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      // The roll is over once the counter has started and handed the count on.
      out_seen = out_seen || counter->ballIsOut();
      counted = out_seen && !counter->ballIsOut();
    }
  }
  std::sort(frame_ms.begin(), frame_ms.end());
  auto at = [&](double q) {
    return frame_ms.empty() ? 0.0 : frame_ms[static_cast<size_t>(q * (frame_ms.size() - 1))];
  };
  std::printf(
      "impact: %d rolls, %zu frames from throw to count: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
      rolls, frame_ms.size(), at(0.5), at(0.99), frame_ms.empty() ? 0.0 : frame_ms.back());
}

}  // namespace
}  // namespace lb

int main(int argc, char** argv) {
  const int matches = argc > 1 ? std::atoi(argv[1]) : 5;
  const int rolls = argc > 2 ? std::atoi(argv[2]) : 40;
  lb::BenchMatches(matches, true, 1.0f / 60.0f);
  lb::BenchMatches(matches, false, 1.0f / 60.0f);
  lb::BenchMatches(matches, false, 1.0f / 30.0f);
  lb::BenchImpact(rolls);
  return 0;
}
