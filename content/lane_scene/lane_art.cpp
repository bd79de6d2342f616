#include "content/lane_scene/lane_art.h"

#include <algorithm>
#include <cmath>

#include "content/art/ball_textures.h"
#include "content/art/lane_textures.h"
#include "content/art/paint.h"
#include "content/art/pin_textures.h"
#include "content/art/renderer_art.h"
#include "content/art/shape_meshes.h"
#include "content/art/ui_textures.h"
#include "content/lane/lane_layout.h"
#include "content/ui_kit/ui_kit_art.h"

namespace lb::content {

Vec3 LaneSurfaceSize() {
  return {lane::kLaneMaxX - lane::kLaneMinX, 0.2f, lane::kDeckEndZ - lane::kLaneStartZ};
}

namespace {

// Where a pin stands less than this many pixels tall in the frame (its bounding sphere), it is
// drawn with 10 sides instead of 16, and without the outline's points that lie within 0.02 inch of
// the line through their neighbours: at that size the two differ by a pixel at most, along their
// edges, and the far one has 56 % of the triangles. From the foul line a pin stands about 50
// pixels tall on a 1280-pixel screen, and the rack's triangles were a sixth of an aiming frame's
// work on a software rasteriser, however few pixels they cover. In the shadow map a pin stands 34
// texels tall, so its shadow is always drawn from the far one.
constexpr float kPinFarPixels = 64.0f;
constexpr int kFarPinSides = 10;
constexpr float kFarPinTolerance = lane::Inches(0.02f);
// Where the ball stands less than this many pixels tall (its bounding sphere), it is a sphere of 16
// segments and 8 rings instead of 32 and 16, with a quarter of the triangles: at that size the
// two silhouettes differ by a quarter of a pixel at most. The lane's camera never sees it that
// small (100 pixels at the least); the shadow map always does (31 of its texels), so the ball's
// shadow is drawn from the simpler sphere.
constexpr float kBallFarPixels = 40.0f;
constexpr int kFarBallSegments = 16, kFarBallRings = 8;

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

// The look's texture is painted when it is first drawn: a lane shows one theme, one pin set and
// three balls of the many made here.
render::MaterialHandle Upload(render::Renderer& r, const looks::SurfaceLook& look) {
  return r.CreateMaterial(looks::MaterialFor(look, r.CreateTextureFrom(look.texture, true)));
}

// Theme 0's lamp heads: one over each side board every 18 units, from 10 past the lane's start to
// the arch over the pin deck. Each is a sphere of 10 segments and 6 rings: glowing, unlit, they
// show only their outline, which from the lane is 20 pixels across at the most (the nearest at
// the foul line), where 10 sides differ from a circle by half a pixel; the 22 of them were a third
// of the view's triangles with 12 and 8.
render::MeshData LampRow() {
  const render::MeshData head = art::MakeSphere(0.55f, 10, 6);
  const float y = lane::kSideBoardHeight + 0.9f;
  const float out = lane::kWallThickness * 0.5f + 0.3f;
  render::MeshData row;
  for (float z = lane::kLaneStartZ + 10.0f; z < lane::kRoofStartZ; z += 18.0f) {
    for (const float x : {lane::kGutterOuterMinX - out, lane::kGutterOuterMaxX + out}) {
      render::MeshData lamp = head;
      for (Vec3& p : lamp.positions) p += Vec3(x, y, z);
      render::AppendMesh(row, lamp);
    }
  }
  return row;
}

render::MaterialHandle Glow(render::Renderer& r, const Vec3& colour) {
  render::MaterialDesc m;
  m.base_colour = Vec4(colour, 1.0f);
  m.emissive = colour;
  m.unlit = true;
  return r.CreateMaterial(m);
}

// The pin outline's radius at height `y` (in the outline's units), 0 above the crown.
float PinRadiusAt(float y) {
  const std::vector<Vec2>& profile = lane::PinProfile();
  for (size_t i = 1; i < profile.size(); ++i) {
    const Vec2 a = profile[i - 1], b = profile[i];
    if (y >= a.y && y <= b.y) {
      const float t = b.y > a.y ? (y - a.y) / (b.y - a.y) : 0.0f;
      return a.x + (b.x - a.x) * t;
    }
  }
  return 0.0f;
}

// The lane's panels and icons are drawn smaller than they are painted: they keep mip levels.
constexpr bool kMipmapped = true;

render::TextureSourcePtr PinIconSource(int height, bool down) {
  const render::IntSize size = PinIconSize(height);
  return render::MakeTextureSource(size.width, size.height, {},
                                   [height, down] { return MakePinIcon(height, down); });
}

LanePanelArt PanelArt(render::Renderer& r) {
  LanePanelArt a;
  const art::NineSliceSource panel = art::PanelSource();
  a.panel = UploadSprite(r, panel.texture, panel.borders, kMipmapped);
  const art::NineSliceSource button = art::ButtonSource();
  a.button = UploadSprite(r, button.texture, button.borders, kMipmapped);
  a.round = UploadSprite(r, art::KnobSource(128), {}, kMipmapped);
  a.pin_stand = UploadSprite(r, PinIconSource(96, false), {}, kMipmapped);
  a.pin_down = UploadSprite(r, PinIconSource(96, true), {}, kMipmapped);
  return a;
}

LaneThemeArt ThemeArt(render::Renderer& r, const looks::LaneTheme& theme,
                      render::MeshHandle surface) {
  LaneThemeArt t;
  t.name = theme.name;
  t.lane_surface = surface;
  t.boards = Upload(r, theme.boards);
  // Only the lane, the gutters, the deck, the pins and the ball are glossy: the walls around them
  // are matte, which keeps the eye on the lane and costs a phone's GPU about half as much to shade
  // (they cover a third of the view).
  t.gutter = Flat(r, Vec4(theme.gutter_colour, 1.0f), 0.7f, 0.25f);
  t.side_board = Flat(r, Vec4(theme.side_colour, 1.0f), 0.0f, 0.35f);
  t.approach = Flat(r, Vec4(theme.approach_colour, 1.0f), 0.0f, 0.3f);
  // The masking over the deck: the side colour, darkened so the lit pins stand out below it.
  t.trim = Flat(r, Vec4(theme.side_colour * 0.55f, 1.0f), 0.0f, 0.5f);
  t.environment = theme.environment;
  t.light_colour = theme.light_colour;
  t.light_intensity = theme.light_intensity;
  t.has_decoration = theme.has_decoration;
  return t;
}

LaneArt Make(render::Renderer& r) {
  const looks::Looks& looks = GameLooks();
  LaneArt a;
  a.lane_surface = r.CreateMesh(art::MakeBox(LaneSurfaceSize()));
  for (const looks::LaneTheme& theme : looks.themes)
    a.themes.push_back(ThemeArt(r, theme, a.lane_surface));
  a.unit_box = r.CreateMesh(art::MakeBox(Vec3(1.0f)));
  a.dark = Flat(r, {0.05f, 0.05f, 0.07f, 1.0f}, 0.0f, 0.9f);
  a.deck = Flat(r, {0.86f, 0.74f, 0.56f, 1.0f}, 0.8f, 0.2f);
  if (!a.themes.empty()) {
    a.lane_boards = a.themes.front().boards;
    a.gutter = a.themes.front().gutter;
    a.side_board = a.themes.front().side_board;
  } else {
    render::MaterialDesc boards;
    boards.texture = r.CreateTexture(art::MakeLaneBoardsTexture(), true);
    boards.specular = 0.9f;
    boards.roughness = 0.18f;
    a.lane_boards = r.CreateMaterial(boards);
    a.gutter = Flat(r, {0.16f, 0.17f, 0.2f, 1.0f}, 0.6f, 0.3f);
    a.side_board = Flat(r, {0.32f, 0.2f, 0.12f, 1.0f}, 0.0f, 0.4f);
  }
  a.pin = r.CreateMesh(art::MakeLathe(lane::PinProfile(), 16));
  a.pin_far = r.CreateMesh(art::MakeLathe(lane::ThinnedPinProfile(kFarPinTolerance), kFarPinSides));
  r.SetSimplerMesh(a.pin, a.pin_far, kPinFarPixels);
  for (const looks::PinSet& set : looks.pin_sets) a.pin_looks.push_back(Upload(r, set.body));
  if (a.pin_looks.empty()) {
    render::MaterialDesc pin;
    pin.texture = r.CreateTexture(art::MakePinTexture(), true);
    pin.specular = 0.9f;
    pin.roughness = 0.2f;
    a.pin_looks.push_back(r.CreateMaterial(pin));
  }
  a.ball = r.CreateMesh(art::MakeSphere(lane::kBallRadius, 32, 16));
  a.ball_far = r.CreateMesh(art::MakeSphere(lane::kBallRadius, kFarBallSegments, kFarBallRings));
  r.SetSimplerMesh(a.ball, a.ball_far, kBallFarPixels);
  for (int n = 0; n < looks.BallVariantCount(); ++n)
    a.ball_variants.push_back(Upload(r, looks.FindBallVariant(n)->cover));
  if (a.ball_variants.empty()) {
    render::MaterialDesc ball;
    ball.texture = r.CreateTexture(art::MakeBallCoverTexture(0), true);
    ball.specular = 1.0f;
    ball.roughness = 0.12f;
    a.ball_variants.push_back(r.CreateMaterial(ball));
  }
  a.decoration.neon_warm = Glow(r, {1.0f, 0.55f, 0.12f});
  a.decoration.neon_cool = Glow(r, {0.35f, 0.8f, 1.0f});
  a.decoration.lamp = Glow(r, {1.0f, 0.9f, 0.62f});
  a.decoration.lamp_row = r.CreateMesh(LampRow());
  a.foul_line = Flat(r, {0.08f, 0.06f, 0.06f, 1.0f}, 0.0f, 0.6f);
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
  a.panel = PanelArt(r);
  return a;
}

}  // namespace

render::IntSize PinIconSize(int height) {
  const int h = std::max(height, 8);
  return {h / 2, h};
}

render::TextureData MakePinIcon(int height, bool down) {
  const render::IntSize size = PinIconSize(height);
  const int h = size.height, w = size.width;
  const std::vector<Vec2>& profile = lane::PinProfile();
  const float top = profile.back().y;
  render::TextureData tex(w, h);
  const float units_per_px = top / static_cast<float>(h - 2);
  for (int y = 0; y < h; ++y) {
    const float py = (static_cast<float>(y) + 0.5f - 1.0f) * units_per_px;
    const float radius = PinRadiusAt(py) / units_per_px;
    const float f = py / top;  // 0 at the base, 1 at the crown
    const bool stripe = (f > 0.62f && f < 0.655f) || (f > 0.685f && f < 0.72f);
    for (int x = 0; x < w; ++x) {
      const float dx = std::abs(static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f);
      const float coverage = Clamp(radius - dx + 0.5f, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      // A soft highlight left of the middle gives the body some roundness.
      const float shade = 1.0f - 0.25f * art::SmoothStep(0.0f, radius + 0.01f, dx + radius * 0.25f);
      Vec4 c;
      if (down) {
        c = Vec4(Vec3(0.55f), 0.45f * coverage);
      } else if (stripe) {
        c = Vec4(Vec3(0.86f, 0.1f, 0.12f) * shade, coverage);
      } else {
        c = Vec4(Vec3(shade), coverage);
      }
      tex.SetColour(x, y, c);
    }
  }
  return tex;
}

const looks::Looks& GameLooks() {
  static const looks::Looks looks = looks::MakeLooks();
  return looks;
}

const LaneArt& LaneArtFor(render::Renderer& renderer) {
  return art::ArtFor(renderer, Make);
}

}  // namespace lb::content
