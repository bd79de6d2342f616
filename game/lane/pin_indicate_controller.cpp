/*
 * Keeps the down state of the ten slots in its own array and mirrors it into the images, so the
 * pins can ask what is already marked without looking at sprites. Sliding the diagram in and out
 * is separate and leaves those marks alone.
 */
#include "game/lane/pin_indicate_controller.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace lb {

void PinIndicateController::ResetPins() {
  for (int i = 0; i < kPinCount; ++i) SetPinImage(i, false);
}

bool PinIndicateController::IsPinDisable(int index) const {
  return index >= 0 && index < kPinCount && down_[static_cast<size_t>(index)];
}

void PinIndicateController::SetPinImage(int index, bool isDown) {
  if (index < 0 || index >= kPinCount) return;
  // Recorded before the image is looked up, so IsPinDisable stays right even when the slot has no
  // image.
  down_[static_cast<size_t>(index)] = isDown;
  if (static_cast<size_t>(index) >= pins.size()) return;
  if (ui::Image* image = pins[static_cast<size_t>(index)].get())
    image->SetSprite(isDown ? pinDown : pinStand);
}

void PinIndicateController::MoveThis(bool isPlayer, bool isIn) {
  auto* rect = gameObject().GetComponent<ui::RectTransform>();
  if (rect == nullptr) return;
  // The two diagrams mirror each other: aside is -190 for the player and 190 for the opponent,
  // shown is -20 and 20.
  const float x = (isIn ? kAsideX : kShownX) * (isPlayer ? -1.0f : 1.0f);
  slide_.Kill(false);
  // Held as a reference and looked up again at the end, because the diagram may be destroyed
  // during the slide.
  ObjectRef self = gameObject().ref();
  slide_ = ui::TweenAnchoredPositionX(*rect, x, kSlideSeconds)
               .SetEase(Ease::kLinear)
               .OnComplete([self, isIn] {
                 if (GameObject* o = self.get()) o->SetActive(!isIn);
               });
}

}  // namespace lb
