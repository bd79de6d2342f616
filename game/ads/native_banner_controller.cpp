/*
 * Copies a loaded native ad into the layout's widgets and registers the layout with the primary
 * network. Refresh_Details keeps only the ad's id; its content is looked up afresh whenever
 * needed, here and again for the log line of On_Banner_Click. Update only ever hides the layout,
 * so showing it again is left to the ad manager.
 */
#include "game/ads/native_banner_controller.h"

#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/platform/services.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/ads/ads_manager.h"
#include "game/flow/scene_controller.h"

namespace lb {
namespace {

// Shows the picture at resource path `path` in `image`; nothing when either is missing.
void ShowPicture(ui::RawImage* image, const std::string& path) {
  if (image == nullptr || path.empty() || !Resources::HasCurrent()) return;
  const std::shared_ptr<const ui::Sprite> sprite = Resources::Current().Load<ui::Sprite>(path);
  if (sprite == nullptr || sprite->IsNone()) {
    log::Warning("[NativeBanner] no picture at " + path);
    return;
  }
  // The picture may be one region of a larger texture, so its UV rectangle has to be set along
  // with the texture.
  image->SetTexture(sprite->texture);
  image->SetUvRect(sprite->uv);
}

void SetText(ui::Text* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

}  // namespace

void NativeBannerController::Start() {
  GameObject* area = clickArea.get();
  if (area == nullptr) return;
  const render::Rect layout = ui::RectOf(gameObject()).rect();
  ui::RectTransform& rect = ui::RectOf(*area);
  // Both anchors sit at the parent's bottom centre, so the size delta is the full size. With a
  // centred pivot, a layout 200 high needs y = 100 to rest on the bottom edge.
  rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({layout.width, layout.height});
  rect.SetAnchoredPosition({0.0f, layout.height * 0.5f});
}

void NativeBannerController::Refresh_Details(AdId nativeAd) {
  native_ad_ = nativeAd;
  AdNetwork& network = Services::PrimaryAds();
  const AdContent* ad = network.Content(nativeAd);
  // The new id is already stored at this point, but nothing is filled or registered.
  if (ad == nullptr) {
    log::Warning("[NativeBanner] the native ad is gone; the layout keeps its template");
    return;
  }
  ShowPicture(icon.get(), ad->icon);
  SetText(titleText.get(), ad->headline);
  SetText(descriptionText.get(), ad->body);
  SetText(installBtnText.get(), ad->call_to_action);
  // The size test also keeps images[i] in range: three slots need three images, and a fourth goes
  // unused.
  if (ad->images.size() >= graphics.size()) {
    for (size_t i = 0; i < graphics.size(); ++i) ShowPicture(graphics[i].get(), ad->images[i]);
  }
  if (!network.RegisterCallToAction(nativeAd, gameObject().ref()))
    log::Error("Error registering Btn!");
}

void NativeBannerController::Update() {
  if (CurrentScene() != flow::Scene::Home) gameObject().SetActive(false);
}

void NativeBannerController::On_Banner_Click() {
  if (const AdContent* ad = Services::PrimaryAds().Content(native_ad_))
    log::Info("[NativeBanner] native ad clicked: " + ad->headline);
  AdsManager* ads = AdsManager::Inst();
  if (ads == nullptr) return;
  // The delayed call holds a Ref and tests it when it runs, so a manager gone by then is skipped.
  const Ref<AdsManager> manager(ads);
  ads->Invoke("RequestNativeAd", RefreshDelay, [manager] {
    if (AdsManager* a = manager.get()) a->RequestNativeAd();
  });
}

}  // namespace lb
