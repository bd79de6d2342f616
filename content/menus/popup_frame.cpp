/*
 * Assembles the shared popup skeleton from back to front: a root fitted to the safe area, the
 * dimming, then the panel with its title. PopupAppear is added last because it needs both the
 * root's group and the finished panel. Callers put widgets on the returned panel and their own
 * component on the root.
 */
#include "content/menus/popup_frame.h"

#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/ui/canvas_group.h"
#include "game/flow/safe_area_panel.h"
#include "game/menus/popup_appear.h"

namespace lb::content {

namespace {
// How far the dimming reaches past the safe area, so it covers the whole screen around notches.
constexpr float kDimOverhang = 600.0f;
}  // namespace

PopupFrame MakePopupFrame(World& w, GameObject* parent, std::string name, Vec2 size,
                          std::string title) {
  PopupFrame frame;
  ui::RectTransform& root = kit::FullScreen(w, std::move(name), parent);
  frame.root = &root.gameObject();
  frame.root->AddComponent<SafeAreaPanel>();
  auto* group = frame.root->AddComponent<ui::CanvasGroup>();
  ui::Image& dim = ui::CreateImage(w, "Dim", frame.root, {100, 100}, palette::kDim);
  dim.rectTransform().Stretch();
  // Offsets are measured from the root's edges, so a negative minimum and a positive maximum push
  // each side 600 units outwards.
  dim.rectTransform().SetOffsetMin({-kDimOverhang, -kDimOverhang});
  dim.rectTransform().SetOffsetMax({kDimOverhang, kDimOverhang});
  ui::Image& panel = kit::Panel(w, "Panel", frame.root, size, palette::kPanel);
  frame.panel = &panel.gameObject();
  // With an empty title, frame.title stays null. Otherwise the label leaves 40 units free on each
  // side: a 960 panel gives 880.
  if (!title.empty()) {
    frame.title = &kit::Label(w, "Title", frame.panel, {size.x - 80.0f, 110.0f}, std::move(title),
                              72, palette::kGold);
    kit::AnchorAt(frame.title->rectTransform(), {0.5f, 1.0f}, {0.0f, -40.0f});
  }
  auto* appear = frame.root->AddComponent<PopupAppear>();
  appear->group = group;
  appear->panel = frame.panel->ref();
  return frame;
}

}  // namespace lb::content
