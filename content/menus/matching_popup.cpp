// MainCanvas/Popups/MultiPlayerFind: the matching popup. The player on the left, the opponent on
// the right (the avatar rolls through the catalogue's faces until the reveal), both stakes below
// them, the pot between, and the back button.
//
// Its animation (on the popup's root) reveals the opponent at 2.2 s and starts the pot at 2.5 s,
// so the pot reads 200 at 3.95 s, before the match loads at 4 or 5 s.
#include <memory>
#include <string>

#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/world.h"
#include "game/data/general_data_manager.h"
#include "game/data/navigation_types.h"
#include "game/menus/find_player_pop_up.h"

namespace lb::content {
namespace {

using namespace kit;

// The clip's events use these times, so moving them shifts the reveal and the pot against the
// match's loading, which does not follow them.
constexpr float kRevealSeconds = 2.2f;
constexpr float kPotSeconds = 2.5f;
constexpr float kFaceSeconds = 0.09f;  // each face of the avatar roll
// Eight faces of 0.09 s make a loop of 0.72 s, so the roll goes round about three times before the
// reveal at 2.2 s.
constexpr int kRollFaces = 8;

// The avatar roll: a looping clip that shows one catalogue face after another.
std::shared_ptr<const AnimatorController> AvatarRoll() {
  // Built on the first call and shared by every popup after that. It holds no popup's state: the
  // setter below works on whichever object it is given.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>("AvatarRoll", kFaceSeconds * kRollFaces, true);
    AnimationTrack& faces = clip->AddCustomTrack("", "face", [](GameObject& o, const Vec4& v) {
      const std::vector<ui::Sprite>& avatars = data::GeneralDataManager::ProfileSprite();
      ui::Image* image = o.GetComponent<ui::Image>();
      // The check for an empty list also keeps the modulo below from dividing by zero.
      if (image == nullptr || avatars.empty()) return;
      // The key's value is a running number, not a checked index, so it is wrapped to the size of
      // the catalogue. With 10 avatars, the keys 0, 3, 6, 9, 12, 15, 18 and 21 show faces 0, 3, 6,
      // 9, 2, 5, 8 and 1.
      const auto face = static_cast<size_t>(v.x) % avatars.size();
      image->SetSprite(avatars[face]);
    });
    // Steps of three make neighbouring faces in the roll differ from catalogue order. Step
    // interpolation holds each value until the next key; blending from 0 to 3 would flash faces 1
    // and 2 in between.
    for (int i = 0; i < kRollFaces; ++i)
      faces.Key(static_cast<float>(i) * kFaceSeconds, static_cast<float>(i * 3),
                Interpolation::Step());
    // A slight pulse, down to 0.94 at 0.36 s and back. It ends at the scale it starts from, so the
    // loop has no jump.
    clip->AddTrack("", AnimatedProperty::kLocalScale)
        .Key(0.0f, Vec3(1.0f), Interpolation::Eased(Ease::kInOutSine))
        .Key(kFaceSeconds * kRollFaces * 0.5f, Vec3(0.94f), Interpolation::Eased(Ease::kInOutSine))
        .Key(kFaceSeconds * kRollFaces, Vec3(1.0f));
    auto c = std::make_shared<AnimatorController>("AvatarRoll");
    c->AddState("Roll", clip);
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

// The popup's timeline: the reveal and the pot, as events.
std::shared_ptr<const AnimatorController> MatchingTimeline() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // The extra 0.1 s keeps the pot's event inside the clip instead of on its very end. The clip
    // does not loop, so one run reveals the opponent and starts the pot once.
    auto clip = std::make_shared<AnimationClip>("Matching", kPotSeconds + 0.1f, false);
    // The event names must match the strings given to AddEventHandler in BuildMatchingPopup, as
    // nothing ties them together at compile time.
    clip->AddEvent(kRevealSeconds, "StopAnimation");
    clip->AddEvent(kPotSeconds, "StartMoneyAnimation");
    auto c = std::make_shared<AnimatorController>("Matching");
    c->AddState("Matching", clip);
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

// Pointers into the tree that BuildSide has just made, used to fill in the popup's fields. They
// own nothing.
struct Side {
  ui::Image* avatar = nullptr;
  ui::Text* name = nullptr;
  ui::Text* stake = nullptr;
  GameObject* detail = nullptr;
};

// Builds one player's half, centred x from the middle of the panel. Both halves come from here, so
// they mirror each other when called with -235 and 235. The name and the stake start empty.
Side BuildSide(World& w, GameObject* panel, const char* name, float x) {
  Side side;
  GameObject* detail = &ui::CreateRect(w, name, panel, {320, 380}).gameObject();
  ui::RectOf(*detail).SetAnchoredPosition({x, 130.0f});
  side.detail = detail;
  // The ring is 22 wider than the avatar and has the same centre, so 11 of gold shows on each
  // side. It is created first so that it lies behind the avatar.
  ui::Image& ring = ui::CreateImage(w, "Ring", detail, {262, 262}, palette::kGold);
  if (!KitArt().knob.IsNone()) ring.SetSprite(KitArt().knob);
  ring.SetRaycastTarget(false);
  ring.rectTransform().SetAnchoredPosition({0.0f, 60.0f});
  ui::Image& avatar = ui::CreateImage(w, "Avatar", detail, {240, 240});
  avatar.SetRaycastTarget(false);
  avatar.SetPreserveAspect(true);
  avatar.rectTransform().SetAnchoredPosition({0.0f, 60.0f});
  side.avatar = &avatar;
  side.name = &Label(w, "Name", detail, {320, 70}, "", 46);
  side.name->SetBestFit(true, 28, 46);
  side.name->rectTransform().SetAnchoredPosition({0.0f, -120.0f});
  // The stake: a coin and the amount.
  GameObject* stake = &ui::CreateRect(w, "Stake", panel, {220, 80}).gameObject();
  // The stake is a child of the panel, not of detail, so hiding or moving detail leaves it in
  // place. It takes the same x to stay under its player.
  ui::RectOf(*stake).SetAnchoredPosition({x, -130.0f});
  ui::Image& coin = ui::CreateImage(w, "Coin", stake, {72, 72});
  if (!KitArt().coin.IsNone()) coin.SetSprite(KitArt().coin);
  coin.SetRaycastTarget(false);
  coin.rectTransform().SetAnchoredPosition({-60.0f, 0.0f});
  side.stake = &Label(w, "Amount", stake, {120, 70}, "", 48, palette::kGold);
  side.stake->rectTransform().SetAnchoredPosition({30.0f, 0.0f});
  return side;
}

// Builds the popup, hands its parts to FindPlayerPopUp and attaches two animators: the roll on the
// opponent's avatar and the timeline on the root.
GameObject* BuildMatchingPopup(World& w, GameObject* parent) {
  const PopupFrame frame =
      MakePopupFrame(w, parent, std::string(data::PopupName(data::Popup::MultiPlayerFind)),
                     {960, 1180}, "FINDING OPPONENT");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<FindPlayerPopUp>();
  const Side player = BuildSide(w, panel, "Player", -235.0f);
  const Side opponent = BuildSide(w, panel, "Opponent", 235.0f);
  // A height of 190 is level with the avatars, which sit 60 above the centre of a detail placed at
  // 130.
  Label(w, "Versus", panel, {200, 120}, "VS", 96, palette::kOrange)
      .rectTransform()
      .SetAnchoredPosition({0.0f, 190.0f});

  ui::Image& pot = Panel(w, "Pot", panel, {360, 130}, palette::kNightDeep);
  pot.SetRaycastTarget(false);
  pot.rectTransform().SetAnchoredPosition({0.0f, -300.0f});
  ui::Image& pot_coin = ui::CreateImage(w, "Coin", &pot.gameObject(), {84, 84});
  if (!KitArt().coin.IsNone()) pot_coin.SetSprite(KitArt().coin);
  pot_coin.SetRaycastTarget(false);
  pot_coin.rectTransform().SetAnchoredPosition({-90.0f, 0.0f});
  ui::Text& total = Label(w, "Total", &pot.gameObject(), {170, 100}, "0", 64, palette::kGold);
  total.rectTransform().SetAnchoredPosition({40.0f, 0.0f});
  Label(w, "PotLabel", panel, {360, 50}, "POT", 36, {0.75f, 0.8f, 1.0f, 1.0f})
      .rectTransform()
      .SetAnchoredPosition({0.0f, -215.0f});

  ui::Button& back = KitButton(w, "Back", panel, {360, 130}, "BACK", palette::kRed, 56);
  AnchorAt(ui::RectOf(back.gameObject()), {0.5f, 0.0f}, {0.0f, 50.0f});
  // The back button and both timeline handlers go through this Ref, so a call that comes after the
  // popup is gone does nothing.
  const Ref<FindPlayerPopUp> ref(popup);
  back.onClick().AddListener([ref] {
    if (FindPlayerPopUp* p = ref.get()) p->Back_Btn_Click();
  });

  popup->playerProfile = player.avatar;
  popup->playerNameText = player.name;
  popup->playerCash = player.stake;
  popup->opponentProfile = opponent.avatar;
  popup->opponentNameText = opponent.name;
  popup->opponentCash = opponent.stake;
  popup->opponentProfileDetail = opponent.detail->ref();
  popup->totalCash = &total;
  // The roll has to sit on the avatar's own object, because its tracks have an empty path and its
  // setter looks for the Image there.
  popup->opponentProfileAnim = opponent.avatar->gameObject().AddComponent<Animator>(AvatarRoll());
  auto* timeline = frame.root->AddComponent<Animator>(MatchingTimeline());
  // The handlers belong to this popup's animator and not to the shared controller, so each popup
  // answers only its own timeline.
  timeline->AddEventHandler("StopAnimation", [ref] {
    if (FindPlayerPopUp* p = ref.get()) p->StopAnimation();
  });
  timeline->AddEventHandler("StartMoneyAnimation", [ref] {
    if (FindPlayerPopUp* p = ref.get()) p->StartMoneyAnimation();
  });
  return frame.root;
}

}  // namespace

// Passes the builder itself under the popup's name; the same PopupName call names the frame, so
// the two match.
void RegisterMatchingPopup(World& w) {
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::MultiPlayerFind)),
                     BuildMatchingPopup);
}

}  // namespace lb::content
