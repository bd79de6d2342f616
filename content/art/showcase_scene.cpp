/*
 * Builds the demo scene in two stages and draws it. Make() generates meshes and textures on the
 * CPU, the constructor turns them into renderer handles, and Render() draws a frame: 3D meshes
 * first, then the aim line, then the 2D interface. CameraFor() and Probes() hold the layout that
 * drawing and pixel tests share, so a change there moves both together. World y is 0 at the lane's
 * surface and z grows towards the pins; screen y grows upwards.
 */
#include "content/art/showcase_scene.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/art/ball_textures.h"
#include "content/art/lane_textures.h"
#include "content/art/pin_textures.h"
#include "content/art/shape_meshes.h"
#include "content/art/ui_textures.h"

namespace lb::art {

using render::Quad2D;
using render::Rect;

namespace {

// The boards span z -100 to 0, with the camera at the near end and the deck's front face at the
// far end.
constexpr float kLaneWidth = 21.0f;
constexpr float kLaneNear = -100.0f;
constexpr float kLaneFar = 0.0f;
constexpr float kGutterWidth = 4.0f;
// Must equal the y of ball_position_ in the header (2.5), or the ball floats above the boards or
// sinks into them.
constexpr float kBallRadius = 2.5f;
const Vec3 kNightBlue(0.07f, 0.10f, 0.22f);
const Vec3 kOrange(1.0f, 0.55f, 0.12f);

}  // namespace

// Points must run from bottom to top, and the zero radii at both ends close the mesh. The widest
// radius is 1.27, so pins 6 apart leave a gap of 3.46 between neighbours.
std::vector<Vec2> ShowcasePinProfile() {
  return {{0.0f, 0.0f},   {0.54f, 0.0f},  {0.70f, 0.30f}, {0.95f, 0.90f}, {1.17f, 1.60f},
          {1.27f, 2.40f}, {1.24f, 3.00f}, {1.12f, 3.70f}, {0.90f, 4.40f}, {0.64f, 5.00f},
          {0.49f, 5.40f}, {0.48f, 5.70f}, {0.55f, 6.30f}, {0.65f, 6.90f}, {0.68f, 7.20f},
          {0.63f, 7.60f}, {0.45f, 7.88f}, {0.20f, 7.98f}, {0.0f, 8.0f}};
}

// Needs no renderer, so it can run before one exists. The constructor uploads the result.
ShowcaseArt ShowcaseArt::Make() {
  ShowcaseArt art;
  art.lane = MakeBox({kLaneWidth, 1.0f, kLaneFar - kLaneNear});
  art.gutter = MakeBox({kGutterWidth, 1.0f, kLaneFar - kLaneNear});
  // 21 + 2 * 4 + 4 = 33 wide, which reaches 2 units past the outer edge of each gutter.
  art.deck = MakeBox({kLaneWidth + 2.0f * kGutterWidth + 4.0f, 14.0f, 2.0f});
  art.pin = MakeLathe(ShowcasePinProfile(), 16);
  art.ball = MakeSphere(kBallRadius, 32, 16);
  // The radius is 1 so that the scale applied in Render() is the blob's radius in world units.
  art.blob = MakeDisc(1.0f, 24);
  LaneBoardsOptions lane_options;
  lane_options.arrows_v = 0.45f;
  art.lane_boards = render::WithMipLevels(MakeLaneBoardsTexture(lane_options));
  art.pin_cover = render::WithMipLevels(MakePinTexture());
  art.ball_cover = render::WithMipLevels(MakeBallCoverTexture(1));
  art.blob_texture = render::WithMipLevels(MakeShadowBlobTexture());
  art.knob = render::WithMipLevels(MakeKnobTexture());
  art.coin = render::WithMipLevels(MakeCoinTexture());
  // Panel and button stay without mip levels and carry their borders with them; the constructor
  // uploads them with CreateTexture, not CreateMipmappedTexture.
  art.panel = MakePanelTexture();
  art.button = MakeButtonTexture();
  return art;
}

// The temporary art lives until the delegated constructor returns, which is long enough because
// the scene keeps no reference to it.
ShowcaseScene::ShowcaseScene(render::Renderer& renderer, const render::Font& regular,
                             const render::Font& bold)
    : ShowcaseScene(renderer, regular, bold, ShowcaseArt::Make()) {}

// The renderer and both fonts are held by reference and must outlive the scene. From the art it
// keeps only handles and copies of the border sizes.
ShowcaseScene::ShowcaseScene(render::Renderer& renderer, const render::Font& regular,
                             const render::Font& bold, const ShowcaseArt& art)
    : renderer_(renderer), regular_(regular), bold_(bold) {
  lane_mesh_ = renderer.CreateMesh(art.lane);
  lane_mat_ = renderer.CreateMaterial({.texture = renderer.CreateMipmappedTexture(art.lane_boards),
                                       .specular = 0.8f,
                                       .roughness = 0.25f});
  gutter_mesh_ = renderer.CreateMesh(art.gutter);
  gutter_mat_ = renderer.CreateMaterial(
      {.base_colour = Vec4(0.10f, 0.11f, 0.14f, 1.0f), .specular = 0.5f, .roughness = 0.4f});
  deck_mesh_ = renderer.CreateMesh(art.deck);
  deck_mat_ =
      renderer.CreateMaterial({.base_colour = Vec4(0.05f, 0.06f, 0.10f, 1.0f), .specular = 0.1f});
  pin_mesh_ = renderer.CreateMesh(art.pin);
  pin_mat_ = renderer.CreateMaterial({.texture = renderer.CreateMipmappedTexture(art.pin_cover),
                                      .specular = 0.9f,
                                      .roughness = 0.2f});
  ball_mesh_ = renderer.CreateMesh(art.ball);
  ball_mat_ = renderer.CreateMaterial({.texture = renderer.CreateMipmappedTexture(art.ball_cover),
                                       .specular = 1.0f,
                                       .roughness = 0.12f});
  // Clamped so that filtering at the edge of the disc doesn't pull in texels from the opposite
  // side. Unlit, because the darkness comes from the texture's alpha and not from shading.
  blob_mesh_ = renderer.CreateMesh(art.blob);
  blob_mat_ = renderer.CreateMaterial(
      {.texture = renderer.CreateMipmappedTexture(art.blob_texture, render::TextureWrap::kClamp),
       .transparent = true,
       .unlit = true});

  // The borders must stay paired with their texture: NineSlice() needs them on each draw to keep
  // the corners unstretched.
  panel_borders_ = art.panel.borders;
  panel_tex_ = renderer.CreateTexture(art.panel.texture, false, render::TextureWrap::kClamp);
  button_borders_ = art.button.borders;
  button_tex_ = renderer.CreateTexture(art.button.texture, false, render::TextureWrap::kClamp);
  knob_tex_ = renderer.CreateMipmappedTexture(art.knob, render::TextureWrap::kClamp);
  coin_tex_ = renderer.CreateMipmappedTexture(art.coin, render::TextureWrap::kClamp);

  // The ten pins in their triangle, head pin nearest the bowler, rows 5.2 apart, pins 6 apart.
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i <= row; ++i)
      pin_spots_.emplace_back(kLaneCentreX + (static_cast<float>(i) - row * 0.5f) * 6.0f, 0.0f,
                              -28.0f + static_cast<float>(row) * 5.2f);
}

