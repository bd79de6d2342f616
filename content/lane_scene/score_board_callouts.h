// The call-outs of the lane scene: one big, bold word per roll result over the lane with a
// rotating ray burst behind it, played by an Animator (one trigger and one clip per word; every
// clip ends with the "DisableAllObj" event) and driven by BowlingTermAnimationController.
#pragma once

#include <memory>

#include "engine/anim/animator_controller.h"

namespace lb {
class GameObject;
class World;

namespace content {

struct ScoreBoardArt;

// The words with a call-out, in the order their states are added.
inline constexpr const char* kCalloutWords[] = {"Split",  "Open",    "Spare",  "Strike",
                                                "Double", "Tripple", "Fourth", "Perfect"};
// Seconds each call-out clip lasts (the turn flow waits 2.2 s after starting one).
inline constexpr float kCalloutSeconds = 1.8f;

// The state machine: "Idle" (default), then one state per word entered from any state by the
// trigger of that name and left for "Idle" at its end.
std::shared_ptr<const AnimatorController> MakeCalloutController();
// Builds the call-out root under `parent` (its children start hidden) with the Animator and the
// controller component; returns the root.
GameObject* BuildCallouts(World& world, GameObject* parent, const ScoreBoardArt& art);

}  // namespace content
}  // namespace lb
