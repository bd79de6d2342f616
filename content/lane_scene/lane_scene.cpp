/*
 * Builds a playable lane on demand: registration stores builder functions with the world, and each
 * runs when its scene or template is needed. One builder serves all three scenes, with the game
 * type choosing the score manager and what the interface shows. It works in dependency order: lane
 * and pins first, then the aiming aids, the camera that refers to both, the spawner, and last the
 * interface, whose builders receive everything through LaneSceneParts. The ball is not part of the
 * scene; it is a separate template that the spawner refers to by address.
 */
#include "content/lane_scene/lane_scene.h"

#include "content/lane/lane_layout.h"
#include "content/lane/lane_physics.h"
#include "content/lane_scene/aid_art.h"
#include "content/lane_scene/ball_arrival.h"
#include "content/lane_scene/lane_art.h"
#include "content/lane_scene/lane_scene_parts.h"
#include "content/lane_scene/pit_sleep.h"
#include "content/menus/persistent_root.h"
#include "content/sounds/sound_assets.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_loader.h"
#include "engine/graphics/scene_components.h"
#include "engine/object/world.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/sound_manager.h"
#include "game/data/general_data_manager.h"
#include "game/flow/safe_area_panel.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_line_controller.h"
#include "game/lane/ball_rotate_sprite_controller.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/ball_spawner.h"
#include "game/lane/bowling_ball_automatic_throw.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/camera_rotate.h"
#include "game/lane/count_pins_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/pin_indicate_controller.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/lane/smooth_camera_follow.h"
#include "game/lane/spin_direction_controller.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_board_controller.h"
#include "game/scoring/score_mf_manager.h"
#include "game/scoring/score_sf_manager.h"

