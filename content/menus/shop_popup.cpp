// MainCanvas/Popups/ShopPopUp: the shop, opened over whatever is open by the shop buttons. It
// offers a pile of cash for a rewarded video: the coin and the amount, the watch-video button and
// the close button.
#include <string>

#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "game/data/navigation_types.h"
#include "game/menus/shop_pop_up.h"

namespace lb::content {
namespace {

using namespace kit;

// Builds the whole popup under parent and returns its root. The ShopPopUp component sits on that
// root, while the widgets hang from the frame's inner panel, so an object added to the root
// instead would fall outside the panel's layout.
GameObject* BuildShopPopup(World& w, GameObject* parent) {
  const PopupFrame frame = MakePopupFrame(
      w, parent, std::string(data::PopupName(data::Popup::ShopPopUp)), {880, 1060}, "FREE CASH");
  GameObject* panel = frame.panel;
  auto* shop = frame.root->AddComponent<ShopPopUp>();
  // Both click handlers capture this handle instead of the raw pointer and test what get() returns
  // at each click, so a handler whose popup no longer resolves does nothing.
  const Ref<ShopPopUp> ref(shop);

  ui::Image& coin = ui::CreateImage(w, "Coin", panel, {220, 220});
  // When the kit has no coin art the image keeps its place without a sprite, and the rest of the
  // layout does not move.
  if (!KitArt().coin.IsNone()) coin.SetSprite(KitArt().coin);
  coin.SetRaycastTarget(false);
  coin.rectTransform().SetAnchoredPosition({0.0f, 230.0f});
  // The figure comes from ShopPopUp::VideoReward, so changing that constant changes the label with
  // it.
  ui::Text& amount = Label(w, "Amount", panel, {520, 120}, std::to_string(ShopPopUp::VideoReward),
                           96, palette::kGold);
  amount.rectTransform().SetAnchoredPosition({0.0f, 40.0f});
  Label(w, "Offer", panel, {760, 60}, "FOR EVERY VIDEO YOU WATCH", 40, {0.75f, 0.8f, 1.0f, 1.0f})
      .rectTransform()
      .SetAnchoredPosition({0.0f, -50.0f});
  shop->cashTxt = &amount;

  ui::Button& video =
      KitButton(w, "WatchVideo", panel, {620, 140}, "WATCH VIDEO", palette::kGreen, 56);
  ui::RectOf(video.gameObject()).SetAnchoredPosition({0.0f, -210.0f});
  video.onClick().AddListener([ref] {
    if (ShopPopUp* s = ref.get()) s->WatchVideoButton();
  });
  // The component gets a reference to the button's whole object, not to its Button part.
  shop->watchVideoAd = video.gameObject().ref();

  ui::Button& back = KitButton(w, "Back", panel, {420, 130}, "CLOSE", palette::kBlue, 52);
  AnchorAt(ui::RectOf(back.gameObject()), {0.5f, 0.0f}, {0.0f, 50.0f});
  back.onClick().AddListener([ref] {
    if (ShopPopUp* s = ref.get()) s->Back_Button_Click();
  });
  return frame.root;
}

}  // namespace

void RegisterShopPopup(World& w) {
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::ShopPopUp)), BuildShopPopup);
}

}  // namespace lb::content
