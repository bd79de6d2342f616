/*
 * Sets up a showcase scene that runs itself once loaded. Registering creates the meshes, textures
 * and materials, and the scene's builder keeps them for whenever it is called. The builder places
 * the camera, light, lane, ball, pin and interface, then a controller that holds references to the
 * ball, label, slider and button. The controller's start sets off timed steps that overlap, and a
 * button press interrupts the ball's movement to roll it at the pin.
 */
#include "content/demo/demo_scene.h"

#include <string>

#include "content/art/ball_textures.h"
#include "content/art/lane_textures.h"
#include "content/art/pin_textures.h"
#include "content/art/shape_meshes.h"
#include "content/art/ui_textures.h"
#include "content/lane/lane_layout.h"
#include "content/sounds/sound_assets.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/graphics/scene_components.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/world.h"
#include "engine/render/renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/button_sound.h"
#include "game/audio/sound_manager.h"

namespace lb::content {
namespace {

// Handles and sprites only, filled by MakeArt and read by BuildDemo. The scene's objects share
// them, so changing a material here changes what every build of the scene shows.
struct DemoArt {
  render::MeshHandle lane;
  render::MaterialHandle boards;
  render::MeshHandle ball;
  render::MaterialHandle ball_cover;
  render::MeshHandle pin;
  render::MaterialHandle pin_look;
  ui::Sprite panel;
  ui::Sprite button;
};

// BuildDemo centres this slab at x 21.4, z -70, so it covers x 9.4 to 33.4 and z -110 to -30. The
// ball's and the pin's spots have to stay inside that.
constexpr Vec3 kLaneSize{24.0f, 0.4f, 80.0f};
// The height equals the ball's radius, so the ball rests on the lane's top at y 0.
constexpr Vec3 kBallStart{19.0f, 2.5f, -70.0f};
constexpr Vec3 kPinSpot{21.4f, 0.0f, -40.0f};

DemoArt MakeArt(render::Renderer& r) {
  DemoArt a;
  a.lane = r.CreateMesh(art::MakeBox(kLaneSize));
  render::MaterialDesc boards;
  art::LaneBoardsOptions options;
  options.height = 512;
  boards.texture = r.CreateTexture(art::MakeLaneBoardsTexture(options), true);
  boards.specular = 0.9f;
  boards.roughness = 0.18f;
  a.boards = r.CreateMaterial(boards);
  a.ball = r.CreateMesh(art::MakeSphere(lane::kBallRadius, 32, 16));
  render::MaterialDesc cover;
  cover.texture = r.CreateTexture(art::MakeBallCoverTexture(1), true);
  cover.specular = 1.0f;
  cover.roughness = 0.12f;
  a.ball_cover = r.CreateMaterial(cover);
  a.pin = r.CreateMesh(art::MakeLathe(lane::PinProfile(), 16));
  render::MaterialDesc pin;
  pin.texture = r.CreateTexture(art::MakePinTexture(), true);
  pin.specular = 0.9f;
  pin.roughness = 0.2f;
  a.pin_look = r.CreateMaterial(pin);
  // The interface textures are clamped so that filtering at an edge does not pick up pixels from
  // the opposite edge. Each sprite takes its size and borders from the same art, since slicing
  // needs borders that match the picture to keep its corners unstretched.
  const art::NineSliceArt panel = art::MakePanelTexture();
  a.panel = ui::Sprite::Whole(
      r.CreateTexture(panel.texture, false, render::TextureWrap::kClamp),
      Vec2(static_cast<float>(panel.texture.width), static_cast<float>(panel.texture.height)),
      panel.borders);
  const art::NineSliceArt button = art::MakeButtonTexture();
  a.button = ui::Sprite::Whole(
      r.CreateTexture(button.texture, false, render::TextureWrap::kClamp),
      Vec2(static_cast<float>(button.texture.width), static_cast<float>(button.texture.height)),
      button.borders);
  return a;
}

class DemoController : public Component {
 public:
  ObjectRef mover;
  Ref<ui::Text> label;
  Ref<ui::Slider> slider;
  Ref<ui::Button> button;