namespace lb::content {
namespace {

// Creates a child that only draws. It has no collider, so moving, scaling or hiding it never
// changes the physics.
GameObject* Visual(World& w, GameObject* parent, const char* name, render::MeshHandle mesh,
                   render::MaterialHandle material, bool shadows = true, bool receives = true) {
  GameObject* o = w.CreateObject(name, parent);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material = material;
  r->castShadows = shadows;
  r->receiveShadows = receives;
  return o;
}

// Surfaces without a case of their own fall back to the dark material, which BuildLane also uses
// as the sign that a piece need not receive shadows.
render::MaterialHandle MaterialFor(const LaneArt& art, lane::LaneSurface surface) {
  switch (surface) {
    case lane::LaneSurface::kGutter:
      return art.gutter;
    case lane::LaneSurface::kBoard:
      return art.side_board;
    case lane::LaneSurface::kDeck:
      return art.deck;
    default:
      return art.dark;
  }
}

// Returns the scene controller and the pins through its two output arguments. pins_out is indexed
// by pin number, whatever order the pins were created in.
void BuildLane(World& w, const LaneArt& art, SceneObjectController*& scene_out,
               std::vector<Pins*>& pins_out) {
  GameObject* lane_root = w.CreateObject("Lane");
  lane_root->transform().SetPosition(
      {lane::kCenterX, -0.1f, (lane::kLaneStartZ + lane::kDeckEndZ) * 0.5f});
  auto* surface = lane_root->AddComponent<MeshRenderer>();
  surface->mesh = art.lane_surface;
  surface->material = art.lane_boards;
  surface->castShadows = false;
  scene_out = lane_root->AddComponent<SceneObjectController>();

  // Static pieces: a collider for every box, visuals for the visible ones (the lane's own boxes
  // are under the textured surface).
  GameObject* statics = w.CreateObject("Statics");
  for (const lane::LaneBox& box : lane::LaneBoxes()) {
    GameObject* o = w.CreateObject(box.name, statics);
    o->SetTag(box.name);
    o->transform().SetPosition(box.center);
    // The pitch goes on the parent, so the collider and the visual child tilt together.
    o->transform().SetEulerAngles({box.pitch_degrees, 0.0f, 0.0f});
    // The layout stores half extents, while the collider and the unit cube's scale take full
    // sizes, hence the doubling here and below.
    auto* collider = o->AddComponent<BoxCollider>(box.half_extents * 2.0f);
    collider->material = lane::MaterialOf(box.surface);
    collider->pickable = false;
    // The pin deck is recognised by name rather than by surface, so any other box with the deck
    // surface still gets its visual.
    const bool lane_top = box.surface == lane::LaneSurface::kOiledLane ||
                          box.surface == lane::LaneSurface::kDryLane || box.name == "pin_deck";
    if (box.visible && !lane_top) {
      const render::MaterialHandle material = MaterialFor(art, box.surface);
      // The near-black pit and back wall show no shadow worth the shadow map's read a pixel.
      GameObject* v = Visual(w, o, "Visual", art.unit_box, material, false, material != art.dark);
      v->transform().SetLocalScale(box.half_extents * 2.0f);
    }
  }

  // The pins, head pin first so that a search for "a pin" finds the head pin; the lists keep pin
  // numbers in order.
  pins_out.assign(lane::kPinCount, nullptr);
  const auto spots = lane::PinSpots();
  // Creation order, not numbering: pin 9 is made first, then 7, 8, 4, 5, 6 and 0 to 3. Changing it
  // changes which pin a search by tag meets first.
  const int order[lane::kPinCount] = {9, 7, 8, 4, 5, 6, 0, 1, 2, 3};
  GameObject* rack = w.CreateObject("Pins");
  for (const int i : order) {
    GameObject* p = w.CreateObject("Pin" + std::to_string(i), rack);
    p->SetTag("pin");
    p->transform().SetPosition(spots[static_cast<size_t>(i)]);
    // Mass, damping, shape and sleep settings all come from this one description, so pin behaviour
    // is tuned in the lane physics code and not here.
    const physics::BodyDesc desc = lane::PinBodyDesc(i);
    auto* rb = p->AddComponent<RigidBody>();
    rb->SetMass(desc.mass);
    rb->centerOfMass = desc.center_of_mass;
    rb->startAsleep = desc.start_asleep;
    rb->SetDamping(desc.linear_damping, desc.angular_damping);
    rb->sleepLinearThreshold = desc.sleep_linear_threshold;
    rb->sleepAngularThreshold = desc.sleep_angular_threshold;
    rb->sleepDelay = desc.sleep_delay;
    auto* collider = p->AddComponent<MeshCollider>(desc.shape);
    collider->material = desc.material;
    auto* renderer = p->AddComponent<MeshRenderer>();
    renderer->mesh = art.pin;
    renderer->material = art.pin_looks.front();
    auto* pin = p->AddComponent<Pins>();
    pin->index = i;
    pin->pin = p->ref();
    pin->thisRb = rb;
    // Stored by number: the first pin created goes into slot 9, not slot 0.
    pins_out[static_cast<size_t>(i)] = pin;
  }
  // A second pass is needed because the loop above runs in creation order. Filling the lists there
  // would put pin 9 at the front and break lookups by pin number.
  for (Pins* pin : pins_out) {
    scene_out->pins.emplace_back(pin);
    scene_out->allPins.push_back(pin->gameObject().ref());
  }
  scene_out->pinMat = art.pin_looks;

  GameObject* counter = w.CreateObject("PinCounter");
  counter->SetTag("PinCounter");
  counter->transform().SetPosition(lane::kTriggerCenter);
  auto* trigger = counter->AddComponent<BoxCollider>(lane::kTriggerHalfExtents * 2.0f);
  // As a trigger the box reports what enters it without stopping pins or ball.
  trigger->isTrigger = true;
  trigger->pickable = false;
  counter->AddComponent<CountPinsController>();
  // PitSleep handles all the pins and the ball itself, so one instance in the scene is enough. The
  // counter merely hosts it.
  counter->AddComponent<PitSleep>();
}

void BuildLaneScene(World& w, const LaneArt& art, const AidArt& aids, GamePlayType type) {
  // The long-lived managers and the persistent interface, when a lane scene is the first scene.
  if (GameManager* gm = EnsurePersistentRoot(w)) gm->CurrentGameType = type;
  // The flag is static and outlives a scene, so it is cleared here to keep a value set in an
  // earlier game from carrying over.
  GamePlayManager::IsBallThrowAutomatic = false;

  GameObject* light = w.CreateObject("Light");
  light->transform().SetEulerAngles({55.0f, -25.0f, 0.0f});
  auto* l = light->AddComponent<LightComponent>();
  l->light.intensity = 1.05f;
  // Limits the shadow map to the lane area, with 4 units to spare beyond the outer edge of each
  // gutter.
  l->light.shadow_region = {{lane::kGutterOuterMinX - 4.0f, -2.0f, -100.0f},
                            {lane::kGutterOuterMaxX + 4.0f, 20.0f, 145.0f}};

  SceneObjectController* scene = nullptr;
  std::vector<Pins*> pins;
  // Must run before the rest: the aids are stored in the scene controller it returns, and the
  // camera needs the head pin.
  BuildLane(w, art, scene, pins);

  // The aiming aids: hidden until the ball shows them.
  GameObject* spin = w.CreateObject("SpinIndicator");
  auto* spin_controller = spin->AddComponent<SpinDirectionController>();
  Visual(w, spin, "Arc", aids.spin_arc, aids.spin_arc_material, false);
  GameObject* arrow =
      Visual(w, spin, "Indicator", aids.spin_needle, aids.spin_needle_material, false);
  spin_controller->indicator = arrow->ref();
  // The inactive object is reached through the reference kept in the scene controller, not by a
  // search.
  spin->SetActive(false);
  scene->spinIndicator = spin->ref();

  GameObject* handle = w.CreateObject("BallRotate");
  auto* handle_collider = handle->AddComponent<BoxCollider>(Vec3(3.2f, 1.0f, 3.2f));
  handle_collider->isTrigger = true;  // grabbed by the pointer, never hit by the ball
  auto* handle_controller = handle->AddComponent<BallRotateSpriteController>();
  GameObject* ring = Visual(w, handle, "Ring", aids.handle_ring, aids.handle_ring_material, false);
  // The arrows are a child of the ring and share its tilt. The grab box stays on the untilted
  // handle, so it remains flat.
  ring->transform().SetLocalEulerAngles({-23.0f, 0.0f, 0.0f});
  Visual(w, ring, "Arrows", aids.handle_arrows, aids.handle_arrow_material, false);
  handle->SetActive(false);
  scene->ballRotateObj = handle->ref();

  GameObject* camera = w.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<CameraComponent>();
  camera->AddComponent<Bowling_CameraController>()->pins = pins[lane::kHeadPin]->gameObject().ref();
  // This link is why the handle is built before the camera.
  camera->AddComponent<CameraRotate>()->ballRotateSpriteController = handle_controller;
  camera->AddComponent<SmoothCameraFollow>();

  GameObject* spawner = w.CreateObject("BallSpawner");
  auto* ball_spawner = spawner->AddComponent<BallSpawner>();
  // The spawner gets an address, not an object. RegisterLaneScenes ties that address to the ball
  // template, so the two must keep using the same constant.
  ball_spawner->ballItem = kBallAddress;
  ball_spawner->ballMats = art.ball_variants;

  // The interface: a canvas with a safe-area panel; the turn flow and the score sheets sit on it.
  LaneSceneParts parts;
  parts.world = &w;
  parts.type = type;
  parts.art = &art;
  parts.scene = scene;
  parts.camera = camera;
  parts.canvas = &ui::CreateCanvas(w, "GameplayCanvas").gameObject();
  ui::RectTransform& safe = ui::CreateRect(w, "SafeArea", parts.canvas);
  safe.Stretch();
  parts.safe_area = &safe.gameObject();
  parts.safe_area->AddComponent<SafeAreaPanel>();
  // The turn flow lives on the canvas object itself, so parts.gameplay and parts.canvas are the
  // same object. Deactivating the canvas would stop the game logic along with the interface.
  GameObject* flow = parts.canvas;
  parts.gameplay = flow;
  auto* controller = flow->AddComponent<GamePlayController>();
  // BuildLaneHud dereferences this pointer, so it has to be set before the interface builders run.
  parts.flow = controller;
  controller->playerPin = w.CreateObject("PlayerPins", flow)->AddComponent<PinIndicateController>();
  controller->opponentPin =
      w.CreateObject("OpponentPins", flow)->AddComponent<PinIndicateController>();
  // Only practice uses ScoreSfManager; the two-player and computer-opponent games both use
  // ScoreMfManager.
  if (type == GamePlayType::SinglePlayerOffline) {
    flow->AddComponent<ScoreSfManager>();
  } else {
    flow->AddComponent<ScoreMfManager>();
  }
  flow->AddComponent<ScoreBoardController>();
  flow->AddComponent<BallSelectPanelController>();
  // By this point every field of parts is filled and the score and ball panel components exist, so
  // the builders can wire themselves to them in any field they need.
  BuildLaneDressing(parts);
  BuildLaneHud(parts);
  BuildScoreBoardUi(parts);
  BuildBallPanelUi(parts);
}

// Builds a ball that arrives by animation and only then becomes ready to throw. The animator and
// BallController talk through two callbacks, set up below, so neither needs to know the other's
// type.
GameObject* BuildBall(World& w, GameObject* parent, const LaneArt& art) {
  GameObject* ball = w.CreateObject("Ball", parent);
  ball->SetTag("Ball");
  auto* rb = ball->AddComponent<RigidBody>();
  rb->SetMass(5.0f);
  // With gravity off, the ball does not fall while the arrival animation is placing it.
  rb->SetUseGravity(false);
  // A fast ball can cover more than a pin's width in one physics step. Continuous collision sweeps
  // its path so that it doesn't pass through without a hit.
  rb->SetContinuousCollision(lane::kBallCcdMotionThreshold, lane::kBallCcdSweptRadius);
  const lane::LaneBodySettings& settings = lane::BallBodySettings();
  rb->SetDamping(settings.linear_damping, settings.angular_damping);
  rb->sleepLinearThreshold = settings.sleep_linear_threshold;
  rb->sleepAngularThreshold = settings.sleep_angular_threshold;
  rb->sleepDelay = settings.sleep_delay;
  auto* collider = ball->AddComponent<SphereCollider>(lane::kBallRadius);
  collider->material = lane::Materials().ball;
  auto* renderer = ball->AddComponent<MeshRenderer>();
  renderer->mesh = art.ball;
  renderer->material = art.ball_variants.front();
  auto* controller = ball->AddComponent<BallController>();
  ball->AddComponent<Bowling_BallAutomaticThrow>();
  // The arrival animation brings the ball to its resting place; its end event makes it ready.
  auto* arrival = ball->AddComponent<Animator>(BallArrivalController());
  Ref<BallController> controller_ref(controller);
  // The event name must match the one in the arrival clip; otherwise SetBallIdleAtThrow is not
  // called from here and the ball isn't marked ready.
  arrival->AddEventHandler(kBallArrivalEvent, [controller_ref] {
    if (BallController* c = controller_ref.get()) c->SetBallIdleAtThrow();
  });
  Ref<Animator> arrival_ref(arrival);
  // Lets the controller end the arrival early. A disabled animator no longer writes the ball's
  // transform, so it can't fight with whatever moves the ball next.
  controller->arrival_stopper = [arrival_ref] {
    if (Animator* a = arrival_ref.get()) a->SetEnabled(false);
  };
  // Being a child of the ball, the aiming line moves with it. It starts hidden, and the controller
  // keeps the reference used to show it.
  GameObject* line = w.CreateObject("line", ball);
  auto* line_renderer = line->AddComponent<LineRenderer>();
  // A bright warm ribbon that fades away towards its far end.
  line_renderer->width = 0.6f;
  line_renderer->colour = {1.0f, 0.93f, 0.55f, 0.95f};
  // Opacity falls from 0.95 at the ball to 0.05 at the far end.
  line_renderer->endAlpha = 0.05f;
  line->AddComponent<BallLineController>();
  line->SetActive(false);
  controller->line = line->ref();
  return ball;
}

}  // namespace

// The art is fetched once and the lambdas capture only pointers to it, so those art objects must
// stay alive for as long as a scene or ball can still be built.
void RegisterLaneScenes(World& world, AssetLoader& loader, render::Renderer& renderer) {
  const LaneArt* art = &LaneArtFor(renderer);
  const AidArt* aids = &AidArtFor(renderer);
  // Done before any scene can be built, since the interface builders draw with this art.
  PrepareUiKitArt(renderer);
  world.RegisterScene(kPracticeScene, 2, [art, aids](World& w, Scene&) {
    BuildLaneScene(w, *art, *aids, GamePlayType::SinglePlayerOffline);
  });
  // Two players on one device: registered with its build index, though no operation loads it.
  world.RegisterScene(kTwoPlayerScene, 3, [art, aids](World& w, Scene&) {
    BuildLaneScene(w, *art, *aids, GamePlayType::MultiPlayerOffline);
  });
  world.RegisterScene(kMatchScene, 4, [art, aids](World& w, Scene&) {
    BuildLaneScene(w, *art, *aids, GamePlayType::MultiPlayerCPU);
  });
  world.RegisterTemplate(
      kBallTemplate, [art](World& w, GameObject* parent) { return BuildBall(w, parent, *art); });
  // Two steps make the ball loadable: the world maps the template name to its builder, and the
  // loader maps the address to that template name.
  loader.RegisterTemplate(kBallAddress, kBallTemplate);
}

}  // namespace lb::content
