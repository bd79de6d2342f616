/*
 * Writes the stored cash into the coin text and fits the background to it. Set_Coin_Text sets the
 * number and starts SizeBackground afresh, which works across several frame ends: the text first
 * takes its natural width, then the background is sized from it between MinWidth and MaxWidth.
 * Update hides the panel in a lane scene while no popup is open.
 */
#include "game/menus/cash_panel_controller.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "game/data/general_data_manager.h"
#include "game/lane/game_play_controller.h"

namespace lb {
namespace {
float Width(const Ref<ui::RectTransform>& rect) {
  const ui::RectTransform* r = rect.get();
  return r != nullptr ? r->rect().width : 0.0f;
}
}  // namespace

void CashPanelController::Set_Coin_Text() {
  if (ui::Text* text = coinText.get())
    text->SetText(std::to_string(data::GeneralDataManager::Cash()));
  if (!isActiveAndEnabled()) return;
  // An earlier sizing may still be waiting for a frame end; stopping it keeps two from setting
  // widths in turn.
  StopRoutine(_sizing);
  _sizing = StartRoutine(SizeBackground());
}

Routine CashPanelController::SizeBackground() {
  co_await EndOfFrame{};
  if (ui::ContentSizeFitter* fitter = contentSizeFitter.get()) fitter->SetEnabled(true);
  if (ui::Text* text = coinText.get())
    text->SetBestFit(false, text->bestFitMinSize(), text->bestFitMaxSize());
  co_await EndOfFrame{};
  // Only half the coin's width counts: a coin of 60, text of 100 and add icon of 40 give 30 + 100
  // + 40 = 170, plus Margin.
  const float wanted = Width(coinRect) * 0.5f + Width(textRect) + Width(addIconRect) + Margin;
  const float width = std::clamp(wanted, MinWidth, MaxWidth);
  if (ui::RectTransform* bg = bgRect.get())
    bg->SetSizeWithCurrentAnchors(ui::Axis::kHorizontal, width);
  if (width < MaxWidth) co_return;
  // At the maximum width the text gets a fixed width and shrinks its font instead; the fitter is
  // switched off first because it would set the width back.
  if (ui::ContentSizeFitter* fitter = contentSizeFitter.get()) fitter->SetEnabled(false);
  co_await EndOfFrame{};
  if (ui::RectTransform* text_rect = textRect.get())
    text_rect->SetSizeWithCurrentAnchors(ui::Axis::kHorizontal, LongTextWidth);
  if (ui::Text* text = coinText.get())
    text->SetBestFit(true, text->bestFitMinSize(), text->bestFitMaxSize());
}

Vec3 CashPanelController::CashIconPos() const {
  if (const ui::RectTransform* coin = coinRect.get()) return coin->transform().position();
  return transform().position();
}

void CashPanelController::Update() {
  if (GamePlayController::Inst() != nullptr && !data::GeneralDataManager::ActivePopUpObj())
    gameObject().SetActive(false);
}

}  // namespace lb
