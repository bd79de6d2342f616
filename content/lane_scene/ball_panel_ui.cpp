// The ball-select panel, its button and the two pin diagrams.
//
// The panel sits at the bottom of the safe area: a night-blue card with three ball cards (the
// chosen design's light, middle and heavy balls, labelled with their mass). Its animator opens it
// on "SelectStart" (it slides up and fades in) and closes it on "SelectFinish"; the end of every
// close (also one asked for while the panel was already shut) raises the event "SelectClosed",
// which gives the player the ball-select button back (BallSelectPanelController::
// EnableBallSelectButton). The ball-select button, bottom right, reopens the panel until the throw.
// The pin diagrams hang from the top corners: the player's on the left, the opponent's on the
// right, each starting slid aside and hidden until the turn flow slides it in.
#include <memory>
#include <string>

#include "content/lane_scene/lane_scene_parts.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/object/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "game/ads/promotion_presenter.h"
#include "game/data/resource_folders.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/pin_indicate_controller.h"

namespace lb::content {
namespace {

constexpr Vec4 kNightBlue{0.06f, 0.09f, 0.24f, 0.94f};
constexpr Vec4 kCardBlue{0.16f, 0.24f, 0.52f, 1.0f};
constexpr Vec4 kOrange{1.0f, 0.55f, 0.12f, 1.0f};
constexpr Vec4 kGold{1.0f, 0.82f, 0.3f, 1.0f};
// The panel and its button stay clear of the ad banner along the bottom of the screen.
constexpr float kPanelShownY = PromotionPresenter::BannerHeight + 40.0f;
constexpr float kPanelHiddenY = -620.0f;
constexpr float kOpenSeconds = 0.35f;
constexpr float kCloseSeconds = 0.3f;

const char* const kWeightNames[BallSelectPanelController::kSlots] = {"LIGHT", "MIDDLE", "HEAVY"};

void Place(ui::RectTransform& rect, Vec2 anchor, Vec2 pivot, Vec2 position) {
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
}

ui::RectTransform& RectOf(Component& c) {
  return *c.gameObject().GetComponent<ui::RectTransform>();
}

ui::Text& Label(World& w, GameObject* parent, const char* name, Vec2 size, std::string text,
                int font_size, const Vec4& colour) {
  ui::Text& t = ui::CreateText(w, name, parent, size, std::move(text), font_size);
  t.SetBold(true);
  t.SetAlignment(ui::TextAnchor::kMiddleCenter);
  t.SetColour(colour);
  t.SetOutline(2.0f);
  t.SetRaycastTarget(false);
  return t;
}

std::string MassText(float mass) {
  const int tenths = static_cast<int>(mass * 10.0f + 0.5f);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " kg";
}

// The panel's open and close animation over its "Window" child.
std::shared_ptr<const AnimatorController> PanelController() {
  auto y = [](GameObject& o, const Vec4& v) {
    if (auto* r = o.GetComponent<ui::RectTransform>()) r->SetAnchoredPositionY(v.x);
  };
  auto alpha = [](GameObject& o, const Vec4& v) {
    if (auto* g = o.GetComponent<ui::CanvasGroup>()) g->SetAlpha(v.x);
  };
  auto clip = [&](const char* name, float duration, float y0, float y1, float a0, float a1,
                  Ease ease, bool active_at_end) {
    auto c = std::make_shared<AnimationClip>(name, duration);
    c->AddTrack("Window", AnimatedProperty::kActive).Key(0.0f, true).Key(duration, active_at_end);
    c->AddCustomTrack("Window", "anchoredPosition.y", y)
        .Key(0.0f, y0, Interpolation::Eased(ease))
        .Key(duration, y1);
    c->AddCustomTrack("Window", "groupAlpha", alpha).Key(0.0f, a0).Key(duration, a1);
    return c;
  };
  auto opening =
      clip("Opening", kOpenSeconds, kPanelHiddenY, kPanelShownY, 0.0f, 1.0f, Ease::kOutBack, true);
  auto open = clip("Open", 0.05f, kPanelShownY, kPanelShownY, 1.0f, 1.0f, Ease::kLinear, true);
  auto closing_clip =
      clip("Closing", kCloseSeconds, kPanelShownY, kPanelHiddenY, 1.0f, 0.0f, Ease::kInQuad, false);
  closing_clip->AddEvent(kCloseSeconds, "SelectClosed");
  auto hidden = std::make_shared<AnimationClip>("Hidden", 0.05f);
  hidden->AddTrack("Window", AnimatedProperty::kActive).Key(0.0f, false);
  auto shut = std::make_shared<AnimationClip>("AlreadyShut", AnimationClip::kMinDuration);
  shut->AddTrack("Window", AnimatedProperty::kActive).Key(0.0f, false);
  shut->AddEvent(0.0f, "SelectClosed");

  auto c = std::make_shared<AnimatorController>("BallSelectPanel");
  c->AddParameter("SelectStart", AnimatorParameterType::kTrigger);
  c->AddParameter("SelectFinish", AnimatorParameterType::kTrigger);
  c->AddState("Hidden", hidden);
  c->AddState("Opening", opening);
  c->AddState("Open", open);
  c->AddState("Closing", closing_clip);
  c->AddState("AlreadyShut", shut);
  c->AddTransition("Hidden", "Opening").When("SelectStart");
  c->AddTransition("Hidden", "AlreadyShut").When("SelectFinish");
  c->AddTransition("AlreadyShut", "Hidden").ExitTime(1.0f);
  c->AddTransition("Opening", "Closing").When("SelectFinish");
  c->AddTransition("Opening", "Open").ExitTime(1.0f);
  c->AddTransition("Open", "Closing").When("SelectFinish");
  c->AddTransition("Open", "Open").When("SelectStart");  // already open: the request is spent
  c->AddTransition("Closing", "Opening").When("SelectStart");
  c->AddTransition("Closing", "Hidden").ExitTime(1.0f);
  return c;
}

void BuildPanel(World& w, const LanePanelArt& art, GameObject* parent,
                BallSelectPanelController& panel) {
  ui::RectTransform& root = ui::CreateRect(w, "BallSelectPanel", parent);
  root.Stretch();
  GameObject* root_object = &root.gameObject();

  ui::Image& window = ui::CreateImage(w, "Window", root_object, {1000, 560}, kNightBlue);
  window.SetSprite(art.panel);
  window.SetType(ui::Image::Type::kSliced);
  Place(RectOf(window), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kPanelHiddenY});
  window.gameObject().AddComponent<ui::CanvasGroup>()->SetAlpha(0.0f);
  window.gameObject().SetActive(false);
  GameObject* window_object = &window.gameObject();