// Only the viewport depends on the frame size. The view drops 12 units over 65 of depth, about 10
// degrees downwards, along the lane's centre line.
render::Camera ShowcaseScene::CameraFor(int width, int height) const {
  render::Camera camera;
  camera.position = Vec3(kLaneCentreX, 13.0f, -100.0f);
  camera.rotation = LookRotation(Vec3(kLaneCentreX, 1.0f, -35.0f) - camera.position);
  camera.viewport_width = width;
  camera.viewport_height = height;
  return camera;
}

// Uses the same camera as Render(), so a probed point matches the picture only for the same width
// and height. DrawInterface() takes its label and button rectangles from here too.
ShowcaseProbes ShowcaseScene::Probes(int width, int height) const {
  const render::Camera camera = CameraFor(width, height);
  ShowcaseProbes p;
  p.ball_centre = Vec2(render::WorldToScreen(camera, ball_position_));
  // Lies between the camera and the ball, at z -80. The light leans towards +z, so the ball's
  // shadow falls the other way, and the shadow region starts only at z -75.
  p.lane_open = Vec2(render::WorldToScreen(camera, Vec3(kLaneCentreX + 6.0f, 0.0f, -80.0f)));
  // Gutter boxes are 1 high and centred at y -1.7, so their top face is at -1.2. The x is the left
  // gutter's middle, 10.5 + 2 = 12.5 from the lane's centre.
  p.gutter = Vec2(render::WorldToScreen(
      camera, Vec3(kLaneCentreX - kLaneWidth * 0.5f - kGutterWidth * 0.5f, -1.2f, -40.0f)));
  const float h = static_cast<float>(height), w = static_cast<float>(width);
  const float label_size = h * 0.032f;
  // Text and size must match what DrawInterface() draws, since the panel behind the label is sized
  // from this measurement.
  const std::string label = "Frame 4  \xE2\x80\xA2  87 pts";
  const render::TextSize size = regular_.Measure(label, label_size);
  const render::LineMetrics metrics = regular_.Metrics(label_size);
  // The text's baseline is at 0.80 of the height. Adding the descent moves from there to the
  // bottom of the box, and DrawInterface() subtracts it again to get the baseline back.
  p.label = Rect{w * 0.08f, h * 0.80f + metrics.descent, size.width, size.height};
  p.button = Rect{w * 0.25f, h * 0.05f, w * 0.5f, h * 0.085f};
  p.sky = Vec2(w * 0.5f, h * 0.72f);
  return p;
}

