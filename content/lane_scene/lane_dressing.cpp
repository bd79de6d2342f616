// The lane's dressing: every theme's lane surface and the pin looks for SceneObjectController, the
// chosen theme's gutters, side boards, kickbacks, approach, masking, light and sky, and theme 0's
// own decoration (neon strips along the side boards, lamps, and a neon arch over the pin deck).
#include <string>

#include "content/lane/lane_layout.h"
#include "content/lane_scene/lane_scene_parts.h"
#include "engine/graphics/scene_components.h"
#include "engine/object/world.h"
#include "game/lane/looks_choice.h"
#include "game/lane/scene_object_controller.h"

namespace lb::content {
namespace {

constexpr float kFoulLineZ = -91.5f;      // behind the resting ball (its back at z = -88.5)
constexpr float kMaskingBottomY = 21.0f;  // clear of every view of the pins
constexpr float kArchZ = lane::kRoofStartZ;

// A dressing piece casts no shadow; `receives` is for the few a ball's or a pin's shadow can reach
// (the others skip the shadow map's read for every pixel they cover).
GameObject* Piece(World& w, GameObject* parent, std::string name, render::MeshHandle mesh,
                  render::MaterialHandle material, const Vec3& min, const Vec3& max,
                  bool receives = false) {
  GameObject* o = w.CreateObject(std::move(name), parent);
  o->transform().SetPosition((min + max) * 0.5f);
  o->transform().SetLocalScale(max - min);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material = material;
  r->castShadows = false;
  r->receiveShadows = receives;
  return o;
}

void SetVisualMaterial(World& w, const std::string& box, render::MaterialHandle material) {
  if (GameObject* v = w.FindByPath("Statics/" + box + "/Visual")) {
    if (auto* r = v->GetComponent<MeshRenderer>()) r->material = material;
  }
}

// The pieces every theme has, in the chosen theme's colours.
void DressThemePieces(World& w, const LaneArt& art, const LaneThemeArt& theme) {
  SetVisualMaterial(w, "gutter_left", theme.gutter);
  SetVisualMaterial(w, "gutter_right", theme.gutter);
  SetVisualMaterial(w, "side_board_left", theme.side_board);
  SetVisualMaterial(w, "side_board_right", theme.side_board);
  SetVisualMaterial(w, "kickback_left", theme.trim);
  SetVisualMaterial(w, "kickback_right", theme.trim);

  GameObject* root = w.CreateObject("LaneDressing");
  const float outer_left = lane::kGutterOuterMinX - lane::kWallThickness;
  const float outer_right = lane::kGutterOuterMaxX + lane::kWallThickness;
  Piece(w, root, "Approach", art.unit_box, theme.approach,
        {lane::kLaneMinX, 0.0f, lane::kLaneStartZ}, {lane::kLaneMaxX, 0.03f, kFoulLineZ});
  Piece(w, root, "FoulLine", art.unit_box, art.foul_line, {lane::kLaneMinX, 0.0f, kFoulLineZ},
        {lane::kLaneMaxX, 0.035f, kFoulLineZ + 0.5f});
  Piece(w, root, "Masking", art.unit_box, theme.trim, {outer_left, kMaskingBottomY, kArchZ - 0.5f},
        {outer_right, lane::kRoofY, kArchZ});

  if (GameObject* light_object = w.FindByPath("Light")) {
    if (auto* light = light_object->GetComponent<LightComponent>()) {
      light->light.colour = theme.light_colour;
      light->light.intensity = theme.light_intensity;
      light->environment = theme.environment;
    }
  }
}

// Theme 0's own decoration, one object per group (SceneObjectController shows them for theme 0).
std::vector<ObjectRef> BuildClassicDecoration(World& w, const LaneArt& art) {
  const LaneDecorationArt& d = art.decoration;
  const float top = lane::kSideBoardHeight;
  const float inner_left = lane::kGutterOuterMinX;
  const float inner_right = lane::kGutterOuterMaxX;
  const float t = lane::kWallThickness;
  std::vector<ObjectRef> groups;

  GameObject* strips = w.CreateObject("NeonStrips");
  Piece(w, strips, "Left", art.unit_box, d.neon_warm, {inner_left - 0.6f, top, lane::kLaneStartZ},
        {inner_left, top + 0.4f, kArchZ});
  Piece(w, strips, "Right", art.unit_box, d.neon_warm, {inner_right, top, lane::kLaneStartZ},
        {inner_right + 0.6f, top + 0.4f, kArchZ});
  // A low glow line along each gutter's outer edge.
  Piece(w, strips, "GutterLeft", art.unit_box, d.neon_cool,
        {inner_left, -lane::kGutterDepth + 0.6f, lane::kLaneStartZ},
        {inner_left + 0.25f, -lane::kGutterDepth + 0.9f, kArchZ});
  Piece(w, strips, "GutterRight", art.unit_box, d.neon_cool,
        {inner_right - 0.25f, -lane::kGutterDepth + 0.6f, lane::kLaneStartZ},
        {inner_right, -lane::kGutterDepth + 0.9f, kArchZ});
  groups.push_back(strips->ref());

  GameObject* lamps = w.CreateObject("Lamps");
  auto* lamp_row = lamps->AddComponent<MeshRenderer>();
  lamp_row->mesh = d.lamp_row;
  lamp_row->material = d.lamp;
  lamp_row->castShadows = false;
  groups.push_back(lamps->ref());

  GameObject* arch = w.CreateObject("NeonArch");
  const float left = inner_left - t, right = inner_right + t;
  Piece(w, arch, "Left", art.unit_box, d.neon_warm,
        {inner_left, -lane::kGutterDepth, kArchZ - 0.7f},
        {inner_left + 0.6f, lane::kRoofY, kArchZ - 0.6f});
  Piece(w, arch, "Right", art.unit_box, d.neon_warm,
        {inner_right - 0.6f, -lane::kGutterDepth, kArchZ - 0.7f},
        {inner_right, lane::kRoofY, kArchZ - 0.6f});
  Piece(w, arch, "Top", art.unit_box, d.neon_warm, {left, lane::kRoofY - 0.6f, kArchZ - 0.7f},
        {right, lane::kRoofY, kArchZ - 0.6f});
  Piece(w, arch, "Bottom", art.unit_box, d.neon_cool, {left, kMaskingBottomY, kArchZ - 0.7f},
        {right, kMaskingBottomY + 0.5f, kArchZ - 0.6f});
  groups.push_back(arch->ref());
  return groups;
}

}  // namespace

void BuildLaneDressing(LaneSceneParts& parts) {
  if (parts.world == nullptr || parts.art == nullptr || parts.scene == nullptr) return;
  World& w = *parts.world;
  const LaneArt& art = *parts.art;
  SceneObjectController& scene = *parts.scene;
  scene.themeMesh.clear();
  scene.themeMat.clear();
  for (const LaneThemeArt& theme : art.themes) {
    scene.themeMesh.push_back(theme.lane_surface);
    scene.themeMat.push_back(theme.boards);
  }
  scene.pinMat = art.pin_looks;
  if (art.themes.empty()) return;
  const LaneThemeArt& theme = art.themes[static_cast<size_t>(CurrentLaneTheme(art.themes.size()))];
  DressThemePieces(w, art, theme);
  scene.theme1Obj = BuildClassicDecoration(w, art);
}

}  // namespace lb::content
