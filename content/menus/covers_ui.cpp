// MainCanvas/Loading and MainCanvas/AdLoader: the loading cover over scene changes (a spinning
// ball over the night blue, fading out by itself) and the cover shown while a rewarded video is
// fetched (which takes itself down after its wait).
// Both take every press while they are on, and both start off.
#include "content/menus/persistent_root_parts.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "engine/ui/canvas_group.h"
#include "game/ads/ad_loader_panel_controller.h"
#include "game/flow/loading_panel_controller.h"
#include "game/match/game_manager.h"
#include "game/menus/rotate_z.h"

namespace lb::content {

using namespace kit;

void BuildCovers(World& w, GameObject* canvas, GameManager& gm) {
  ui::Image& loading = ui::CreateImage(w, "Loading", canvas, {100, 100}, palette::kNightDeep);
  loading.rectTransform().Stretch();
  GameObject* cover = &loading.gameObject();
  auto* group = cover->AddComponent<ui::CanvasGroup>();
  auto* fade = cover->AddComponent<LoadingPanelController>();
  fade->thisGrp = group;
  ui::Image& ball = ui::CreateImage(w, "Spinner", cover, {150, 150});
  if (!KitArt().coin.IsNone()) ball.SetSprite(KitArt().coin);
  ball.SetRaycastTarget(false);
  AnchorAt(ball.rectTransform(), {0.5f, 0.5f}, {0.0f, 60.0f});
  ball.gameObject().AddComponent<RotateZ>()->speed = 240.0f;
  Label(w, "Text", cover, {800, 90}, "LOADING", 60, palette::kWhite)
      .rectTransform()
      .SetAnchoredPosition({0.0f, -90.0f});
  cover->SetActive(false);
  gm.loadingPanel = cover->ref();

  ui::Image& ad_wait = ui::CreateImage(w, "AdLoader", canvas, {100, 100}, palette::kDim);
  ad_wait.rectTransform().Stretch();
  Label(w, "Text", &ad_wait.gameObject(), {900, 90}, "Loading video...", 56, palette::kWhite);
  ad_wait.gameObject().AddComponent<AdLoaderPanelController>();
  ad_wait.gameObject().SetActive(false);
  gm.adLoaderPanel = ad_wait.gameObject().ref();
}

}  // namespace lb::content
