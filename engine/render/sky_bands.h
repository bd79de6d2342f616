// The sky behind the 3D view: its gradient as bands across the view, left out where a box drawn
// over it hides it.
//
// The sky is drawn first, over the whole view and with no depth test, and the meshes over it. In an
// alley most of it is then covered by the lane, the walls and the masking, all boxes, and a
// software rasteriser shades every covered pixel of it for nothing (a seventh of a full-size
// frame). A closed box hides everything inside its outline on screen, whatever lies in front of it,
// so the bands are cut into pieces that leave out, strip of rows by strip of rows, what every row
// of the strip has inside some box's outline, less a pixel's margin all round.
//
// Rules: the gradient is kSkyBands bands from the view's bottom to its top, each a quad of two
// triangles (bottom-left, bottom-right, top-right and bottom-left, top-right, top-left) whose
// corners take the sky's colour there. A piece's corners take the colour its band's triangles give
// there, so the sky looks as it does uncut, and a band nothing hides is drawn whole, as before.
// Only a box wholly in front of the near plane counts (through a box the near plane cuts open one
// would see into it); the far plane may cut one. Plain CPU code.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/lighting.h"
#include "engine/render/texture_data.h"

namespace lb::render {

inline constexpr int kSkyBands = 8;

// The sky's colour at the corners of its bands: [b] is the bottom of band b, [kSkyBands] the top
// of the last.
struct SkyGradient {
  std::array<Vec3, kSkyBands + 1> left{};
  std::array<Vec3, kSkyBands + 1> right{};
};

struct SkyVertex {
  Vec2 ndc;  // normalised device coordinates, drawn at the far plane
  Vec3 colour;
};

// A convex outline in a target's pixels (origin bottom-left), counter-clockwise.
using ScreenOutline = std::vector<Vec2>;

// The sky seen through a point of the view (`ndc`): from the horizon's colour up to the top's above
// the horizon, the horizon's darkening towards half below it.
Vec3 SkyColourAt(const Mat4& inverse_view_proj, const Vec3& camera_position,
                 const Environment& environment, Vec2 ndc);

SkyGradient SkyGradientFor(const Mat4& view_proj, const Vec3& camera_position,
                           const Environment& environment);

// The outline on a target of `size` pixels of an axis-aligned box (`centre`, `half_extent`)
// placed in clip space by `mvp`: the part of it nearer than the far plane, projected. Empty when a
// corner is not in front of the near plane or nothing of the box is nearer than the far plane.
ScreenOutline BoxOutline(const Mat4& mvp, const Vec3& centre, const Vec3& half_extent,
                         IntSize size);

// The sky's triangles on a target of `size` pixels with the outlines `hidden` drawn over it, into
// `out` (emptied first), bands from the bottom up.
void BuildSkyTriangles(const SkyGradient& gradient, IntSize size,
                       std::span<const ScreenOutline> hidden, std::vector<SkyVertex>& out);

}  // namespace lb::render
