/*
 * Fills promotion cards from ad content and runs the two full-screen cards on frame time. Update
 * passes the frame's delta to Tick, which advances the card's elapsed time; how the card may close
 * and end follows from that time. LateUpdate turns the back key into Close, which reports through
 * the events set on the card.
 */
#include "game/ads/promotion_cards.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"

namespace lb {
namespace {

void ShowSprite(ui::Image* image, const std::string& path) {
  if (image == nullptr || path.empty() || !Resources::HasCurrent()) return;
  if (const std::shared_ptr<const ui::Sprite> sprite = Resources::Current().Load<ui::Sprite>(path))
    image->SetSprite(*sprite);
}

void SetText(ui::Text* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

// Whole seconds left, counted up ("3" from 2.01 to 3.0 left).
int SecondsLeft(float total, float elapsed) {
  // The small subtraction absorbs rounding noise: 2.00005 s left shows 2, not 3. With nothing left
  // the result is still 0.
  return static_cast<int>(std::ceil(std::max(0.0f, total - elapsed) - 1e-4f));
}

}  // namespace

void PromotionCard::Fill(const AdContent& content) {
  SetText(headline.get(), content.headline);
  SetText(body.get(), content.body);
  SetText(callToAction.get(), content.call_to_action);
  ShowSprite(icon.get(), content.icon);
  // An ad without pictures shows its icon in the large slot too.
  ShowSprite(picture.get(), content.images.empty() ? content.icon : content.images.front());
}

// ---- Both cards ----

void AdCardController::SetCloseShown(bool shown) {
  if (GameObject* button = closeButton.get()) button->SetActive(shown);
}

void AdCardController::Update() {
  // Without a clock the delta is zero, so the card's time stands still.
  Tick(Clock::HasCurrent() ? Clock::Current().deltaTime() : 0.0f);
}

void AdCardController::LateUpdate() {
  if (input::BackPressed() && closable()) Close();
}

void AdCardController::Close() {
  // A second press before the card is gone finds closed_ set and reports nothing.
  if (closed_ || !closable()) return;
  closed_ = true;
  const AdShowEnd end = EndNow();
  // The end and the callback are copied out before Destroy, so the report needs nothing from the
  // card.
  const std::function<void(AdShowEnd)> closed = events.closed;
  World::Current().Destroy(&gameObject());
  if (closed) closed(end);
}

// ---- Interstitial ----

void InterstitialCardController::Start() {
  SetCloseShown(false);
  // A zero tick writes the opening "Close in 2" without advancing time.
  Tick(0.0f);
}

void InterstitialCardController::Tick(float delta) {
  // Sampled before time moves, so the button is revealed only on the tick that crosses the limit,
  // such as 1.99 to 2.01.
  const bool was_closable = closable();
  elapsed_ += delta;
  if (ui::Text* wait = waitText.get())
    wait->SetText("Close in " + std::to_string(SecondsLeft(CloseDelaySeconds, elapsed_)));
  if (closable() && !was_closable) {
    SetCloseShown(true);
    if (ui::Text* wait = waitText.get()) wait->gameObject().SetActive(false);
  }
}

// ---- Rewarded video ----

void VideoCardController::Start() {
  SetCloseShown(true);
  ShowProgress();
}

void VideoCardController::ShowProgress() {
  // At 2.5 s the bar is half full; the cap covers a last frame that overshoots. Once finished, the
  // labels are left to Tick.
  if (ui::Image* bar = progress.get()) bar->SetFillAmount(std::min(1.0f, elapsed_ / VideoSeconds));
  if (finished()) return;
  SetText(countdownText.get(), "Reward in " + std::to_string(SecondsLeft(VideoSeconds, elapsed_)));
  SetText(closeLabel.get(), "SKIP");
}

void VideoCardController::Tick(float delta) {
  if (finished()) return;
  elapsed_ += delta;
  ShowProgress();
  // Only the tick that reaches the end gets here, so the reward is reported once, and before any
  // completed close.
  if (finished() && !rewarded_) {
    rewarded_ = true;
    SetText(countdownText.get(), "Reward earned!");
    SetText(closeLabel.get(), "CLOSE");
    if (events.reward_earned) events.reward_earned();
  }
}

bool AdCardOnScreen() {
  return World::HasCurrent() && World::Current().FindObjectOfType<AdCardController>() != nullptr;
}

}  // namespace lb
