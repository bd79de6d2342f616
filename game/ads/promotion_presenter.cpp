/*
 * Turns each ad into an object made from a template under one shared canvas and files a reference
 * to it under the ad's id. Full-screen cards and banner strips sit in separate maps, so taking
 * down one kind leaves the other alone. A card can be destroyed from elsewhere; its reference then
 * reads null, and the entry is dropped at the next full-screen request or dismissal.
 */
#include "game/ads/promotion_presenter.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/ads/promotion_cards.h"

namespace lb {
namespace {

// An unknown id does nothing, and an entry whose object is already gone is still erased, so the
// same ad may be dismissed twice.
void DestroyEntry(std::map<AdId, ObjectRef>& entries, AdId id) {
  const auto it = entries.find(id);
  if (it == entries.end()) return;
  if (GameObject* object = it->second.get()) World::Current().DestroyImmediate(object);
  entries.erase(it);
}

// Forgets the cards and strips that took themselves down.
void ForgetGone(std::map<AdId, ObjectRef>& entries) {
  std::erase_if(entries, [](const auto& entry) { return entry.second.get() == nullptr; });
}

}  // namespace

GameObject* PromotionPresenter::Canvas() {
  // A canvas that has been destroyed reads null here, and the next ad builds a new one.
  if (GameObject* canvas = canvas_.get()) return canvas;
  World& world = World::Current();
  GameObject* canvas = &ui::CreateCanvas(world, CanvasName, CanvasSortOrder).gameObject();
  world.DontDestroyOnLoad(canvas);
  canvas_ = canvas->ref();
  return canvas;
}

GameObject* PromotionPresenter::Make(const char* template_name, const char* name,
                                     const AdContent& content) {
  World& world = World::Current();
  if (!world.HasTemplate(template_name)) {
    log::Warning(std::string("[PromotionPresenter] no template ") + template_name +
                 "; the ad cannot be drawn");
    return nullptr;
  }
  GameObject* object = world.Instantiate(template_name, Canvas());
  if (object == nullptr) return nullptr;
  object->SetName(name);
  // A template without a PromotionCard is still shown, just not filled.
  if (PromotionCard* card = object->GetComponent<PromotionCard>()) card->Fill(content);
  return object;
}

bool PromotionPresenter::PresentFullScreen(AdId id, AdFormat format, const AdContent& content,
                                           FullScreenEvents events) {
  ForgetGone(cards_);
  // Every format other than kRewarded takes the interstitial template.
  const bool video = format == AdFormat::kRewarded;
  GameObject* card = Make(video ? VideoTemplate : InterstitialTemplate,
                          video ? VideoName : InterstitialName, content);
  if (card == nullptr) return false;
  if (AdCardController* controller = card->GetComponent<AdCardController>())
    controller->events = std::move(events);
  cards_[id] = card->ref();
  return true;
}

void PromotionPresenter::DismissFullScreen(AdId id) {
  DestroyEntry(cards_, id);
}

void PromotionPresenter::ShowBanner(AdId id, const AdContent& content) {
  // The old strip goes first, so showing one id twice leaves a single strip.
  DestroyEntry(banners_, id);
  if (GameObject* strip = Make(BannerTemplate, BannerName, content)) banners_[id] = strip->ref();
}

void PromotionPresenter::HideBanner(AdId id) {
  DestroyEntry(banners_, id);
}

}  // namespace lb
