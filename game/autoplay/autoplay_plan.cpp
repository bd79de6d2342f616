/*
 * Draws the random numbers for one throw, with wider ranges for line, aim and spin as skill falls
 * from 1 to 0; the pause and the pull ignore skill.
 */
#include "game/autoplay/autoplay_plan.h"

#include "engine/core/math.h"
#include "game/lane/game_play_manager.h"

namespace lb::autoplay {
namespace {

// The pocket beside the head pin, where a straight ball carries the rack best.
constexpr float kPocketX = 22.6f;

}  // namespace

AutoplayPlan DrawPlan(Random& random, float skill) {
  const float s = Clamp(skill, 0.0f, 1.0f);
  const float wild = 1.0f - s;
  AutoplayPlan plan;
  // Skill 1 gives 0.4 units either side of the pocket, skill 0.5 gives 4.2.
  const float spread = 0.4f + 7.6f * wild;
  plan.line_x = Clamp(kPocketX + random.Range(-spread, spread), GamePlayManager::MinXForDrag,
                      GamePlayManager::MaxXForDrag);
  // The chance is 0.15 at skill 1 and 0.75 at skill 0.
  plan.turn_handle = random.Range(0.0f, 1.0f) < 0.15f + 0.6f * wild;
  plan.yaw = plan.turn_handle ? random.Range(-6.0f * wild - 0.5f, 6.0f * wild + 0.5f) : 0.0f;
  plan.spin_angle = random.Range(-30.0f * wild - 1.0f, 30.0f * wild + 1.0f);
  plan.think_seconds = random.Range(0.3f, 1.2f);
  plan.pull_pixels = random.Range(90.0f, 220.0f);
  return plan;
}

}  // namespace lb::autoplay
