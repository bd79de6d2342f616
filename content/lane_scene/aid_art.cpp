/*
 * Builds the aiming aids' meshes and materials from plain triangles with a colour on each vertex.
 * The public mesh functions return bare data and need no renderer; Make uploads that data with
 * fixed sizes and pairs it with unlit materials. AidArtFor hands Make to the shared art store,
 * which is how the rest of the program gets the handles. The sizes in Make depend on one another,
 * so the parts should be changed together.
 */
#include "content/lane_scene/aid_art.h"

#include <cmath>

#include "content/art/renderer_art.h"
#include "content/art/shape_meshes.h"

namespace lb::content {
namespace {

constexpr Vec3 kFacing{0.0f, 0.0f, -1.0f};

// Green at the centre of the arc, orange half way, red at the ends.
Vec4 ArcColour(float t) {
  // The sign is dropped, so both ends match. Both halves of the blend give orange at 0.5, so there
  // is no seam; t = -0.75 lies midway between orange and red.
  const float a = std::abs(t);
  const Vec3 green{0.3f, 0.95f, 0.45f}, orange{1.0f, 0.6f, 0.12f}, red{0.95f, 0.22f, 0.2f};
  const Vec3 c = a < 0.5f ? green + (orange - green) * (a * 2.0f)
                          : orange + (red - orange) * ((a - 0.5f) * 2.0f);
  return {c, 0.9f};
}

void AddTriangle(render::MeshData& m, const Vec3& a, const Vec3& b, const Vec3& c,
                 const Vec3& normal, const Vec4& colour) {
  // Taken before the vertices are added, so triangles can be appended to a mesh that already has
  // some. Vertices are not shared, which keeps colours from blending into neighbours.
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (const Vec3& p : {a, b, c}) {
    m.positions.push_back(p);
    m.normals.push_back(normal);
    m.uvs.emplace_back(0.5f);
    m.colours.push_back(colour);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

render::MaterialHandle Unlit(render::Renderer& r, const Vec4& colour, bool transparent) {
  render::MaterialDesc m;
  m.base_colour = colour;
  m.emissive = Vec3(colour) * 0.6f;
  m.unlit = true;
  // Shows a triangle whichever way it is wound; MakeHandleArrows relies on this.
  m.double_sided = true;
  m.transparent = transparent;
  return r.CreateMaterial(m);
}

AidArt Make(render::Renderer& r) {
  AidArt a;
  a.spin_arc = r.CreateMesh(MakeSpinArc(3.7f, 4.4f, 30.0f, 24));
  a.spin_arc_material = Unlit(r, {1.0f, 1.0f, 1.0f, 0.9f}, true);
  // At 4.9 the needle reaches past the arc's outer edge at 4.4 and the top of its notch at 4.75,
  // so the tip stays visible against both.
  a.spin_needle = r.CreateMesh(MakeSpinNeedle(4.9f));
  a.spin_needle_material = Unlit(r, {1.0f, 0.97f, 0.9f, 1.0f}, false);
  a.handle_ring = r.CreateMesh(art::MakeRing(1.0f, 1.45f, 40));
  a.handle_ring_material = Unlit(r, {1.0f, 1.0f, 1.0f, 0.85f}, true);
  // The arrows start at 1.75, clear of the ring's outer edge at 1.45, and their tips end at 2.45.
  a.handle_arrows = r.CreateMesh(MakeHandleArrows(1.75f, 0.7f));
  a.handle_arrow_material = Unlit(r, {1.0f, 0.62f, 0.15f, 0.95f}, true);
  return a;
}

}  // namespace

render::MeshData MakeSpinArc(float inner_radius, float outer_radius, float half_angle_degrees,
                             int segments) {
  render::MeshData m;
  // Prevents a division by zero below. An even count also puts a vertex pair at t = 0, where the
  // pure green lies; 24 segments do so at j = 12.
  segments = std::max(segments, 2);
  for (int j = 0; j <= segments; ++j) {
    const float t = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(segments);
    const float angle = t * half_angle_degrees * kDegToRad;
    // Angle 0 points up (+y); positive angles lean towards +x.
    const Vec2 dir{std::sin(angle), std::cos(angle)};
    for (const float radius : {inner_radius, outer_radius}) {
      m.positions.emplace_back(dir.x * radius, dir.y * radius, 0.0f);
      m.normals.push_back(kFacing);
      // The exact comparison is sound because radius is a copy of one of the two values.
      m.uvs.emplace_back((t + 1.0f) * 0.5f, radius == inner_radius ? 0.0f : 1.0f);
      m.colours.push_back(ArcColour(t));
    }
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
    // Vertices alternate inner and outer, so segment 3 uses 6 and 7 with the next pair, 8 and 9,
    // as triangles 6-7-9 and 6-9-8.
    const uint32_t i0 = 2 * j, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
    m.indices.insert(m.indices.end(), {i0, o0, o1, i0, o1, i1});
  }
  // A notch at the centre marks "no spin".
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  AddTriangle(m, {-0.14f, outer_radius + 0.35f, 0.0f}, {0.14f, outer_radius + 0.35f, 0.0f},
              {0.0f, outer_radius + 0.02f, 0.0f}, kFacing, white);
  return m;
}

render::MeshData MakeSpinNeedle(float length) {
  render::MeshData m;
  const Vec4 tip{1.0f, 0.55f, 0.1f, 1.0f};
  const Vec4 base{1.0f, 1.0f, 1.0f, 1.0f};
  // A tapering needle from a round hub at the pivot to a sharp tip.
  AddTriangle(m, {-0.3f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.0f, length, 0.0f}, kFacing, tip);
  // Twelve slices of 30 degrees close the circle. Its radius of 0.34 slightly exceeds the needle's
  // half width of 0.3, so the base corners fall within the hub.
  const int hub = 12;
  for (int j = 0; j < hub; ++j) {
    const float a0 = 2.0f * kPi * static_cast<float>(j) / hub;
    const float a1 = 2.0f * kPi * static_cast<float>(j + 1) / hub;
    AddTriangle(m, {0.0f, 0.0f, 0.0f}, {0.34f * std::cos(a0), 0.34f * std::sin(a0), 0.0f},
                {0.34f * std::cos(a1), 0.34f * std::sin(a1), 0.0f}, kFacing, base);
  }
  return m;
}

render::MeshData MakeHandleArrows(float distance, float size) {
  render::MeshData m;
  const Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  // Multiplying by side mirrors the arrow outwards, which also reverses its winding.
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * distance;
    AddTriangle(m, {x, 0.0f, -size * 0.6f}, {x + side * size, 0.0f, 0.0f}, {x, 0.0f, size * 0.6f},
                kUp, colour);
  }
  return m;
}

const AidArt& AidArtFor(render::Renderer& renderer) {
  return art::ArtFor(renderer, Make);
}

}  // namespace lb::content
