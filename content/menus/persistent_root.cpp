/*
 * Fills in whichever long-lived managers are absent, then makes the match manager together with
 * the main canvas. Each manager has its own check, so a repeated call adds only what is lacking.
 * The canvas is built only along with a new match manager, and the menu templates must be
 * registered by then or their popup slots stay empty.
 */
#include "content/menus/persistent_root.h"

#include <iterator>

#include "content/menus/menu_templates.h"
#include "content/menus/persistent_root_parts.h"
#include "content/sounds/sound_assets.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/ads/secondary_ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/data/general_data_manager.h"
#include "game/flow/main_canvas_controller.h"
#include "game/flow/scene_controller.h"
#include "game/match/game_manager.h"
#include "game/reminders/notification_manager.h"

namespace lb::content {
namespace {

// The order of the calls decides what covers what, so moving one changes the layering. Each part
// also fills references in gm: homeScreen and coinObj can be read only after the builder that sets
// them has run.
void BuildMainCanvas(World& w, GameManager& gm, bool show_home) {
  ui::Canvas& canvas = ui::CreateCanvas(w, kMainCanvasName, kMainCanvasSortOrder);
  GameObject* root = &canvas.gameObject();
  root->AddComponent<MainCanvasController>();
  gm.canvas = root->ref();
  BuildHomeScreen(w, root, gm);
  if (GameObject* home = gm.homeScreen.get()) home->SetActive(show_home);
  gm.screenParent = kit::FullScreen(w, "Screens", root).gameObject().ref();
  gm.popupsParent = kit::FullScreen(w, "Popups", root).gameObject().ref();
  BuildCashCounter(w, root, gm);
  if (GameObject* counter = gm.coinObj.get()) counter->SetActive(show_home);
  BuildCovers(w, root, gm);
  NameMenuTemplates(w, gm);
}

}  // namespace

GameManager* EnsurePersistentRoot(World& w, bool show_home) {
  if (data::GeneralDataManager::Instance() == nullptr)
    w.CreateObject("GeneralDataManager")->AddComponent<data::GeneralDataManager>();
  if (audio::SoundManager::Inst() == nullptr) {
    w.CreateObject("SoundManager")
        ->AddComponent<audio::SoundManager>(sounds::StartLoopedSoundInfos());
  }
  if (SceneController::Instance() == nullptr)
    w.CreateObject("SceneController")->AddComponent<SceneController>();
  if (AdsManager::Inst() == nullptr) {
    auto* ads = w.CreateObject("AdsManager")->AddComponent<AdsManager>();
    // The order is kept, so index 0 stays the compact layout and index 1 the one with two
    // pictures.
    ads->nativeBannerTemplates.assign(std::begin(kNativeLayoutTemplates),
                                      std::end(kNativeLayoutTemplates));
  }
  if (SecondaryAdsManager::Inst() == nullptr)
    w.CreateObject("SecondaryAdsManager")->AddComponent<SecondaryAdsManager>();
  if (w.FindObjectOfType<NotificationManager>(true) == nullptr)
    w.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
  // A living manager is returned as it is and show_home has no effect on it; BuildHome therefore
  // switches the home screen and counter on itself.
  if (GameManager* living = GameManager::Instance()) return living;
  auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
  BuildMainCanvas(w, *gm, show_home);
  return gm;
}

}  // namespace lb::content