 protected:
  // Everything here is started and left to run. The ticks come at 0.5, 1.0 and 1.5 s and the
  // ball's first move ends at about 1 s, so the "demo_done" trace at 2 s follows them.
  void Start() override {
    // A settings value written through and read back.
    const int value = Random::Global().Range(1, 1000);
    SettingsStore::Current().SetInt("DemoValue", value);
    // The fallback of -1 lies outside the range drawn above, so a value that was not stored shows
    // up in the trace.
    Trace::Emit("demo", Json{{"setting", SettingsStore::Current().GetInt("DemoValue", -1)}});
    StartRoutine(Ticks());
    if (GameObject* m = mover.get()) {
      TweenPosition(*m, kBallStart + Vec3(5.0f, 0.0f, 0.0f), 1.0f)
          .SetEase(Ease::kInOutSine)
          .OnComplete([this] {
            // The ball is looked up again because this runs a second later, when the object may be
            // gone.
            if (GameObject* moved = mover.get()) {
              Trace::Emit("demo_tween", Json{{"x", moved->transform().position().x}});
            }
          });
    }
    if (ui::Slider* s = slider.get()) {
      // BuildDemo sets the slider to 0, so this sweeps it between 0 and 1 for as long as the scene
      // runs.
      ui::TweenValue(*s, 1.0f, 1.5f).SetEase(Ease::kInOutSine).SetLoops(-1, LoopType::kYoyo);
    }
    if (ui::Button* b = button.get()) b->onClick().AddListener([this] { Roll(); });
    Invoke("Finish", 2.0f, [] { Trace::Emit("demo_done"); });
  }

 private:
  Routine Ticks() {
    for (int i = 1; i <= 3; ++i) {
      co_await WaitForSeconds{0.5f};
      Trace::Emit("demo_tick", Json{{"n", i}});
    }
  }

  // Counts the press and updates the label before looking for the ball, so presses still count
  // when the ball is gone.
  void Roll() {
    ++presses_;
    Trace::Emit("demo_button", Json{{"presses", presses_}});
    if (ui::Text* t = label.get()) t->SetText("Rolls: " + std::to_string(presses_));
    GameObject* m = mover.get();
    if (m == nullptr) return;
    // A press can come while the first move or an earlier roll is still running. Without this the
    // old tween and the new one would both set the ball's position.
    KillTweens(*m);
    m->transform().SetPosition(kBallStart);
    // The target is (21.4, 2.5, -43): on the pin's line, at rolling height and 3 units short of
    // the pin's centre. The ball covers 27 units down the lane while it turns through 720 degrees,
    // and both tweens share one duration and ease so that travel and spin slow down together.
    TweenPosition(*m, kPinSpot + Vec3(0.0f, lane::kBallRadius, -3.0f), 1.2f)
        .SetEase(Ease::kOutQuad);
    TweenLocalEulerAngles(*m, {-720.0f, 0.0f, 0.0f}, 1.2f).SetEase(Ease::kOutQuad);
  }

