// MainCanvas/Popups/Reward: the reward popup, opened over the daily wheel. A cash prize shows a
// big coin and "+amount" with the double-by-video offer (and a button to decline it); an item
// prize shows the item's thumbnail in a frame, named by its kind, with the claim button.
#include <string>

#include "content/menus/dialog_parts.h"
#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "game/data/navigation_types.h"
#include "game/menus/reward_pop_up_controller.h"

namespace lb::content {
namespace {

using namespace kit;

struct ItemShow {
  GameObject* root = nullptr;
  ui::Image* picture = nullptr;
};

// One kind's presentation (hidden until a prize of that kind): the thumbnail in a frame and its
// caption.
ItemShow BuildItemShow(World& w, GameObject* panel, const char* name, const char* caption) {
  ItemShow show;
  show.root = &ui::CreateRect(w, name, panel, {520, 520}).gameObject();
  ui::RectOf(*show.root).SetAnchoredPosition({0.0f, 110.0f});
  ui::Image& frame = Panel(w, "Frame", show.root, {400, 400}, palette::kNightDeep);
  frame.SetRaycastTarget(false);
  frame.rectTransform().SetAnchoredPosition({0.0f, 40.0f});
  ui::Image& picture = ui::CreateImage(w, "Picture", &frame.gameObject(), {360, 360});
  picture.SetRaycastTarget(false);
  picture.SetPreserveAspect(true);
  show.picture = &picture;
  Label(w, "Caption", show.root, {520, 80}, caption, 56, palette::kGold)
      .rectTransform()
      .SetAnchoredPosition({0.0f, -220.0f});
  show.root->SetActive(false);
  return show;
}

GameObject* BuildRewardPopup(World& w, GameObject* parent) {
  const PopupFrame frame = MakePopupFrame(
      w, parent, std::string(data::PopupName(data::Popup::Reward)), {880, 1240}, "REWARD!");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<RewardPopUpController>();

  // The cash prize.
  GameObject* cash = &ui::CreateRect(w, "Cash", panel, {520, 520}).gameObject();
  ui::RectOf(*cash).SetAnchoredPosition({0.0f, 110.0f});
  ui::Image& coin = ui::CreateImage(w, "Coin", cash, {280, 280});
  if (!KitArt().coin.IsNone()) coin.SetSprite(KitArt().coin);
  coin.SetRaycastTarget(false);
  coin.rectTransform().SetAnchoredPosition({0.0f, 60.0f});
  ui::Text& amount = Label(w, "Amount", cash, {520, 120}, "", 96, palette::kGold);
  amount.rectTransform().SetAnchoredPosition({0.0f, -180.0f});
  popup->cashObj = cash->ref();
  popup->amountText = &amount;

  const ItemShow theme = BuildItemShow(w, panel, "Theme", "NEW LANE THEME!");
  const ItemShow ball = BuildItemShow(w, panel, "Ball", "NEW BALL!");
  const ItemShow pins = BuildItemShow(w, panel, "Pins", "NEW PINS!");
  popup->bgThemeObj = theme.root->ref();
  popup->bgThemeSp = theme.picture;
  popup->ballTheme = ball.root->ref();
  popup->ballSp = ball.picture;
  popup->pinTheme = pins.root->ref();
  popup->pinSp = pins.picture;

  // The video offer, with a way to decline it.
  GameObject* offer = &ui::CreateRect(w, "DoubleReward", panel, {800, 320}).gameObject();
  AnchorAt(ui::RectOf(*offer), {0.5f, 0.0f}, {0.0f, 40.0f});
  ui::Button& video =
      KitButton(w, "WatchVideo", offer, {620, 140}, "DOUBLE IT", palette::kGreen, 56);
  AnchorAt(ui::RectOf(video.gameObject()), {0.5f, 1.0f}, {0.0f, 0.0f});
  BindClick(video, *popup, &RewardPopUpController::DoubleRewardButton);
  ui::Button& decline =
      KitButton(w, "NoThanks", offer, {420, 124}, "NO THANKS", palette::kBlue, 46);
  AnchorAt(ui::RectOf(decline.gameObject()), {0.5f, 0.0f}, {0.0f, 10.0f});
  BindClick(decline, *popup, &RewardPopUpController::CloseButton);
  popup->doubleRewardObj = offer->ref();

  GameObject* claim = &ui::CreateRect(w, "ClaimButton", panel, {800, 200}).gameObject();
  AnchorAt(ui::RectOf(*claim), {0.5f, 0.0f}, {0.0f, 60.0f});
  ui::Button& claim_button =
      KitButton(w, "Claim", claim, {520, 150}, "CLAIM", palette::kOrange, 60);
  BindClick(claim_button, *popup, &RewardPopUpController::CloseButton);
  popup->claimButtonObj = claim->ref();
  claim->SetActive(false);
  return frame.root;
}

}  // namespace

void RegisterRewardPopup(World& w) {
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::Reward)), BuildRewardPopup);
}

}  // namespace lb::content