// Only the ball's rotation depends on `time`, so a fixed time and size give a repeatable scene.
void ShowcaseScene::Render(int width, int height, float time) {
  const render::Camera camera = CameraFor(width, height);
  render::DirectionalLight light;
  light.direction = Vec3(-0.35f, -1.0f, 0.45f);
  light.colour = Vec3(1.0f, 0.93f, 0.82f);
  light.intensity = 1.1f;
  // Has to enclose the ball and the pins. The ball's near side is at z -72.5, the last row's far
  // side at about -11.1, and the pins are 8 tall under a ceiling of 9.
  light.shadow_region = {Vec3(kLaneCentreX - 12.0f, -0.5f, -75.0f),
                         Vec3(kLaneCentreX + 12.0f, 9.0f, -10.0f)};
  render::Environment environment;
  environment.sky_top = Vec3(0.03f, 0.05f, 0.14f);
  environment.sky_horizon = Vec3(0.14f, 0.18f, 0.34f);
  environment.ambient = Vec3(0.42f, 0.40f, 0.46f);
  renderer_.BeginFrame(camera, light, environment);

  const float lane_len = kLaneFar - kLaneNear;
  const float mid_z = (kLaneNear + kLaneFar) * 0.5f;
  // The box is 1 thick, so a centre at y -0.5 puts its top at y 0, where the ball and pins stand.
  // It casts no shadow, so its edge doesn't darken the lower gutters.
  renderer_.DrawMesh(lane_mesh_, lane_mat_,
                     glm::translate(Mat4(1.0f), Vec3(kLaneCentreX, -0.5f, mid_z)),
                     {.casts_shadow = false, .receives_shadow = true});
  for (const float side : {-1.0f, 1.0f}) {
    const float x = kLaneCentreX + side * (kLaneWidth + kGutterWidth) * 0.5f;
    renderer_.DrawMesh(gutter_mesh_, gutter_mat_, glm::translate(Mat4(1.0f), Vec3(x, -1.7f, mid_z)),
                       {.casts_shadow = false, .receives_shadow = true});
  }
  renderer_.DrawMesh(deck_mesh_, deck_mat_,
                     glm::translate(Mat4(1.0f), Vec3(kLaneCentreX, 5.0f, kLaneFar + 1.0f)),
                     {.casts_shadow = false, .receives_shadow = false});
  (void)lane_len;
  // Spots have y 0 and the profile starts at height 0, so the pins need no lift to stand on the
  // boards.
  for (const Vec3& spot : pin_spots_)
    renderer_.DrawMesh(pin_mesh_, pin_mat_, glm::translate(Mat4(1.0f), spot));
  // Rotation applies first, about the ball's own centre, then the move to its place. The x angle
  // gains 90 per unit of time: at 0.5 it is 30 + 45 = 75.
  const Mat4 ball_world = glm::translate(Mat4(1.0f), ball_position_) *
                          glm::mat4_cast(EulerToQuat(Vec3(30.0f + time * 90.0f, 200.0f, 10.0f)));
  renderer_.DrawMesh(ball_mesh_, ball_mat_, ball_world);
  // Multiplying by (1, 0, 1) drops the ball's height, and the lift of 0.02 keeps the disc from
  // flickering against the lane surface. Its radius is 2.5 * 1.3 = 3.25.
  const Mat4 blob = glm::translate(Mat4(1.0f), ball_position_ * Vec3(1, 0, 1) + Vec3(0, 0.02f, 0)) *
                    glm::scale(Mat4(1.0f), Vec3(kBallRadius * 1.3f));
  renderer_.DrawMesh(blob_mesh_, blob_mat_, blob,
                     {.casts_shadow = false, .receives_shadow = false});

  // Thirteen points from z -66.5, one unit beyond the ball, to -28.1, just short of the head pin's
  // centre. The height of 0.15 keeps the line clear of the boards, and it fades out at its far
  // end.
  render::LineDraw aim;
  for (int i = 0; i <= 12; ++i)
    aim.points.emplace_back(ball_position_.x + std::sin(i * 0.18f) * 1.5f, 0.15f,
                            ball_position_.z + kBallRadius + 1.0f + i * 3.2f);
  aim.width = 0.45f;
  aim.colour = Vec4(1.0f, 0.85f, 0.3f, 0.85f);
  aim.end_alpha = 0.0f;
  renderer_.DrawLine(aim);

  DrawInterface(width, height);
  renderer_.EndFrame();
}