  ui::Text& title =
      Label(w, window_object, "Title", {900, 90}, "CHOOSE YOUR BALL", 60, {1, 1, 1, 1});
  Place(RectOf(title), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f});

  panel.ballsImage.clear();
  for (int slot = 0; slot < BallSelectPanelController::kSlots; ++slot) {
    ui::Button& card =
        ui::CreateButton(w, "Ball" + std::to_string(slot), window_object, {290, 400});
    Place(RectOf(card), {0.5f, 0.0f}, {0.5f, 0.0f}, {static_cast<float>(slot - 1) * 315.0f, 36.0f});
    if (auto* image = card.gameObject().GetComponent<ui::Image>()) {
      image->SetSprite(art.button);
      image->SetType(ui::Image::Type::kSliced);
      image->SetColour(kCardBlue);
    }
    ui::Image& picture = ui::CreateImage(w, "Picture", &card.gameObject(), {230, 230});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    Place(RectOf(picture), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f});
    ui::Text& weight =
        Label(w, &card.gameObject(), "Weight", {270, 60}, kWeightNames[slot], 44, {1, 1, 1, 1});
    Place(RectOf(weight), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 78.0f});
    ui::Text& mass = Label(w, &card.gameObject(), "Mass", {270, 50},
                           MassText(BallSelectPanelController::MassForSlot(slot)), 36, kGold);
    Place(RectOf(mass), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 28.0f});
    Ref<BallSelectPanelController> target(&panel);
    card.onClick().AddListener([target, slot] {
      if (BallSelectPanelController* p = target.get()) p->OnBallClick(slot);
    });
    panel.ballsImage.push_back(card.gameObject().ref());
  }

  auto* animator = root_object->AddComponent<Animator>(PanelController());
  Ref<BallSelectPanelController> target(&panel);
  animator->AddEventHandler("SelectClosed", [target] {
    if (BallSelectPanelController* p = target.get()) p->EnableBallSelectButton();
  });
  panel.selectBallAnimator = Ref<Animator>(animator);
}

