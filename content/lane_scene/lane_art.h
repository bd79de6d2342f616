// The lane's renderer resources: meshes, textures and materials for the lane pieces, pins, balls
// and aiming aids, and every lane theme, pin look and ball variant of the game's looks, made once
// per renderer.
//
// Rules: the per-look lists follow the looks' numbering (content/looks): themes[t] for
// CurrentTheme t, pin_looks[p] for CurrentPin p, ball_variants[3d + slot] for design d. The single
// materials (lane_boards, gutter, side_board, ...) are theme 0's, the look a lane has before it
// is dressed. The looks themselves are made once per process (they are pure data); each texture is
// painted the first time it is drawn.
#pragma once

#include <string>
#include <vector>

#include "content/looks/looks.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace lb::content {

// One lane theme as the renderer draws it.
struct LaneThemeArt {
  std::string name;
  render::MeshHandle lane_surface;  // the lane object's mesh under this theme
  render::MaterialHandle boards;    // the lane bed
  render::MaterialHandle gutter;
  render::MaterialHandle side_board;  // side boards and kickbacks
  render::MaterialHandle approach;
  render::MaterialHandle trim;  // the masking over the pin deck and small fittings
  render::Environment environment;
  Vec3 light_colour{1.0f};
  float light_intensity = 1.0f;
  bool has_decoration = false;
};

// Theme 0's own decoration: neon strips and lamps along the lane.
struct LaneDecorationArt {
  render::MaterialHandle neon_warm;  // orange strips
  render::MaterialHandle neon_cool;  // blue-white strips
  render::MaterialHandle lamp;       // warm lamp heads
  // Every lamp head along both side boards in one mesh, in the lane's own space: one draw for
  // them all, not one each.
  render::MeshHandle lamp_row;
};

// Pictures of the ball panel and the pin diagrams (white shapes, tinted where they are drawn).
struct LanePanelArt {
  ui::Sprite panel;   // nine-sliced rounded panel
  ui::Sprite button;  // nine-sliced button with a lip
  ui::Sprite round;   // a round knob
  ui::Sprite pin_stand;
  ui::Sprite pin_down;
};

struct LaneArt {
  render::MeshHandle lane_surface;
  render::MaterialHandle lane_boards;
  render::MeshHandle unit_box;  // 1 x 1 x 1, scaled by each piece's object
  render::MaterialHandle gutter;
  render::MaterialHandle side_board;
  render::MaterialHandle dark;
  render::MaterialHandle deck;
  render::MeshHandle pin;
  render::MeshHandle pin_far;  // drawn in the pin's place where it stands small (kPinFarPixels)
  std::vector<render::MaterialHandle> pin_looks;
  render::MeshHandle ball;
  render::MeshHandle ball_far;  // drawn in the ball's place where it stands small (kBallFarPixels)
  std::vector<render::MaterialHandle> ball_variants;  // 3 per design
  render::MeshHandle indicator_arrow;
  render::MaterialHandle indicator;
  render::MeshHandle handle_ring;
  render::MaterialHandle handle;
  std::vector<LaneThemeArt> themes;
  LaneDecorationArt decoration;
  render::MaterialHandle foul_line;
  LanePanelArt panel;
};

// A pin's silhouette seen from the front, `height` pixels tall (half as wide): white with red
// neck stripes when standing, a flat translucent grey when down.
render::TextureData MakePinIcon(int height, bool down);
render::IntSize PinIconSize(int height);

// The lane surface's box (boards and deck as one piece, its top at y = 0).
Vec3 LaneSurfaceSize();

// The game's looks, painted on first use and kept for the run.
const looks::Looks& GameLooks();

// Made on first use for `renderer` and kept for the run.
const LaneArt& LaneArtFor(render::Renderer& renderer);

}  // namespace lb::content
