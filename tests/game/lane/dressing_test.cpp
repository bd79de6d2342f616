// Lane dressing: the chosen theme and pin look on the lane scene, and SceneObjectController's
// rules with and without theme pieces.
#include <gtest/gtest.h>

#include "content/art/shape_meshes.h"
#include "content/lane_scene/lane_art.h"
#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/lane/ball_spawner.h"
#include "game/lane/scene_object_controller.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

// Checks that stored theme and pin choices end up as the right materials, meshes, light and
// decorations. One group of tests loads the real lane scene for several stored pairs and compares
// it with the shared lane art. The other builds a tiny lane by hand, so that it can leave the
// theme pieces out. Materials are compared as handles, and a path that names no object gives an
// empty handle, so a missing object shows up as a failed comparison and not a crash.
render::MaterialHandle MaterialOf(const char* path) {
  GameObject* o = World::Current().FindByPath(path);
  return o != nullptr ? o->GetComponent<MeshRenderer>()->material : render::MaterialHandle{};
}

// Pairs what is in the store with what must be seen; the two differ when a stored value names no
// look.
struct Choice {
  int theme_stored;
  int pin_stored;
  int theme;  // what the lane shows
  int pin;
};

class DressedLaneTest : public test::LaneFixture, public ::testing::WithParamInterface<Choice> {
 protected:
  // gtest sets the parameter before it constructs the fixture, so the choice can be stored ahead
  // of LoadScene.
  DressedLaneTest()
      : LaneFixture({{"IsTutorialPlayed", 1},
                     {"CurrentTheme", GetParam().theme_stored},
                     {"CurrentPin", GetParam().pin_stored}}) {
    LoadScene();
    Frames(1);
  }
};

TEST_P(DressedLaneTest, TheLaneWearsTheChosenThemeAndEveryPinTheChosenLook) {
  const Choice c = GetParam();
  // Asks with the fixture's own renderer, because the handles compared below belong to it.
  const content::LaneArt& art = content::LaneArtFor(renderer_);
  // Guards the index on the next line; a fatal check stops the test before it reads past the end.
  ASSERT_GT(art.themes.size(), static_cast<size_t>(c.theme));
  const content::LaneThemeArt& theme = art.themes[static_cast<size_t>(c.theme)];
  SceneObjectController* scene = SceneObjectController::Inst();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->themeMat.size(), art.themes.size());
  EXPECT_EQ(scene->pinMat.size(), art.pin_looks.size());

  EXPECT_EQ(scene->gameObject().GetComponent<MeshRenderer>()->material, theme.boards);
  EXPECT_EQ(MaterialOf("Statics/gutter_left/Visual"), theme.gutter);
  EXPECT_EQ(MaterialOf("Statics/side_board_right/Visual"), theme.side_board);
  EXPECT_EQ(MaterialOf("LaneDressing/Approach"), theme.approach);
  const LightComponent* light =
      World::Current().FindByPath("Light")->GetComponent<LightComponent>();
  EXPECT_EQ(light->light.colour, theme.light_colour);
  EXPECT_EQ(light->environment.sky_top, theme.environment.sky_top);

  // The count comes first because a loop over an empty list would pass without checking a pin.
  ASSERT_EQ(scene->allPins.size(), 10u);
  for (const ObjectRef& pin : scene->allPins)
    EXPECT_EQ(pin.get()->GetComponent<MeshRenderer>()->material,
              art.pin_looks[static_cast<size_t>(c.pin)]);

  // These objects belong to the first theme, so they are active for theme 0 and hidden for the
  // others.
  ASSERT_FALSE(scene->theme1Obj.empty());
  for (const ObjectRef& deco : scene->theme1Obj)
    EXPECT_EQ(deco.get()->activeSelf(), c.theme == 0) << deco.get()->name();

  // Every ball variant has its own cover.
  EXPECT_EQ(BallSpawner::Inst()->ballMats, art.ball_variants);
  // Three covers per design, so two designs would need six.
  EXPECT_EQ(art.ball_variants.size(), content::GameLooks().ball_designs.size() * 3);
}

// The last two choices try a value that is too high and a negative one for both settings. Pin 4 is
// still a look while pin 5 falls back to 0.
INSTANTIATE_TEST_SUITE_P(Choices, DressedLaneTest,
                         ::testing::Values(Choice{0, 0, 0, 0}, Choice{3, 2, 3, 2},
                                           Choice{5, 4, 5, 4},
                                           // Stored values that name no look read as 0.
                                           Choice{99, -3, 0, 0}, Choice{-1, 5, 0, 0}));

