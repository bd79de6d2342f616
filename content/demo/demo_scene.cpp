#include "content/demo/demo_scene.h"

#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/world.h"
#include "engine/settings/settings_store.h"
#include "engine/time/routine.h"

namespace lb::content {
namespace {

class DemoController : public Component {
 public:
  ObjectRef mover;

 protected:
  void Start() override {
    // A settings value written through and read back.
    const int value = Random::Global().Range(1, 1000);
    SettingsStore::Current().SetInt("DemoValue", value);
    Trace::Emit("demo", Json{{"setting", SettingsStore::Current().GetInt("DemoValue", -1)}});
    StartRoutine(Ticks());
    if (GameObject* m = mover.get()) {
      TweenPosition(*m, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kInOutSine).OnComplete([this] {
        if (GameObject* moved = mover.get()) {
          Trace::Emit("demo_tween", Json{{"x", moved->transform().position().x}});
        }
      });
    }
    Invoke("Finish", 2.0f, [] { Trace::Emit("demo_done"); });
  }

 private:
  Routine Ticks() {
    for (int i = 1; i <= 3; ++i) {
      co_await WaitForSeconds{0.5f};
      Trace::Emit("demo_tick", Json{{"n", i}});
    }
  }
};

}  // namespace

void RegisterDemoScene(World& world) {
  world.RegisterScene(kDemoSceneName, 0, [](World& w, Scene&) {
    GameObject* mover = w.CreateObject("Mover");
    GameObject* controller = w.CreateObject("Demo");
    controller->AddComponent<DemoController>()->mover = mover->ref();
  });
}

}  // namespace lb::content
