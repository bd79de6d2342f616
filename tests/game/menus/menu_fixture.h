// The game from one of its scenes, with stand-in templates for the popups whose contents come
// later (a popup of those values is a plain named panel with a Close button), for tests of the
// navigation, the home screen, matching and the cash display.
#pragma once

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/ui_factory.h"
#include "game/data/general_data_manager.h"
#include "game/data/navigation_types.h"
#include "game/flow/scene_controller.h"
#include "game/match/game_manager.h"
#include "tests/support/lane_fixture.h"

namespace lb::test {

class MenuFixture : public LaneFixture {
 protected:
  using Popup = data::Popup;

  explicit MenuFixture(std::vector<std::pair<std::string, int>> prefs = {{"IsTutorialPlayed", 1}})
      : LaneFixture(std::move(prefs)) {}

  // Loads `scene` straight away (as a run started in it would be: the home screen shows only on
  // the home scene) and lets its first frames run, giving every popup value without a template of
  // its own a stand-in.
  void Start(const std::string& scene) {
    LoadScene(scene);
    Frames(2);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    if (const std::optional<flow::Scene> value = flow::SceneFromName(scene))
      SceneController::Instance()->currentScene = *value;
    if (scene != "Home") gm->homeScreen->SetActive(false);
    World& w = engine_->world();
    for (int i = 0; i < data::kPopupCount; ++i) {
      std::string& name = gm->popupTemplates[static_cast<size_t>(i)];
      if (!name.empty()) continue;
      name = "StandIn" + std::string(data::PopupName(static_cast<Popup>(i)));
      w.RegisterTemplate(name, [](World& world, GameObject* parent) {
        ui::RectTransform& root = ui::CreateRect(world, "StandIn", parent, {1080, 1920});
        root.Stretch();
        ui::CreateImage(world, "Panel", &root.gameObject(), {600, 600});
        return &root.gameObject();
      });
    }
  }

  static GameManager& Gm() { return *GameManager::Instance(); }
  static std::vector<Popup>& Stack() {
    return data::GeneralDataManager::Instance()->currentOpenedPopupList;
  }
  static std::vector<std::string> PopupObjects() {
    std::vector<std::string> names;
    for (const GameObject* child : Gm().popupsParent->children()) {
      if (!child->IsDestroyed()) names.push_back(child->name());
    }
    return names;
  }
  static std::string Top() {
    const GameObject* top = data::GeneralDataManager::ActivePopUpObj().get();
    return top != nullptr ? top->name() : "";
  }
};

}  // namespace lb::test
