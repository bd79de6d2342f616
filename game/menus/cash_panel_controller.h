// CashPanelController: the cash counter on the persistent interface root (GameManager::coinObj).
//
// Rules:
// - Set_Coin_Text (when the counter is enabled, and whenever the balance changes or the record
//   loads) writes the balance in plain decimal and then, waiting for the end of the frame between
//   steps so the layout has settled, sizes the background: with the label fitted to its text, its
//   width is half the coin's width + the label's + the add icon's + 30, kept within 175 to 260.
//   When it reaches 260 the fitter is switched off and the label becomes a 115-wide box whose text
//   shrinks to fit, so long balances stay inside the counter.
// - Every frame: while the lane's play controller exists and no popup is open, the counter's
//   object is switched off (in the lane the counter shows only with a popup open; a popup's
//   CoinShowHide shows it again).
// - CashIconPos is where coins fly to: the coin icon's world position.
#pragma once

#include "engine/core/math.h"
#include "engine/object/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/cash_display.h"
#include "game/lane/singleton_component.h"

namespace lb {

class CashPanelController : public SingletonComponent<CashPanelController>,
                            public data::CashDisplay {
 public:
  static constexpr float MinWidth = 175.0f;
  static constexpr float MaxWidth = 260.0f;
  static constexpr float LongTextWidth = 115.0f;
  static constexpr float Margin = 30.0f;

  Ref<ui::Text> coinText;
  Ref<ui::RectTransform> bgRect;
  Ref<ui::RectTransform> coinRect;
  Ref<ui::RectTransform> textRect;
  Ref<ui::RectTransform> addIconRect;
  Ref<ui::ContentSizeFitter> contentSizeFitter;

  void Set_Coin_Text() override;
  Vec3 CashIconPos() const;

 protected:
  void OnEnable() override { Set_Coin_Text(); }
  void Update() override;

 private:
  Routine SizeBackground();
  RoutineHandle _sizing;
};

}  // namespace lb