  int presses_ = 0;
};

// Anchors a widget to a point of its parent (both anchors the same) at an offset from it.
void Place(Component& widget, Vec2 anchor, Vec2 position) {
  // A widget without a rect transform is left where it is.
  if (auto* rect = widget.gameObject().GetComponent<ui::RectTransform>()) {
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
  }
}

void BuildDemo(World& w, const DemoArt& art) {
  // The sound manager, with the home music flagged to loop from the start, survives scene loads.
  if (audio::SoundManager::Inst() == nullptr) {
    w.CreateObject("SoundManager")
        ->AddComponent<audio::SoundManager>(sounds::StartLoopedSoundInfos());
  }
  GameObject* camera = w.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<CameraComponent>();
  // Looking 23 degrees down from a height of 17.4, the middle of the view meets the lane about 41
  // units ahead, near z -63.6, between the ball's start and the pin.
  camera->transform().SetPosition({21.4f, 17.4f, -104.6f});
  camera->transform().SetEulerAngles({23.0f, 0.0f, 0.0f});

  GameObject* light = w.CreateObject("Light");
  light->transform().SetEulerAngles({55.0f, -25.0f, 0.0f});
  auto* l = light->AddComponent<LightComponent>();
  // The box holds the whole lane section with 2 to 3 units to spare at its sides and ends, and is
  // taller than the pin. Move it along with the lane.
  l->light.shadow_region = {{6.0f, -2.0f, -112.0f}, {36.0f, 16.0f, -28.0f}};

  GameObject* lane_section = w.CreateObject("Lane");
  // Lowering the slab by half its thickness puts its top at y 0, which the ball's and pin's
  // heights count on.
  lane_section->transform().SetPosition({21.4f, -kLaneSize.y * 0.5f, -70.0f});
  auto* lane_renderer = lane_section->AddComponent<MeshRenderer>();
  lane_renderer->mesh = art.lane;
  lane_renderer->material = art.boards;
  // Nothing in the scene lies below the slab to receive its shadow.
  lane_renderer->castShadows = false;

  GameObject* ball = w.CreateObject("Mover");
  ball->transform().SetPosition(kBallStart);
  auto* ball_renderer = ball->AddComponent<MeshRenderer>();
  ball_renderer->mesh = art.ball;
  ball_renderer->material = art.ball_cover;

  GameObject* pin = w.CreateObject("Pin");
  pin->transform().SetPosition(kPinSpot);
  auto* pin_renderer = pin->AddComponent<MeshRenderer>();
  pin_renderer->mesh = art.pin;
  pin_renderer->material = art.pin_look;

  // The interface: a title, a label on a panel, a slider and a button.
  GameObject* canvas = &ui::CreateCanvas(w, "Demo").gameObject();
  ui::Text& title = ui::CreateText(w, "Title", canvas, {1000, 140}, "LANE BLITZ", 96);
  title.SetBold(true);
  title.SetAlignment(ui::TextAnchor::kMiddleCenter);
  title.SetShadow({4, -6});
  title.SetOutline(3.0f);
  // Anchor y 1 is the parent's top and 0 its bottom, so the title and panel take negative offsets
  // to come down into view, and the slider and button positive ones to come up.
  Place(title, {0.5f, 1.0f}, {0, -180});

  ui::Image& panel = ui::CreateImage(w, "Panel", canvas, {600, 150}, {0.05f, 0.08f, 0.22f, 0.88f});
  panel.SetSprite(art.panel);
  panel.SetType(ui::Image::Type::kSliced);
  Place(panel, {0.5f, 1.0f}, {0, -360});
  ui::Text& label = ui::CreateText(w, "Label", &panel.gameObject(), {560, 120}, "Rolls: 0", 64);
  label.SetAlignment(ui::TextAnchor::kMiddleCenter);
  label.SetColour({1.0f, 0.84f, 0.3f, 1.0f});

  ui::Slider& slider = ui::CreateSlider(w, "Power", canvas, {700, 48});
  Place(slider, {0.5f, 0.0f}, {0, 420});
  slider.SetValue(0.0f);

  ui::Button& button = ui::CreateButton(w, "Roll", canvas, {460, 170}, "Roll!");
  Place(button, {0.5f, 0.0f}, {0, 220});
  button.gameObject().AddComponent<audio::ButtonSound>();
  if (auto* image = button.gameObject().GetComponent<ui::Image>()) {
    image->SetSprite(art.button);
    image->SetType(ui::Image::Type::kSliced);
    image->SetColour({1.0f, 0.55f, 0.12f, 1.0f});
  }
  if (GameObject* text = button.gameObject().Find("Text")) {
    if (auto* t = text->GetComponent<ui::Text>()) {
      t->SetFontSize(72);
      t->SetBold(true);
    }
  }

  // The controller's Start reads these four references, so they must be set before it runs. One
  // left empty only skips the steps that use it.
  auto* controller = w.CreateObject("Demo")->AddComponent<DemoController>();
  controller->mover = ball->ref();
  controller->label = &label;
  controller->slider = &slider;
  controller->button = &button;
}

}  // namespace

void RegisterDemoScene(World& world, render::Renderer& renderer) {
  // The builder holds a share of the art, which keeps it alive after this function returns.
  auto art = std::make_shared<DemoArt>(MakeArt(renderer));
  world.RegisterScene(kDemoSceneName, 0, [art](World& w, Scene&) { BuildDemo(w, *art); });
}

}  // namespace lb::content
