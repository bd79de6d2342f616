// PromotionPresenter: draws the desktop ad service's ads (engine/platform/ad_presenter.h) as the
// game's own promotion cards: interstitials and rewarded videos as cards over the whole screen,
// banners as a strip along the bottom, all on "AdCanvas", a canvas above every other that survives
// scene loads.
//
// Rules: cards and strips are made from the templates named below (registered by the content);
// without its template a full-screen ad cannot be drawn (PresentFullScreen answers false) and a
// banner draws nothing. The canvas is made when first needed. Card paths: AdCanvas/Interstitial,
// AdCanvas/RewardedVideo (their close buttons .../Close) and AdCanvas/Banner.
#pragma once

#include <map>

#include "engine/object/ref.h"
#include "engine/platform/ad_presenter.h"

namespace lb {

class PromotionPresenter : public AdPresenter {
 public:
  static constexpr const char* CanvasName = "AdCanvas";
  // Above the persistent interface root's canvas.
  static constexpr int CanvasSortOrder = 30;
  static constexpr const char* InterstitialTemplate = "InterstitialCard";
  static constexpr const char* VideoTemplate = "RewardedVideoCard";
  static constexpr const char* BannerTemplate = "BannerStrip";
  static constexpr const char* InterstitialName = "Interstitial";
  static constexpr const char* VideoName = "RewardedVideo";
  static constexpr const char* BannerName = "Banner";
  // The banner strip's height in canvas units; the lane's own controls sit above it.
  static constexpr float BannerHeight = 150.0f;

  bool PresentFullScreen(AdId id, AdFormat format, const AdContent& content,
                         FullScreenEvents events) override;
  void DismissFullScreen(AdId id) override;
  void ShowBanner(AdId id, const AdContent& content) override;
  void HideBanner(AdId id) override;

 private:
  GameObject* Canvas();
  // A copy of `template_name` named `name` on the canvas, filled with `content`; null without
  // the template.
  GameObject* Make(const char* template_name, const char* name, const AdContent& content);

  ObjectRef canvas_;
  std::map<AdId, ObjectRef> cards_;
  std::map<AdId, ObjectRef> banners_;
};

}  // namespace lb
