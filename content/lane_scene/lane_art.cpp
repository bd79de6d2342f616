#include "content/lane_scene/lane_art.h"

#include "content/art/ball_textures.h"
#include "content/art/lane_textures.h"
#include "content/art/pin_textures.h"
#include "content/art/shape_meshes.h"
#include "content/lane/lane_layout.h"

namespace lb::content {

Vec3 LaneSurfaceSize() {
  return {lane::kLaneMaxX - lane::kLaneMinX, 0.2f, lane::kDeckEndZ - lane::kLaneStartZ};
}

namespace {

render::MaterialHandle Flat(render::Renderer& r, const Vec4& colour, float specular,
                            float roughness) {
  render::MaterialDesc m;
  m.base_colour = colour;
  m.specular = specular;
  m.roughness = roughness;
  return r.CreateMaterial(m);
}

render::MeshData IndicatorArrow() {
  // A flat arrow pointing up (+y) from its pivot, in the object's xy plane.
  render::MeshData m;
  const Vec3 n{0.0f, 0.0f, -1.0f};
  m.positions = {{-0.12f, 0.0f, 0.0f}, {0.12f, 0.0f, 0.0f},  {0.12f, 2.2f, 0.0f},
                 {-0.12f, 2.2f, 0.0f}, {-0.45f, 2.2f, 0.0f}, {0.45f, 2.2f, 0.0f},
                 {0.0f, 3.0f, 0.0f}};
  m.normals = std::vector<Vec3>(m.positions.size(), n);
  m.uvs = std::vector<Vec2>(m.positions.size(), Vec2(0.5f));
  m.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6};
  return m;
}

LaneArt Make(render::Renderer& r) {
  LaneArt a;
  a.lane_surface = r.CreateMesh(art::MakeBox(LaneSurfaceSize()));
  render::MaterialDesc boards;
  boards.texture = r.CreateTexture(art::MakeLaneBoardsTexture(), true);
  boards.specular = 0.9f;
  boards.roughness = 0.18f;
  a.lane_boards = r.CreateMaterial(boards);
  a.unit_box = r.CreateMesh(art::MakeBox(Vec3(1.0f)));
  a.gutter = Flat(r, {0.16f, 0.17f, 0.2f, 1.0f}, 0.6f, 0.3f);
  a.side_board = Flat(r, {0.32f, 0.2f, 0.12f, 1.0f}, 0.4f, 0.4f);
  a.dark = Flat(r, {0.05f, 0.05f, 0.07f, 1.0f}, 0.05f, 0.9f);
  a.deck = Flat(r, {0.86f, 0.74f, 0.56f, 1.0f}, 0.8f, 0.2f);
  a.pin = r.CreateMesh(art::MakeLathe(lane::PinProfile(), 16));
  render::MaterialDesc pin;
  pin.texture = r.CreateTexture(art::MakePinTexture(), true);
  pin.specular = 0.9f;
  pin.roughness = 0.2f;
  a.pin_looks.push_back(r.CreateMaterial(pin));
  a.ball = r.CreateMesh(art::MakeSphere(lane::kBallRadius, 32, 16));
  const size_t colourways = art::BallColourways().size();
  for (size_t i = 0; i < colourways * 3; ++i) {
    render::MaterialDesc ball;
    ball.texture = r.CreateTexture(
        art::MakeBallCoverTexture(static_cast<int>(i / 3) % static_cast<int>(colourways)), true);
    ball.specular = 1.0f;
    ball.roughness = 0.12f + 0.08f * static_cast<float>(i % 3);
    a.ball_variants.push_back(r.CreateMaterial(ball));
  }
  a.indicator_arrow = r.CreateMesh(IndicatorArrow());
  render::MaterialDesc arrow;
  arrow.base_colour = {1.0f, 0.55f, 0.1f, 1.0f};
  arrow.emissive = {0.8f, 0.4f, 0.05f};
  arrow.unlit = true;
  arrow.double_sided = true;
  a.indicator = r.CreateMaterial(arrow);
  a.handle_ring = r.CreateMesh(art::MakeRing(0.9f, 1.4f, 32));
  render::MaterialDesc handle;
  handle.base_colour = {1.0f, 1.0f, 1.0f, 0.85f};
  handle.transparent = true;
  handle.unlit = true;
  handle.double_sided = true;
  a.handle = r.CreateMaterial(handle);
  return a;
}

}  // namespace

const LaneArt& LaneArtFor(render::Renderer& renderer) {
  static render::Renderer* owner = nullptr;
  static LaneArt art;
  if (owner != &renderer) {
    art = Make(renderer);
    owner = &renderer;
  }
  return art;
}

}  // namespace lb::content
