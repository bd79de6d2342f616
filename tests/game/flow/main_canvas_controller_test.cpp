// The persistent interface root: one copy survives scene loads, later copies remove themselves.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/main_canvas_controller.h"

namespace lb {
namespace {

void BuildSceneWithRoot(World& world, Scene& /*scene*/) {
  ui::Canvas& canvas = ui::CreateCanvas(world, "MainCanvas", 10);
  canvas.gameObject().AddComponent<MainCanvasController>();
  ui::CreateRect(world, "Toasts", &canvas.gameObject());
}

TEST(MainCanvasControllerTest, TheFirstRootSurvivesAndLaterCopiesDestroyThemselves) {
  Engine engine;
  World& world = engine.world();
  world.RegisterScene("Home", 1, BuildSceneWithRoot);
  world.RegisterScene("GamePlaySF", 2, BuildSceneWithRoot);
  world.RegisterScene("Empty", 3, [](World& w, Scene&) { w.CreateObject("Nothing"); });
  ASSERT_TRUE(world.LoadScene("Home"));
  engine.RunFrame(1.0f / 60.0f);
  MainCanvasController* first = MainCanvasController::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().scene(), &world.PersistentScene());

  ASSERT_TRUE(world.LoadScene("Empty"));
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(MainCanvasController::instance(), first);
  EXPECT_NE(world.FindByPath("MainCanvas/Toasts"), nullptr);

  // A scene that holds the root again: its copy goes at the end of the frame.
  ASSERT_TRUE(world.LoadScene("GamePlaySF"));
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(MainCanvasController::instance(), first);
  EXPECT_EQ(world.FindObjectsOfType<MainCanvasController>().size(), 1u);

  world.DestroyImmediate(&first->gameObject());
  EXPECT_EQ(MainCanvasController::instance(), nullptr);
}

}  // namespace
}  // namespace lb
