// The menus' templates: one per popup (registered under its Popup value's name, "MultiPlayerFind"),
// the toast ("Toast"), the flying coin ("Coin"), the native-ad layouts and the desktop's ad cards.
//
// Rules: RegisterMenuTemplates registers every template once per World, before the persistent
// root is built; NameMenuTemplates then hands the match manager the name of each registered one,
// so a popup value without a template stays empty (opening it warns and does nothing).
#pragma once

namespace lb {
class World;
class GameManager;

namespace content {

inline constexpr const char* kToastTemplate = "Toast";
inline constexpr const char* kCoinTemplate = "Coin";
// The native-ad layouts, in the order of the ad manager's native unit ids.
inline constexpr const char* kNativeLayoutTemplates[2] = {"NativeBanner0", "NativeBanner1"};

void RegisterMenuTemplates(World& w);
void NameMenuTemplates(World& w, GameManager& gm);

// Each popup's builder, in its own file.
void RegisterMatchingPopup(World& w);
void RegisterCataloguePopup(World& w);
void RegisterDailySpinPopup(World& w);
void RegisterProfilePopup(World& w);
void RegisterSettingsPopups(World& w);
void RegisterSmallDialogs(World& w);
void RegisterResultPopups(World& w);
void RegisterRewardPopup(World& w);
void RegisterShopPopup(World& w);
// The desktop's ad cards and banner strip (PromotionPresenter's templates).
void RegisterAdCards(World& w);
// The native-ad layouts.
void RegisterNativeAdLayouts(World& w);

}  // namespace content
}  // namespace lb