// Must run between BeginFrame and EndFrame. Order matters here: backgrounds come before the text
// and knob that lie on them. Most sizes are fractions of the height, so text keeps its proportion
// to the frame.
void ShowcaseScene::DrawInterface(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const ShowcaseProbes p = Probes(width, height);

  // Title over the 3D view: white with a soft dark outline and shadow.
  const float title_size = h * 0.06f;
  const std::string title = "Lane Blitz";
  const float title_w = bold_.MeasureLineWidth(title, title_size);
  render::TextEffects title_fx;
  title_fx.outline_width = title_size * 0.06f;
  title_fx.shadow_offset = Vec2(0.0f, -title_size * 0.06f);
  title_fx.shadow_softness = title_size * 0.08f;
  renderer_.DrawText2D(bold_, title, Vec2((w - title_w) * 0.5f, h * 0.9f), title_size, Vec4(1.0f),
                       title_fx);

  // A night-blue panel holding the label, nine-sliced.
  const Rect panel{p.label.x - h * 0.02f, p.label.y - h * 0.015f, p.label.width + h * 0.04f,
                   p.label.height + h * 0.03f};
  for (const Quad2D& q : render::NineSlice(panel, panel_tex_, Vec2(128.0f), panel_borders_,
                                           h / 1920.0f * 1.5f, Vec4(kNightBlue, 0.9f)))
    renderer_.DrawQuad2D(q);
  const float label_size = h * 0.032f;
  renderer_.DrawText2D(regular_, "Frame 4  \xE2\x80\xA2  87 pts",
                       Vec2(p.label.x, p.label.y - regular_.Metrics(label_size).descent),
                       label_size, Vec4(1.0f));

  // Cash in the top right: a coin and a figure.
  const float coin = h * 0.04f;
  Quad2D coin_quad;
  // The coin's right edge is fixed at 0.92 of the width. The figure is then placed leftwards from
  // the coin by its measured width, so a longer amount grows to the left and never runs under the
  // coin.
  coin_quad.rect = Rect{w * 0.92f - coin, h * 0.80f - coin * 0.2f, coin, coin};
  coin_quad.texture = coin_tex_;
  renderer_.DrawQuad2D(coin_quad);
  const float cash_size = h * 0.03f;
  const std::string cash = "1,250";
  renderer_.DrawText2D(
      bold_, cash,
      Vec2(coin_quad.rect.x - bold_.MeasureLineWidth(cash, cash_size) - h * 0.01f, h * 0.80f),
      cash_size, Vec4(1.0f, 0.82f, 0.25f, 1.0f),
      {.outline_width = 2.0f, .shadow_offset = Vec2(1.5f, -2.0f)});

  // A slider: dark track, orange fill, white knob.
  const Rect track{w * 0.15f, h * 0.17f, w * 0.7f, h * 0.022f};
  for (const Quad2D& q : render::NineSlice(track, panel_tex_, Vec2(128.0f), panel_borders_,
                                           track.height / 128.0f * 1.2f, Vec4(kNightBlue, 0.95f)))
    renderer_.DrawQuad2D(q);
  // The fill keeps the track's height and border scale, so its rounded ends match. On a 1080 by
  // 1920 frame the track starts at 162 and is 756 wide, the fill ends at 162 + 468.72 = 630.72,
  // and the knob is centred there.
  Rect fill = track;
  fill.width *= 0.62f;
  for (const Quad2D& q : render::NineSlice(fill, panel_tex_, Vec2(128.0f), panel_borders_,
                                           track.height / 128.0f * 1.2f, Vec4(kOrange, 1.0f)))
    renderer_.DrawQuad2D(q);
  Quad2D knob;
  const float knob_size = track.height * 2.6f;
  knob.rect = Rect{fill.Right() - knob_size * 0.5f,
                   track.y + track.height * 0.5f - knob_size * 0.5f, knob_size, knob_size};
  knob.texture = knob_tex_;
  renderer_.DrawQuad2D(knob);

  // The primary button, orange, with its caption.
  for (const Quad2D& q : render::NineSlice(p.button, button_tex_, Vec2(128.0f), button_borders_,
                                           h / 1920.0f * 2.0f, Vec4(kOrange, 1.0f)))
    renderer_.DrawQuad2D(q);
  const float caption_size = p.button.height * 0.42f;
  const std::string caption = "ROLL!";
  const render::TextSize caption_box = bold_.Measure(caption, caption_size);
  const render::LineMetrics cm = bold_.Metrics(caption_size);
  // The baseline is set so that the middle between ascent and descent falls at 0.55 of the
  // button's height, a little above centre, because the texture has a darker lip along its bottom.
  renderer_.DrawText2D(bold_, caption,
                       Vec2(p.button.x + (p.button.width - caption_box.width) * 0.5f,
                            p.button.y + p.button.height * 0.55f - (cm.ascent + cm.descent) * 0.5f),
                       caption_size, Vec4(1.0f),
                       {.shadow_offset = Vec2(0.0f, -2.0f), .shadow_softness = 1.5f});
}

