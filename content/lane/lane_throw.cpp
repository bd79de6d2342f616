/*
 * Plays one throw from launch to pin count in a private physics world. The step lambda advances
 * that world and does the bookkeeping for both phases, so fallen pins, bad values and cost figures
 * gather in the result throughout. The roll loop reads the ball after a step to record its
 * crossings and decide when the roll is over; the settling phase then steps on until the standing
 * pins are still. PocketBand afterwards reduces a finished result to a small integer.
 */
#include "content/lane/lane_throw.h"

#include <time.h>

#include <cmath>

#include "content/lane/lane_physics.h"

namespace lb::lane {
namespace {

using physics::AxisLocks;
using physics::BodyId;
using physics::ForceMode;
using physics::PhysicsWorld;

// Counts CPU time of the calling thread, not elapsed time, so waiting while other threads run adds
// nothing. For example, 1 s and 500,000,000 ns give 1500 ms.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

constexpr float kSettleWaitSeconds = 2.0f;
constexpr float kSettledAngularSpeed = 0.1f;

}  // namespace

ThrowResult SimulateThrow(const ThrowInput& input, const ThrowOptions& options) {
  ThrowResult result;
  PhysicsWorld world;
  const LaneBodies lane = BuildLanePhysics(world, options.pin_hull_segments);
  const BodyId ball = CreateBall(world, Vec3(input.x, kBallRadius, kBallRestPosition.z),
                                 input.yaw_degrees, input.mass);
  const WorldBounds bounds = LaneWorldBounds();
  const float dt = options.fixed_step;

  const double cpu_start = ThreadCpuMs();
  world.SetRotationLocks(ball, AxisLocks::All());
  world.AddForce(ball, ForwardOf(world.Rotation(ball)) * lane_rules::LaunchForce(input.ball_slot),
                 ForceMode::kForce);
  // Rounding instead of truncating keeps a quotient that lands just under a whole number from
  // losing a step: 0.3 s at 0.02 s gives 15.
  const int lock_steps = static_cast<int>(std::lround(lane_rules::kLaunchRotationLockSeconds / dt));

  // The order matters: the world moves first, then sleep settings follow the new positions, and
  // then awake bodies are counted.
  auto step = [&] {
    const double t0 = ThreadCpuMs();
    world.Step(dt);
    result.max_step_ms = std::max(result.max_step_ms, ThreadCpuMs() - t0);
    ++result.steps;
    UpdatePitSleep(world, ball, BallBodySettings());
    if (!world.IsSleeping(ball)) ++result.awake_body_steps;
    for (int i = 0; i < kPinCount; ++i) {
      const BodyId pin = lane.pins[static_cast<size_t>(i)];
      const Vec3 p = world.Position(pin);
      const Quat q = world.Rotation(pin);
      // A pin with a bad pose skips the tests below, since comparisons with NaN are false and
      // would tell nothing. Its earlier fallen mark is kept.
      if (!Finite(p) || !Finite(world.LinearVelocity(pin)) || !std::isfinite(q.w)) {
        result.any_nan = true;
        continue;
      }
      // The mark is set and never cleared, so a pin that tips past the limit and rocks back
      // upright still counts as down.
      if (PinIsDown(p, q)) result.down[static_cast<size_t>(i)] = true;
      UpdatePitSleep(world, pin, PinBodySettings());
      if (!world.IsSleeping(pin)) ++result.awake_body_steps;
      // Being outside on a single axis is enough.
      if (glm::any(glm::lessThan(p, bounds.min)) || glm::any(glm::greaterThan(p, bounds.max))) {
        result.pin_left_world = true;
      }
      // Below the deck while over it: fell through.
      if (p.y < -1.0f && p.z < kDeckEndZ - 1.0f && p.x > kLaneMinX && p.x < kLaneMaxX) {
        result.pin_left_world = true;
      }
    }
    if (!Finite(world.Position(ball)) || !Finite(world.LinearVelocity(ball))) result.any_nan = true;
  };

  // The roll.
  const float pins_z = kHeadPinZ - kBallRadius - PinBellyRadius();
  bool rolling = true;
  const int max_roll_steps = static_cast<int>(options.max_roll_seconds / dt);
  int roll_steps = 0;
  while (rolling) {
    step();
    ++roll_steps;
    // The count is raised before this test, so with 15 lock steps the first 15 run locked and the
    // torque is first felt in the 16th. The equality makes the release happen once.
    if (roll_steps == lock_steps) {
      world.SetRotationLocks(ball, AxisLocks::None());
      if (input.spin != 0.0f) {
        world.AddTorque(ball, Vec3(0.0f, 0.0f, input.spin), ForceMode::kForce);
      }
    }
    const Vec3 p = world.Position(ball);
    const Vec3 v = world.LinearVelocity(ball);
    if (!result.reached_oil_end && p.z >= kOilEndZ) {
      result.reached_oil_end = true;
      result.ball_vx_at_oil_end = v.x;
    }
    // The last step before the ball's centre reaches the row where it can first touch a pin.
    if (!result.reached_pins) {
      if (p.z >= pins_z) {
        result.reached_pins = true;
      } else {
        result.ball_vx_at_pins = v.x;
        // Taking z as the second argument measures the angle from straight down the lane: speeds
        // of 1 sideways and 10 forward give about 5.7 degrees.
        result.entry_degrees = std::atan2(v.x, v.z) * kRadToDeg;
      }
    }
    if (!result.reached_head_pin && p.z >= kHeadPinZ) {
      result.reached_head_pin = true;
      result.ball_x_at_head_pin = p.x;
    }
    // With a radius of 2.5 the centre must sink below 2.0 beside the lane. The head pin test above
    // runs first, so a ball that drops after passing that row is not a gutter ball.
    if (p.z < kDeckEndZ && p.y < kBallRadius - 0.5f && (p.x < kLaneMinX || p.x > kLaneMaxX)) {
      if (!result.reached_head_pin) result.gutter = true;
    }
    // Pins can leave the trigger too, so both ids are compared.
    for (const physics::TriggerEvent& e : world.TriggersExited()) {
      if (e.trigger == lane.trigger && e.other == ball) rolling = false;
    }
    if (p.x < kMinXBoundary || p.x > kMaxXBoundary) {
      result.left_sideways = true;
      rolling = false;
    }
    // The position tests above are false for NaN, so without this a broken ball would roll on
    // until the time limit.
    if (result.any_nan) rolling = false;
    // Testing rolling first means a roll that ends in its last permitted step is not reported as
    // timed out.
    if (rolling && roll_steps >= max_roll_steps) {
      result.roll_timed_out = true;
      rolling = false;
    }
  }
  result.roll_seconds = static_cast<float>(roll_steps) * dt;

  // Settling, then the count.
  const double settle_cpu_start = ThreadCpuMs();
  // Fallen pins are passed over, as they may go on spinning without changing the count. With all
  // ten down this is true at once.
  auto all_settled = [&] {
    for (int i = 0; i < kPinCount; ++i) {
      if (result.down[static_cast<size_t>(i)]) continue;
      if (glm::length(world.AngularVelocity(lane.pins[static_cast<size_t>(i)])) >=
          kSettledAngularSpeed) {
        return false;
      }
    }
    return true;
  };
  const int max_settle_steps = static_cast<int>(options.max_settle_seconds / dt);
  const int wait_steps = static_cast<int>(std::lround(kSettleWaitSeconds / dt));
  int settle_steps = 0;
  // Both calls share settle_steps with the fixed wait, so the cap covers the phase as a whole and
  // not each call: 10 s at 0.02 s is 500 steps.
  auto step_until_settled = [&] {
    while (!all_settled() && settle_steps < max_settle_steps) {
      step();
      ++settle_steps;
    }
  };
  // This wait runs in full even if the pins are already still, which gives a slow-starting fall
  // time to show.
  while (settle_steps < wait_steps) {
    step();
    ++settle_steps;
  }
  step_until_settled();
  // A pin can pass the speed test for an instant, for example at the turning point of a wobble, so
  // two more steps are run before it is tested again.
  for (int i = 0; i < 2 && settle_steps < max_settle_steps; ++i, ++settle_steps) step();
  step_until_settled();
  // Pins that come to rest exactly on the last permitted step do not count as capped.
  if (settle_steps >= max_settle_steps && !all_settled()) result.settle_capped = true;
  // The step marks fallen pins itself, so the count below includes the poses it produces.
  step();
  ++settle_steps;
  result.settle_seconds = static_cast<float>(settle_steps) * dt;

  for (bool d : result.down) result.pins_down += d ? 1 : 0;
  result.strike = result.pins_down == kPinCount;
  result.cpu_ms = ThreadCpuMs() - cpu_start;
  result.settle_cpu_ms = ThreadCpuMs() - settle_cpu_start;
  return result;
}

// A crossing 0.3 spacings off centre gives 2.4 and so band 2. lround takes halves away from zero,
// which keeps the bands symmetrical about the centre line.
int PocketBand(const ThrowResult& result) {
  const float spacings = (result.ball_x_at_head_pin - kCenterX) / kPinSpacing;
  return static_cast<int>(std::lround(spacings * static_cast<float>(kPocketBandsPerSpacing)));
}

}  // namespace lb::lane
