// The two native-ad layouts the ad manager picks from (NativeBannerController fills them), made
// under MainCanvas/Home/NativeAdParent between the play buttons and the entries:
//
//   NativeBanner0  the icon on the left, the headline and text, one picture and the call to action
//                  on the right
//   NativeBanner1  two pictures on the left, the small icon beside the headline, the text and the
//                  call to action on the right
// Both are a rounded card 960 x 250 marked "AD" whose whole face is the click area
// (NativeAd/Click). A picture slot the ad cannot fill keeps the template's picture, the gold coin.
#include "content/menus/menu_templates.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "game/ads/native_banner_controller.h"

namespace lb::content {
namespace {

using namespace kit;

constexpr Vec2 kLayoutSize{960.0f, 250.0f};
constexpr const char* kLayoutName = "NativeAd";

ui::RawImage& Slot(World& w, const char* name, GameObject* parent, Vec2 size, Vec2 anchor,
                   Vec2 offset) {
  ui::RectTransform& rect = ui::CreateRect(w, name, parent, size);
  AnchorAt(rect, anchor, offset);
  auto* image = rect.gameObject().AddComponent<ui::RawImage>();
  image->SetRaycastTarget(false);
  if (!KitArt().coin.IsNone()) {
    image->SetTexture(KitArt().coin.texture);
    image->SetUvRect(KitArt().coin.uv);
  }
  return *image;
}

struct LayoutParts {
  GameObject* root = nullptr;
  NativeBannerController* banner = nullptr;
};

// The left edge of the call to action: the texts stop short of it.
constexpr float kInstallLeft = 706.0f;

// The card, its texts and the call to action; the pictures are each layout's own.
LayoutParts Card(World& w, GameObject* parent, float title_left, float text_left) {
  ui::Image& card = Panel(w, kLayoutName, parent, kLayoutSize, palette::kPanel);
  card.SetRaycastTarget(false);
  GameObject* root = &card.gameObject();
  auto* banner = root->AddComponent<NativeBannerController>();

  ui::Text& title =
      Label(w, "Title", root, {kInstallLeft - 20.0f - title_left, 62}, "", 44, palette::kWhite);
  title.SetAlignment(ui::TextAnchor::kMiddleLeft);
  title.SetBestFit(true, 32, 44);
  AnchorAt(title.rectTransform(), {0.0f, 1.0f}, {title_left, -36.0f});
  ui::Text& description = Label(w, "Description", root, {kInstallLeft - 20.0f - text_left, 110}, "",
                                32, {0.82f, 0.87f, 1.0f, 1.0f});
  description.SetAlignment(ui::TextAnchor::kUpperLeft);
  description.SetHorizontalWrap(true);
  description.SetBestFit(true, 32, 32);
  AnchorAt(description.rectTransform(), {0.0f, 1.0f}, {text_left, -104.0f});

  ui::Image& install = Panel(w, "Install", root, {230, 100}, palette::kOrange);
  install.SetRaycastTarget(false);
  AnchorAt(install.rectTransform(), {1.0f, 0.0f}, {-24.0f, 24.0f});
  ui::Text& install_text = Label(w, "Text", &install.gameObject(), {220, 100}, "", 40);
  install_text.SetBestFit(true, 32, 40);
  ui::Image& badge = Panel(w, "AdBadge", root, {76, 44}, palette::kGold);
  badge.SetRaycastTarget(false);
  AnchorAt(badge.rectTransform(), {1.0f, 1.0f}, {-16.0f, -16.0f});
  Label(w, "Text", &badge.gameObject(), {76, 44}, "AD", 32, palette::kNightDeep);

  banner->titleText = &title;
  banner->descriptionText = &description;
  banner->installBtnText = &install_text;
  return {root, banner};
}

// The click area over the whole card, made last so it is on top; its size is set on the first
// frame (NativeBannerController).
void ClickArea(World& w, LayoutParts& parts) {
  ui::Button& click = ui::CreateButton(w, "Click", parts.root, kLayoutSize);
  if (auto* face = click.gameObject().GetComponent<ui::Image>()) face->SetColour({1, 1, 1, 0});
  const Ref<NativeBannerController> ref(parts.banner);
  click.onClick().AddListener([ref] {
    if (NativeBannerController* banner = ref.get()) banner->On_Banner_Click();
  });
  parts.banner->clickArea = click.gameObject().ref();
}

GameObject* BuildCompact(World& w, GameObject* parent) {
  LayoutParts parts = Card(w, parent, 196.0f, 196.0f);
  parts.banner->icon = &Slot(w, "Icon", parts.root, {150, 150}, {0.0f, 0.5f}, {26.0f, 0.0f});
  parts.banner->graphics = {
      &Slot(w, "Picture", parts.root, {130, 100}, {1.0f, 1.0f}, {-110.0f, -24.0f})};
  ClickArea(w, parts);
  return parts.root;
}

GameObject* BuildMedia(World& w, GameObject* parent) {
  LayoutParts parts = Card(w, parent, 384.0f, 316.0f);
  parts.banner->graphics = {
      &Slot(w, "Picture1", parts.root, {130, 200}, {0.0f, 0.5f}, {24.0f, 0.0f}),
      &Slot(w, "Picture2", parts.root, {130, 200}, {0.0f, 0.5f}, {164.0f, 0.0f})};
  parts.banner->icon = &Slot(w, "Icon", parts.root, {56, 56}, {0.0f, 1.0f}, {316.0f, -39.0f});
  ClickArea(w, parts);
  return parts.root;
}

}  // namespace

void RegisterNativeAdLayouts(World& w) {
  w.RegisterTemplate(kNativeLayoutTemplates[0], BuildCompact);
  w.RegisterTemplate(kNativeLayoutTemplates[1], BuildMedia);
}

}  // namespace lb::content
