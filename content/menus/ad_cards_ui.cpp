// The desktop's ad pictures (PromotionPresenter): the interstitial card, the rewarded video and the
// banner strip, each a promotion of the game's own lane themes, balls and pin looks.
//
//   Interstitial   the promotion on a rounded card over a dimmed screen; "Close in 2" at the
//                  card's top right until the round Close button takes its place
//   RewardedVideo  the "video": the promotion over black, a countdown and a progress bar, and the
//                  Close button at the top right (SKIP until the end, then CLOSE)
//   Banner         a strip along the bottom of the screen: icon, headline, text, call to action
// Each is marked "AD", as ads are.
#include "content/menus/menu_templates.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "game/ads/promotion_cards.h"
#include "game/ads/promotion_presenter.h"

namespace lb::content {
namespace {

using namespace kit;

constexpr Vec4 kVideoBlack{0.01f, 0.01f, 0.04f, 0.97f};
constexpr Vec4 kCardDim{0.0f, 0.0f, 0.03f, 0.85f};
constexpr Vec4 kSoftWhite{0.82f, 0.87f, 1.0f, 1.0f};

// The "AD" badge every ad carries.
void AdBadge(World& w, GameObject* parent, Vec2 anchor, Vec2 offset) {
  ui::Image& badge = Panel(w, "AdBadge", parent, {86, 50}, palette::kGold);
  badge.SetRaycastTarget(false);
  AnchorAt(badge.rectTransform(), anchor, offset);
  Label(w, "Text", &badge.gameObject(), {86, 50}, "AD", 34, palette::kNightDeep);
}

ui::Image& Picture(World& w, GameObject* parent, Vec2 size, Vec2 position) {
  ui::Image& picture = ui::CreateImage(w, "Picture", parent, size);
  picture.SetRaycastTarget(false);
  picture.SetPreserveAspect(true);
  picture.rectTransform().SetAnchoredPosition(position);
  return picture;
}

// A call-to-action pill (part of the picture: the desktop's promotions lead nowhere); returns its
// label.
ui::Text& ActionPill(World& w, GameObject* parent, Vec2 size, Vec2 anchor, Vec2 offset,
                     int font_size) {
  ui::Image& pill = Panel(w, "Action", parent, size, palette::kOrange);
  pill.SetRaycastTarget(false);
  AnchorAt(pill.rectTransform(), anchor, offset);
  ui::Text& text = Label(w, "Text", &pill.gameObject(), size, "", font_size);
  text.SetBestFit(true, 32, font_size);
  return text;
}

// The headline, the line under it and the call to action, centred below a card's picture.
void PromotionTexts(World& w, GameObject* parent, PromotionCard& promotion, float width,
                    int headline_size) {
  ui::Text& headline = Label(w, "Headline", parent, {width, 110}, "", headline_size);
  headline.SetBestFit(true, 40, headline_size);
  headline.rectTransform().SetAnchoredPosition({0.0f, -200.0f});
  ui::Text& body = Label(w, "Body", parent, {width - 20.0f, 150}, "", 40, kSoftWhite);
  body.SetHorizontalWrap(true);
  body.SetBestFit(true, 32, 40);
  body.rectTransform().SetAnchoredPosition({0.0f, -330.0f});
  promotion.headline = &headline;
  promotion.body = &body;
  promotion.callToAction = &ActionPill(w, parent, {540, 136}, {0.5f, 0.5f}, {0.0f, -500.0f}, 56);
}

// A full-screen root that takes every press, with the promotion's parts wired into a card.
GameObject* FullScreenRoot(World& w, GameObject* parent, const char* name, const Vec4& colour) {
  ui::Image& root = ui::CreateImage(w, name, parent, {100, 100}, colour);
  root.rectTransform().Stretch();
  return &root.gameObject();
}

GameObject* BuildInterstitial(World& w, GameObject* parent) {
  GameObject* root = FullScreenRoot(w, parent, PromotionPresenter::InterstitialName, kCardDim);
  auto* promotion = root->AddComponent<PromotionCard>();
  auto* controller = root->AddComponent<InterstitialCardController>();

  ui::Image& card = Panel(w, "Card", root, {900, 1280}, palette::kPanel);
  card.SetRaycastTarget(false);
  GameObject* c = &card.gameObject();
  AdBadge(w, c, {0.0f, 1.0f}, {40.0f, -40.0f});
  promotion->picture = &Picture(w, c, {640, 640}, {0.0f, 200.0f});
  PromotionTexts(w, c, *promotion, 820.0f, 72);

  ui::Text& wait = Label(w, "Wait", root, {300, 70}, "Close in 2", 36, palette::kWhite);
  wait.rectTransform().SetAnchoredPosition({300.0f, 610.0f});
  ui::Button& close = KitButton(w, "Close", root, {130, 130}, "X", palette::kNightSoft, 60);
  ui::RectOf(close.gameObject()).SetAnchoredPosition({420.0f, 610.0f});
  const Ref<AdCardController> ref(controller);
  close.onClick().AddListener([ref] {
    if (AdCardController* card_controller = ref.get()) card_controller->Close();
  });
  controller->closeButton = close.gameObject().ref();
  controller->waitText = &wait;
  return root;
}

GameObject* BuildVideo(World& w, GameObject* parent) {
  GameObject* root = FullScreenRoot(w, parent, PromotionPresenter::VideoName, kVideoBlack);
  auto* promotion = root->AddComponent<PromotionCard>();
  auto* controller = root->AddComponent<VideoCardController>();
  AdBadge(w, root, {0.0f, 1.0f}, {40.0f, -80.0f});

  promotion->picture = &Picture(w, root, {760, 760}, {0.0f, 260.0f});
  PromotionTexts(w, root, *promotion, 960.0f, 76);

  ui::Text& countdown = Label(w, "Countdown", root, {900, 80}, "", 56, palette::kGold);
  countdown.rectTransform().SetAnchoredPosition({0.0f, -650.0f});
  ui::Image& track = ui::CreateImage(w, "Progress", root, {900, 26}, palette::kNightSoft);
  track.SetRaycastTarget(false);
  track.rectTransform().SetAnchoredPosition({0.0f, -730.0f});
  ui::Image& fill = ui::CreateImage(w, "Fill", &track.gameObject(), {900, 26}, palette::kOrange);
  fill.SetRaycastTarget(false);
  fill.SetType(ui::Image::Type::kFilled);
  fill.SetFillAmount(0.0f);

  ui::Button& close = KitButton(w, "Close", root, {260, 120}, "SKIP", palette::kNightSoft, 48);
  AnchorAt(ui::RectOf(close.gameObject()), {1.0f, 1.0f}, {-40.0f, -60.0f});
  const Ref<AdCardController> ref(controller);
  close.onClick().AddListener([ref] {
    if (AdCardController* card_controller = ref.get()) card_controller->Close();
  });
  controller->closeButton = close.gameObject().ref();
  controller->countdownText = &countdown;
  controller->progress = &fill;
  if (GameObject* label = close.gameObject().Find("Text"))
    controller->closeLabel = label->GetComponent<ui::Text>();
  return root;
}

// The strip along the bottom, under the lane. It takes the presses on it, as a banner does.
GameObject* BuildBanner(World& w, GameObject* parent) {
  constexpr float kHeight = PromotionPresenter::BannerHeight;
  ui::Image& strip = ui::CreateImage(w, PromotionPresenter::BannerName, parent, {1080, kHeight},
                                     palette::kNightDeep);
  ui::RectTransform& rect = strip.rectTransform();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.SetPivot({0.5f, 0.0f});
  rect.SetSizeDelta({0.0f, kHeight});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  GameObject* root = &strip.gameObject();
  auto* promotion = root->AddComponent<PromotionCard>();

  ui::Image& edge = ui::CreateImage(w, "Edge", root, {100, 4}, palette::kGold);
  edge.SetRaycastTarget(false);
  edge.rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  edge.rectTransform().SetPivot({0.5f, 1.0f});
  edge.rectTransform().SetSizeDelta({0.0f, 4.0f});
  edge.rectTransform().SetAnchoredPosition({0.0f, 0.0f});

  ui::Image& icon = ui::CreateImage(w, "Icon", root, {118, 118});
  icon.SetRaycastTarget(false);
  icon.SetPreserveAspect(true);
  AnchorAt(icon.rectTransform(), {0.0f, 0.5f}, {24.0f, 0.0f});
  ui::Text& headline = Label(w, "Headline", root, {600, 60}, "", 44, palette::kWhite);
  headline.SetAlignment(ui::TextAnchor::kMiddleLeft);
  headline.SetBestFit(true, 32, 44);
  AnchorAt(headline.rectTransform(), {0.0f, 0.5f}, {166.0f, 28.0f});
  ui::Text& body = Label(w, "Body", root, {600, 50}, "", 32, kSoftWhite);
  body.SetAlignment(ui::TextAnchor::kMiddleLeft);
  body.SetHorizontalWrap(false);
  AnchorAt(body.rectTransform(), {0.0f, 0.5f}, {166.0f, -30.0f});
  ui::Text& action = ActionPill(w, root, {250, 96}, {1.0f, 0.5f}, {-30.0f, 0.0f}, 40);
  AdBadge(w, root, {0.0f, 1.0f}, {8.0f, -8.0f});
  promotion->icon = &icon;
  promotion->headline = &headline;
  promotion->body = &body;
  promotion->callToAction = &action;
  return root;
}

}  // namespace

void RegisterAdCards(World& w) {
  w.RegisterTemplate(PromotionPresenter::InterstitialTemplate, BuildInterstitial);
  w.RegisterTemplate(PromotionPresenter::VideoTemplate, BuildVideo);
  w.RegisterTemplate(PromotionPresenter::BannerTemplate, BuildBanner);
}

}  // namespace lb::content
