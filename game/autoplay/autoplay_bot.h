// AutoplayBot: the built-in player of --autoplay. It plays the person's side of the game through
// the same pointer input a person uses (down, move and up events at screen pixels pushed into the
// InputSystem), from the splash onwards:
// - An ad card comes first, whatever else goes on: an interstitial is closed once its close
//   button shows; a rewarded video is watched to its end and closed, except one in five, skipped
//   after 1 to 3 s.
// - On the home screen (no popup open, no cover) it first runs its errands, each at most once a
//   visit and only once the screen has been up for HomeSettleSeconds (a first run's profile popup
//   opens in that time): the daily wheel when a spin is free, now and then the catalogue (buying or
//   applying something it can afford) and now and then the settings. Then it starts a game with
//   the Practice or the Match button, as its mode says: practice always; match whenever the player
//   can pay and the tutorial is done (practice otherwise); mixed, either of those at random.
// - A popup it meets is dealt with by its handler: the matching popup is waited out; the profile
//   gets a new avatar (and sometimes a new name) and is saved; the wheel is spun when the spin is
//   free and left when it is not; in the catalogue it buys or applies one item it can afford, on a
//   tab where there is one, and leaves; the settings are looked at and closed. A popup it has no
//   handler for is closed with the back key.
// - On a result popup it waits for the reward to land and the ways out to show, sometimes asks for
//   the video (one time in three, while it is on offer), then goes Home, or, after a match it can
//   pay for again and as its mode says, Next into a rematch; and plays on.
// - On the lane it picks a ball on the ball-select panel when the panel is up (a click on the
//   button's widget centre), drags the ball to its line, may turn the aim on the handle, swings and
//   flicks with the spin indicator wherever its plan says. It follows the first-game tutorial step
//   by step. The computer opponent's turns are left alone.
//
// Rules: one gesture at a time, one pointer event a frame; on the lane the bot acts only while the
// ball is ready for the person (no computer turn, no time-out, the camera settled). Its draws come
// from its own random stream seeded at creation, so the game's own draws are the same with or
// without it. It plays `games` games (default 1); after the last one's end it does nothing more
// and, headless, asks the engine to quit 2 s later.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/object/component.h"
#include "engine/time/routine.h"
#include "game/autoplay/autoplay_plan.h"

namespace lb {

class InputSystem;

namespace autoplay {

// Which game the bot starts from the home screen.
enum class AutoplayMode { kPractice, kMatch, kMixed };

class AutoplayBot : public Component {
 public:
  static constexpr float QuitDelayAfterGameOver = 2.0f;
  static constexpr float HomeSettleSeconds = 1.5f;
  static constexpr float CatalogueChance = 0.5f;
  static constexpr float SettingsChance = 0.3f;

  AutoplayBot(InputSystem* input, float skill, uint64_t seed,
              AutoplayMode mode = AutoplayMode::kMixed, int games = 1)
      : input_(input), skill_(skill), mode_(mode), games_(games), random_(seed) {}

  float skill() const { return skill_; }
  int gesturesMade() const { return gestures_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool BallReady() const;
  // The menus: true while there is something off the lane for the bot to do or wait for.
  bool InMenus() const;
  Routine MenuStep();
  Routine StartGame();
  Routine DealWithPopup(std::string popup);
  Routine DealWithAdCard();
  // The home screen's errands (autoplay_menus.cpp): true when one was started.
  Routine HomeErrand(bool* started);
  Routine ProfileStep();
  Routine DailySpinStep();
  Routine CatalogueStep();
  Routine SettingsStep();
  // A result popup: the reward, maybe the video, then Home or Next.
  Routine LeaveResult(std::string popup);
  // Whether a match (rather than practice) is what the mode asks for now, given it can pay.
  bool WantsMatch(bool can_match);
  // A press and release at the centre of the widget at `path` (nothing when it cannot be clicked).
  Routine ClickWidget(std::string path);
  // The ball buttons of the open ball-select panel, when it takes a pick from the person.
  static std::vector<GameObject*> OfferedBalls();
  Routine PlayStep();
  Routine PickBall();
  // Pointer gestures, one event a frame.
  Routine Press(Vec2 at);
  Routine DragTo(Vec2 from, Vec2 to, int steps);
  Routine Release(Vec2 at);
  void Push(int kind, Vec2 at);

  InputSystem* input_ = nullptr;
  float skill_ = 0.7f;
  AutoplayMode mode_ = AutoplayMode::kMixed;
  int games_ = 1;
  Random random_;
  bool busy_ = false;
  int gestures_ = 0;
  int games_seen_ = 0;
  double quit_at_ = -1.0;
  // The current visit of the home screen: when it began (-1: not on it) and the errands done.
  double home_since_ = -1.0;
  bool wheel_done_ = false;
  bool catalogue_done_ = false;
  bool settings_done_ = false;
};

}  // namespace autoplay
}  // namespace lb
