// The systems a game runs on, put together once: a press over a widget goes to the interface and
// one elsewhere to the 3D object under it, and the world is torn down while the settings store and
// the audio system it ran with are still current.
#include "engine/app/app_systems.h"

#include <gtest/gtest.h>

#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_components.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"

namespace lb {
namespace {

class PressCounter : public Component {
 public:
  int presses = 0;
  void OnPointerDown(const PointerEvent&) override { ++presses; }
};

// Notes what was current when its object was destroyed.
class CurrentsAtDestroy : public Component {
 public:
  SettingsStore** store = nullptr;
  AudioSystem** audio = nullptr;

 protected:
  void OnDestroy() override {
    *store = &SettingsStore::Current();
    *audio = AudioSystem::Current();
  }
};

TEST(AppSystems, APressGoesToTheWidgetOverItOrElseToTheColliderUnderIt) {
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
  render::NullRenderer renderer;
  AppSystems systems(renderer, *store, {});
  World& world = systems.world();
  world.CreateObject("Camera")->AddComponent<CameraComponent>();
  GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({0, 0, 10});
  wall->AddComponent<BoxCollider>(Vec3(100, 100, 1));
  auto* wall_presses = wall->AddComponent<PressCounter>();
  ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  ui::Button& button = ui::CreateButton(world, "Button", &canvas.gameObject(), {200, 200});
  int clicks = 0;
  button.onClick().AddListener([&clicks] { ++clicks; });
  systems.engine().RunFrame(1.0f / 60.0f);

  const Vec2 centre(540, 960);  // the button's
  const Vec2 corner(100, 100);  // nothing of the interface there
  for (const Vec2 at : {centre, corner}) {
    systems.input().Push({InputEventKind::kPointerDown, at, {}});
    systems.input().Push({InputEventKind::kPointerUp, at, {}});
    systems.engine().RunFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(wall_presses->presses, 1) << "only the press beside the button reaches the wall";
}

TEST(AppSystems, TheWorldGoesWhileTheSettingsAndTheAudioAreStillCurrent) {
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
  render::NullRenderer renderer;
  SettingsStore* store_at_destroy = nullptr;
  AudioSystem* audio_at_destroy = nullptr;
  AudioSystem* audio = nullptr;
  {
    AppSystems systems(renderer, *store, {});
    audio = &systems.audio();
    EXPECT_EQ(&SettingsStore::Current(), store.get());
    EXPECT_EQ(AudioSystem::Current(), audio);
    auto* watcher = systems.world().CreateObject("Watcher")->AddComponent<CurrentsAtDestroy>();
    watcher->store = &store_at_destroy;
    watcher->audio = &audio_at_destroy;
    systems.engine().RunFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(store_at_destroy, store.get());
  EXPECT_EQ(audio_at_destroy, audio);
  EXPECT_NE(&SettingsStore::Current(), store.get());
  EXPECT_EQ(AudioSystem::Current(), nullptr);
}

}  // namespace
}  // namespace lb