// Neither begins nor ends a frame, so the caller has to do both around it.
void ShowcaseScene::DrawWidgets(int width, int height, int widgets) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const int columns = 10;
  const float cell_w = w / columns, cell_h = h / 50.0f;
  char text[32];
  for (int i = 0; i < widgets; ++i) {
    // Cells fill from the left and from the bottom row up: widget 23 goes to column 3, row 2. The
    // grid holds 500, and widget 500 wraps to the first cell, drawing over what is there so that
    // larger counts still land on screen.
    const int col = i % columns, row = (i / columns) % 50;
    Quad2D q;
    q.rect = Rect{col * cell_w + 2.0f, row * cell_h + 2.0f, cell_w - 4.0f, cell_h - 4.0f};
    q.texture = panel_tex_;
    q.colour = Vec4(kOrange, 0.9f);
    renderer_.DrawQuad2D(q);
    // The longest text, "Item " and a ten-digit number, needs 16 bytes with its terminator, so it
    // fits the buffer.
    std::snprintf(text, sizeof(text), "Item %d", i);
    renderer_.DrawText2D(regular_, text, Vec2(q.rect.x + 4.0f, q.rect.y + cell_h * 0.3f),
                         cell_h * 0.5f, Vec4(1.0f));
  }
}

}  // namespace lb::art