// SceneObjectController on a bare lane object, its lists set before it wakes.
class SceneDressingTest : public test::LaneFixture {
 protected:
  // The stored theme 2 and pin 1 are what Build's controller picks from its lists, unless a test
  // changes the store first.
  SceneDressingTest() : LaneFixture({{"CurrentTheme", 2}, {"CurrentPin", 1}}) { LoadScene(); }

  render::MaterialHandle NewMaterial() { return renderer_.CreateMaterial({}); }
  render::MeshHandle NewMesh() { return renderer_.CreateMesh(art::MakeBox(Vec3(1.0f))); }

  // Builds a lane with one pin and (optionally) one decoration object.
  SceneObjectController* Build(bool with_decoration) {
    World& w = engine_->world();
    // The batch holds back waking until EndBatch. Without it the controller could wake as soon as
    // it is added, before its lists are filled.
    w.BeginBatch();
    lane_ = w.CreateObject("Lane");
    auto* r = lane_->AddComponent<MeshRenderer>();
    r->mesh = scene_mesh_;
    r->material = scene_mat_;
    pin_ = w.CreateObject("Pin");
    pin_->AddComponent<MeshRenderer>();
    deco_ = w.CreateObject("Deco");
    auto* scene = lane_->AddComponent<SceneObjectController>();
    // Three entries make the stored theme 2 the last valid index and pin 1 the middle one, so a
    // wrong index gives a different handle.
    for (int i = 0; i < 3; ++i) {
      theme_meshes_.push_back(NewMesh());
      theme_mats_.push_back(NewMaterial());
      pin_mats_.push_back(NewMaterial());
    }
    scene->themeMesh = theme_meshes_;
    scene->themeMat = theme_mats_;
    scene->pinMat = pin_mats_;
    scene->allPins = {pin_->ref()};
    // The theme meshes and materials are filled either way; the empty decoration list alone makes
    // the case without theme pieces.
    if (with_decoration) scene->theme1Obj = {deco_->ref()};
    w.EndBatch();
    return scene;
  }

  // These initialisers run after the base class is built, so the renderer already exists.
  render::MeshHandle scene_mesh_ = NewMesh();
  render::MaterialHandle scene_mat_ = NewMaterial();
  std::vector<render::MeshHandle> theme_meshes_;
  std::vector<render::MaterialHandle> theme_mats_, pin_mats_;
  GameObject* lane_ = nullptr;
  GameObject* pin_ = nullptr;
  GameObject* deco_ = nullptr;
};

TEST_F(SceneDressingTest, WithoutThemePiecesOnlyThePinLookIsApplied) {
  Build(false);
  EXPECT_EQ(pin_->GetComponent<MeshRenderer>()->material, pin_mats_[1]);
  EXPECT_EQ(lane_->GetComponent<MeshRenderer>()->mesh, scene_mesh_);
  EXPECT_EQ(lane_->GetComponent<MeshRenderer>()->material, scene_mat_);
  // Theme 2 would hide the decoration, but an unlisted object is left alone.
  EXPECT_TRUE(deco_->activeSelf());
}

TEST_F(SceneDressingTest, WithThemePiecesTheLaneTakesTheThemeAndHidesTheFirstThemesDecoration) {
  Build(true);
  EXPECT_EQ(pin_->GetComponent<MeshRenderer>()->material, pin_mats_[1]);
  EXPECT_EQ(lane_->GetComponent<MeshRenderer>()->mesh, theme_meshes_[2]);
  EXPECT_EQ(lane_->GetComponent<MeshRenderer>()->material, theme_mats_[2]);
  EXPECT_FALSE(deco_->activeSelf());
}

TEST_F(SceneDressingTest, TheFirstThemeShowsItsDecoration) {
  // Replaces the constructor's 2 before Build wakes the new controller.
  store_->SetInt("CurrentTheme", 0);
  Build(true);
  EXPECT_EQ(lane_->GetComponent<MeshRenderer>()->material, theme_mats_[0]);
  EXPECT_TRUE(deco_->activeSelf());
}

}  // namespace
}  // namespace lb
