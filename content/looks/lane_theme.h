// LaneTheme: one look of the lane and its surroundings, chosen by the player in the catalogue and
// applied when a lane scene starts (the theme in use is GeneralDataManager::CurrentTheme).
//
// Rules: themes are numbered by their position in MakeLaneThemes' list, 0 upwards; that number is
// the item index the catalogue sells and the player record stores, so the order never changes and
// new themes go at the end. Theme 0 is the classic maple lane and the only one with its own
// decoration (has_decoration). The board texture covers the lane's width across u (u = 0 at the
// bowler's left) and a stretch of its length along v (v = 0 nearest the bowler), with board lines
// and the aiming arrows; it repeats along the lane. The same options always give the same pixels.
#pragma once

#include <string>
#include <vector>

#include "content/looks/surface_look.h"
#include "engine/render/lighting.h"

namespace lb::looks {

struct LaneTheme {
  std::string name;
  SurfaceLook boards;  // the lane bed: boards, board lines, arrows
  Vec3 gutter_colour{0.10f, 0.11f, 0.14f};
  Vec3 side_colour{0.16f, 0.12f, 0.10f};  // kickbacks and cappings beside the gutters
  Vec3 approach_colour{0.80f, 0.62f, 0.40f};
  render::Environment environment;  // sky top and horizon, ambient light
  Vec3 light_colour{1.0f, 0.96f, 0.88f};
  float light_intensity = 1.0f;
  bool has_decoration = false;  // theme 0's own scene decoration is shown
};

struct LaneThemeOptions {
  int width = 256;   // board texture pixels across the lane
  int height = 512;  // pixels along it
};

std::vector<LaneTheme> MakeLaneThemes(const LaneThemeOptions& options = {});

}  // namespace lb::looks
