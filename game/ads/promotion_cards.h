// The desktop's ad pictures: with no ad network on the desktop, its ads are the game's own
// promotions (a lane theme, a ball, a pin look) drawn as cards by the game (PromotionPresenter
// puts them up).
//
// - PromotionCard: the texts and pictures of one promotion, on every card and on the banner strip.
// - InterstitialCardController: a card over the whole screen whose close button appears after
//   2 s; closing it ends the ad (completed).
// - VideoCardController: a 5-second video with a countdown. At its end the reward is earned and
//   the card says so; closing before the end is a skip and pays nothing.
//
// Rules: a card takes every press while it is up. While a card is up the device back key belongs
// to it (as a phone's ad covers the game): it closes the card when the close button shows, and the
// game's own back handling ignores it (AdCardOnScreen). The card reads the key late in the frame,
// after every Update, so the game sees the card still up in the frame it closes. A card reports
// its close once and then destroys itself.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/platform/ad_presenter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace lb {

class PromotionCard : public Component {
 public:
  Ref<ui::Text> headline;
  Ref<ui::Text> body;
  Ref<ui::Text> callToAction;
  Ref<ui::Image> picture;  // the first of the ad's pictures
  Ref<ui::Image> icon;

  void Fill(const AdContent& content);
};

// What both full-screen cards share: the events to report and the close button.
class AdCardController : public Component {
 public:
  AdPresenter::FullScreenEvents events;
  ObjectRef closeButton;

  // Whether the close button shows (and the back key closes).
  virtual bool closable() const = 0;
  // The close button: reports the end and takes the card down (nothing while not closable).
  void Close();

 protected:
  void Update() override;
  void LateUpdate() override;
  // How the card ends if closed now.
  virtual AdShowEnd EndNow() const = 0;
  // Called each frame (Update).
  virtual void Tick(float /*delta*/) {}
  // Shows or hides the close button.
  void SetCloseShown(bool shown);

 private:
  bool closed_ = false;
};

class InterstitialCardController : public AdCardController {
 public:
  static constexpr float CloseDelaySeconds = 2.0f;

  // "Close in 2": the wait before the close button appears.
  Ref<ui::Text> waitText;

  bool closable() const override { return elapsed_ >= CloseDelaySeconds; }

 protected:
  void Start() override;
  AdShowEnd EndNow() const override { return AdShowEnd::kCompleted; }
  void Tick(float delta) override;

 private:
  float elapsed_ = 0.0f;
};

class VideoCardController : public AdCardController {
 public:
  static constexpr float VideoSeconds = 5.0f;

  Ref<ui::Text> countdownText;
  Ref<ui::Image> progress;  // a filled bar: the part of the video played
  Ref<ui::Text> closeLabel;

  // The video can always be closed: before its end that is a skip.
  bool closable() const override { return true; }
  bool finished() const { return elapsed_ >= VideoSeconds; }

 protected:
  void Start() override;
  AdShowEnd EndNow() const override {
    return finished() ? AdShowEnd::kCompleted : AdShowEnd::kSkipped;
  }
  void Tick(float delta) override;

 private:
  void ShowProgress();

  float elapsed_ = 0.0f;
  bool rewarded_ = false;
};

// Whether an ad card covers the screen now.
bool AdCardOnScreen();

}  // namespace lb
