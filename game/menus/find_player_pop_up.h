// FindPlayerPopUp: the matching popup (MultiPlayerFind). It presents the computer opponent as an
// online player just found: the opponent's avatar rolls, a random name and avatar are revealed,
// both stakes of 100 fly into a pot of 200 (the player's fee is paid as its coin lands), and the
// match scene loads 4 or 5 s after the popup's first frame.
//
// Rules:
// - The popup's animation calls StopAnimation (the reveal) and StartMoneyAnimation (the pot) well
//   before the scene change; the pot sequence takes 1.45 s from its call.
// - OpponentName never answers the player's own name: one time in ten "Guest" + 101..9998,
//   otherwise a name of the catalogue. A catalogue with no name other than the player's (which
//   would never end the draw) falls back to the "Guest" form, with a warning.
// - On the match's load: a rematch (leaving GamePlayMO in a two-player game) draws who throws
//   first; once loaded, the popup closes and the home screen is switched off.
// - Back (button or back key) leaves matching: the home screen on the home scene, otherwise the
//   way home. A fee already paid stays paid.
// - Trace: {"ev":"opponent","name":...,"avatar":n} when the opponent is drawn.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"

namespace lb {

class FindPlayerPopUp : public Component, public BackKeyHandler {
 public:
  static constexpr float RollDelaySeconds = 0.2f;
  static constexpr float CoinGapSeconds = 0.4f;
  static constexpr float PulseScale = 1.1f;
  static constexpr float PulseSeconds = 0.1f;

  Ref<ui::Image> playerProfile;
  Ref<ui::Image> opponentProfile;
  Ref<ui::Text> playerNameText;
  Ref<ui::Text> opponentNameText;
  Ref<ui::Text> playerCash;
  Ref<ui::Text> opponentCash;
  Ref<ui::Text> totalCash;
  Ref<Animator> opponentProfileAnim;
  ObjectRef opponentProfileDetail;

  void Back_Btn_Click();
  void StopAnimation();
  void StartMoneyAnimation();
  static std::string OpponentName();

  void OnBackKey() override { Back_Btn_Click(); }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  Routine Matching();
  Routine PotSequence();
};

}  // namespace lb
