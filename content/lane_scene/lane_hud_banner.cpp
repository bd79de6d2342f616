/*
 * Builds the animator controller that shows whose turn it is on the banner. Two triggers can
 * interrupt any state to play a two-second clip, and no transition leads back to "Hidden", so
 * after the first turn the banner stays as a badge.
 */
#include "content/lane_scene/lane_hud_banner.h"

namespace lb::content {
namespace {

std::shared_ptr<const AnimationClip> TurnClip(const char* name, bool player) {
  auto clip = std::make_shared<AnimationClip>(name, 2.0f, false);
  // The empty path is the banner itself. It overshoots slightly while growing to full size by 0.3
  // s, holds until 1.6 s, then shrinks to 0.55 by 2 s.
  clip->AddTrack("", AnimatedProperty::kLocalScale)
      .Key(0.0f, Vec3(0.0f), Interpolation::Eased(Ease::kOutBack))
      .Key(0.3f, Vec3(1.0f))
      .Key(1.6f, Vec3(1.0f), Interpolation::Eased(Ease::kInOutSine))
      .Key(2.0f, Vec3(0.55f));
  clip->AddTrack("Turn1", AnimatedProperty::kActive).Key(0.0f, player);
  clip->AddTrack("Turn2", AnimatedProperty::kActive).Key(0.0f, !player);
  return clip;
}

std::shared_ptr<const AnimationClip> HiddenClip() {
  auto clip = std::make_shared<AnimationClip>("Hidden", 0.1f, false);
  clip->AddTrack("", AnimatedProperty::kLocalScale).Key(0.0f, Vec3(0.0f));
  return clip;
}

}  // namespace

std::shared_ptr<const AnimatorController> TurnBannerController() {
  // Built on the first call and then shared by every banner.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("TurnBanner");
    c->AddParameter("PlayerTurn", AnimatorParameterType::kTrigger);
    c->AddParameter("OpponentTurn", AnimatorParameterType::kTrigger);
    c->AddState("Hidden", HiddenClip());
    c->AddState("PlayerTurn", TurnClip("PlayerTurn", true), "PlayerAnim");
    c->AddState("OpponentTurn", TurnClip("OpponentTurn", false), "OpponentAnim");
    c->AddAnyStateTransition("PlayerTurn").When("PlayerTurn");
    c->AddAnyStateTransition("OpponentTurn").When("OpponentTurn");
    return std::shared_ptr<const AnimatorController>(std::move(c));
  }();
  return controller;
}

}  // namespace lb::content