void BuildSelectButton(World& w, const LanePanelArt& art, GameObject* parent,
                       BallSelectPanelController& panel) {
  ui::Button& button = ui::CreateButton(w, "BallSelectButton", parent, {180, 180});
  Place(RectOf(button), {1.0f, 0.0f}, {1.0f, 0.0f},
        {-36.0f, PromotionPresenter::BannerHeight + 20.0f});
  if (auto* image = button.gameObject().GetComponent<ui::Image>()) {
    image->SetSprite(art.round);
    image->SetColour(kOrange);
  }
  ui::Image& picture = ui::CreateImage(w, "Picture", &button.gameObject(), {118, 118});
  picture.SetPreserveAspect(true);
  picture.SetRaycastTarget(false);
  Place(RectOf(picture), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 14.0f});
  ui::Text& label = Label(w, &button.gameObject(), "Label", {180, 44}, "BALL", 34, {1, 1, 1, 1});
  Place(RectOf(label), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f});
  Ref<BallSelectPanelController> target(&panel);
  button.onClick().AddListener([target] {
    if (BallSelectPanelController* p = target.get()) p->OnBallSelectButtonClick();
  });
  button.gameObject().SetActive(false);
  panel.ballSelectButton = button.gameObject().ref();
}

// A pin diagram: the ten pins as seen from the bowler (back row on top), on a small card. The
// card is inset from the diagram's outer edge, so the part that slides past the screen edge in
// the shown position is empty.
void BuildPinDiagram(World& w, const LanePanelArt& art, PinIndicateController& diagram,
                     bool is_player) {
  GameObject& o = diagram.gameObject();
  auto* rect = o.GetComponent<ui::RectTransform>();
  if (rect == nullptr) rect = o.AddComponent<ui::RectTransform>();
  rect->SetSizeDelta({230, 200});
  const float side = is_player ? -1.0f : 1.0f;
  Place(*rect, {is_player ? 0.0f : 1.0f, 1.0f}, {is_player ? 0.0f : 1.0f, 1.0f},
        {side * PinIndicateController::kAsideX, -430.0f});

  ui::Image& card = ui::CreateImage(w, "Card", &o, {190, 190}, {0.06f, 0.09f, 0.24f, 0.78f});
  card.SetSprite(art.panel);
  card.SetType(ui::Image::Type::kSliced);
  card.SetRaycastTarget(false);
  Place(RectOf(card), {is_player ? 1.0f : 0.0f, 0.5f}, {is_player ? 1.0f : 0.0f, 0.5f}, {0, 0});

  // Pin k's place: 0-3 the back row left to right, 4-6, 7-8, and the head pin 9 at the front.
  const Vec2 spots[PinIndicateController::kPinCount] = {
      {-1.5f, 1.5f}, {-0.5f, 1.5f}, {0.5f, 1.5f},   {1.5f, 1.5f},  {-1.0f, 0.5f},
      {0.0f, 0.5f},  {1.0f, 0.5f},  {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, -1.5f}};
  diagram.pins.clear();
  for (int k = 0; k < PinIndicateController::kPinCount; ++k) {
    ui::Image& pin = ui::CreateImage(w, "Pin" + std::to_string(k), &card.gameObject(), {20, 40});
    pin.SetSprite(art.pin_stand);
    pin.SetRaycastTarget(false);
    RectOf(pin).SetAnchoredPosition({spots[k].x * 40.0f, spots[k].y * 40.0f});
    diagram.pins.emplace_back(&pin);
  }
  diagram.pinStand = art.pin_stand;
  diagram.pinDown = art.pin_down;
  o.SetActive(false);
}

}  // namespace

void BuildBallPanelUi(LaneSceneParts& parts) {
  if (parts.world == nullptr || parts.art == nullptr || parts.safe_area == nullptr) return;
  World& w = *parts.world;
  const LanePanelArt& art = parts.art->panel;
  BallSelectPanelController* panel = parts.gameplay != nullptr
                                         ? parts.gameplay->GetComponent<BallSelectPanelController>()
                                         : nullptr;
  if (panel != nullptr) {
    panel->ballSprites.clear();
    if (Resources::HasCurrent()) {
      for (const auto& picture :
           Resources::Current().LoadAll<ui::Sprite>(data::folders::kBallSprites))
        panel->ballSprites.push_back(*picture.asset);
    }
    BuildPanel(w, art, parts.safe_area, *panel);
    BuildSelectButton(w, art, parts.safe_area, *panel);
    if (parts.flow != nullptr) {
      parts.flow->selectBallAnimator = panel->selectBallAnimator;
      parts.flow->ballSelectButton = panel->ballSelectButton;
    }
  }
  if (parts.flow != nullptr) {
    if (PinIndicateController* player = parts.flow->playerPin.get())
      BuildPinDiagram(w, art, *player, true);
    if (PinIndicateController* opponent = parts.flow->opponentPin.get())
      BuildPinDiagram(w, art, *opponent, false);
  }
}

}  // namespace lb::content
