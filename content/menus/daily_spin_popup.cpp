// MainCanvas/Popups/DailySpin: the daily wheel. Two wheels in the same place (WheelWithItem and
// WheelWithoutItem; the popup shows one), each a disc of eight painted segments with their labels
// that turns under a fixed pointer, a glow behind, the spin button on the hub (Spin), the label
// under the wheel ("TAP TO SPIN" or the countdown), the extra spin by video (Video, pulsing to
// catch the eye) and the back button (Back).
#include <cmath>
#include <memory>
#include <string>

#include "content/menus/daily_wheels.h"
#include "content/menus/dialog_art.h"
#include "content/menus/dialog_parts.h"
#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/world.h"
#include "game/audio/button_sound.h"
#include "game/data/navigation_types.h"
#include "game/menus/daily_reward_screen_controller.h"
#include "game/menus/wheel_manager.h"

namespace lb::content {
namespace {

using namespace kit;

constexpr float kWheelBox = 860.0f;  // the wheel's rectangle; the art inside is 986 across
constexpr float kDesign = DailyRewardScreenController::WheelDesignSize;
constexpr float kWheelY = 150.0f;
constexpr float kLabelRadius = 300.0f;

// The video button's pulse.
std::shared_ptr<const AnimatorController> Attention() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>("Attention", 1.2f, true);
    clip->AddTrack("", AnimatedProperty::kLocalScale)
        .Key(0.0f, Vec3(1.0f), Interpolation::Eased(Ease::kInOutSine))
        .Key(0.6f, Vec3(1.07f), Interpolation::Eased(Ease::kInOutSine))
        .Key(1.2f, Vec3(1.0f));
    auto c = std::make_shared<AnimatorController>("Attention");
    c->AddState("Pulse", clip);
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

// One wheel: its rectangle (holding the wheel's component), the turning disc with the segment
// labels, and the pointer at the top.
WheelManager& BuildWheel(World& w, GameObject* panel, const char* name,
                         const std::vector<WheelSegment>& segments, const ui::Sprite& disc_art,
                         SPIN_DIRECTION direction) {
  ui::RectTransform& rect = ui::CreateRect(w, name, panel, {kWheelBox, kWheelBox});
  rect.SetAnchoredPosition({0.0f, kWheelY});
  GameObject* box = &rect.gameObject();
  auto* wheel = box->AddComponent<WheelManager>();
  ui::Image& disc = ui::CreateImage(w, "Disc", box, {kDesign, kDesign}, palette::kNightSoft);
  disc.SetRaycastTarget(false);
  if (!disc_art.IsNone()) {
    disc.SetSprite(disc_art);
    disc.SetColour(palette::kWhite);
  }
  const float step = 360.0f / static_cast<float>(segments.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    const float angle = 90.0f - (static_cast<float>(i) + 0.5f) * step;
    const float radians = angle * kDegToRad;
    // The segment's object points along its middle; its label stands upright at its centre.
    ui::RectTransform& segment =
        ui::CreateRect(w, "Segment" + std::to_string(i), &disc.gameObject(), {10, 10});
    segment.transform().SetLocalEulerAngles({0.0f, 0.0f, angle - 90.0f});
    ui::Text& label = Label(w, "Label" + std::to_string(i), &disc.gameObject(), {300, 110},
                            segments[i].label, 62);
    label.SetRaycastTarget(false);
    label.rectTransform().SetAnchoredPosition(
        {std::cos(radians) * kLabelRadius, std::sin(radians) * kLabelRadius});
    WheelItem item = WheelItemsOf({segments[i]}).front();
    item.itemObject = segment.gameObject().ref();
    wheel->wheelItems.push_back(std::move(item));
  }
  ui::Image& pointer = ui::CreateImage(w, "Pointer", box, {130, 130}, palette::kGold);
  pointer.SetRaycastTarget(false);
  if (!DialogPictures().wheelPointer.IsNone()) {
    pointer.SetSprite(DialogPictures().wheelPointer);
    pointer.SetColour(palette::kWhite);
  }
  pointer.rectTransform().SetAnchoredPosition({0.0f, kDesign * 0.5f - 30.0f});
  wheel->spinObject = disc.gameObject().ref();
  wheel->spinDirection = direction;
  wheel->spinCurves = {{{0.0f, 0.0f}, {1.0f, 1.0f}}};
  return *wheel;
}

GameObject* BuildDailySpinPopup(World& w, GameObject* parent) {
  const PopupFrame frame = MakePopupFrame(
      w, parent, std::string(data::PopupName(data::Popup::DailySpin)), {1000, 1640}, "DAILY SPIN");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<DailyRewardScreenController>();

  ui::Image& glow = ui::CreateImage(w, "Glow", panel, {1000, 1000}, {1.0f, 0.85f, 0.35f, 0.25f});
  glow.SetRaycastTarget(false);
  if (!DialogPictures().wheelGlow.IsNone()) {
    glow.SetSprite(DialogPictures().wheelGlow);
    glow.SetColour(palette::kWhite);
  }
  glow.rectTransform().SetAnchoredPosition({0.0f, kWheelY});

  // Positive angles turn anticlockwise in our canvas, so the counter-clockwise setting (negative
  // landing angles) turns the wheels clockwise on screen, as prize wheels turn.
  WheelManager& with_item =
      BuildWheel(w, panel, "WheelWithItem", WheelWithItem(), DialogPictures().wheelWithItem,
                 SPIN_DIRECTION::CounterClockwise);
  WheelManager& without_item =
      BuildWheel(w, panel, "WheelWithoutItem", WheelWithoutItem(),
                 DialogPictures().wheelWithoutItem, SPIN_DIRECTION::CounterClockwise);

  ui::Button& spin = ui::CreateButton(w, "Spin", panel, {240, 240}, "SPIN");
  spin.gameObject().AddComponent<audio::ButtonSound>();
  if (auto* image = spin.gameObject().GetComponent<ui::Image>()) {
    image->SetColour(palette::kOrange);
    if (!KitArt().knob.IsNone()) image->SetSprite(KitArt().knob);
  }
  if (GameObject* text = spin.gameObject().Find("Text")) {
    if (auto* t = text->GetComponent<ui::Text>()) {
      t->SetFontSize(56);
      t->SetBold(true);
      t->SetOutline(2.0f);
    }
  }
  ui::RectOf(spin.gameObject()).SetAnchoredPosition({0.0f, kWheelY});
  BindClick(spin, *popup, &DailyRewardScreenController::Claim_Button);

  // The popup writes the label on its first frame.
  ui::Text& claim = Label(w, "Claim", panel, {800, 100}, "", 64, palette::kGold);
  AnchorAt(claim.rectTransform(), {0.5f, 0.0f}, {0.0f, 330.0f});

  ui::Button& video =
      KitButton(w, "Video", panel, {680, 130}, "EXTRA SPIN WITH VIDEO", palette::kGreen, 40);
  AnchorAt(ui::RectOf(video.gameObject()), {0.5f, 0.0f}, {0.0f, 175.0f});
  video.gameObject().AddComponent<Animator>(Attention());
  BindClick(video, *popup, &DailyRewardScreenController::WatchVideoButton);

  ui::Button& back = KitButton(w, "Back", panel, {360, 120}, "BACK", palette::kRed, 52);
  AnchorAt(ui::RectOf(back.gameObject()), {0.5f, 0.0f}, {0.0f, 30.0f});
  BindClick(back, *popup, &DailyRewardScreenController::Back_Button_Click);

  popup->wheelRectWithTheme = &ui::RectOf(with_item.gameObject());
  popup->wheelRectWithoutTheme = &ui::RectOf(without_item.gameObject());
  popup->wheelManagerWithTheme = &with_item;
  popup->wheelManagerWithoutTheme = &without_item;
  popup->claimText = &claim;
  popup->watchVideoButtonObj = video.gameObject().ref();
  popup->glowObj = glow.gameObject().ref();
  return frame.root;
}

}  // namespace

void RegisterDailySpinPopup(World& w) {
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::DailySpin)), BuildDailySpinPopup);
}

}  // namespace lb::content
