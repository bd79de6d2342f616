#include "apps/lane-blitz/splash.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/text_painting.h"

namespace lb::app {
namespace {

const Vec3 kSkyTop(0.03f, 0.05f, 0.14f);
const Vec3 kSkyHorizon(0.14f, 0.18f, 0.34f);

// The splash's night sky `height` from the middle of the screen (1 at the top edge, -1 at the
// bottom): the top's colour brightening to the horizon's in a band at the middle, and below it
// darkening to half the horizon's.
Vec3 Sky(float height) {
  if (height >= 0.0f) return glm::mix(kSkyHorizon, kSkyTop, std::sqrt(0.5f * height));
  return kSkyHorizon * (1.0f - 0.5f * std::min(1.0f, -1.5f * height));
}

render::TextureData PaintSplash(const render::Font& bold, int width, int height) {
  render::TextureData picture(std::max(width, 1), std::max(height, 1));
  for (int y = 0; y < picture.height; ++y) {
    const float from_middle =
        (static_cast<float>(y) + 0.5f) / static_cast<float>(picture.height) * 2.0f - 1.0f;
    picture.SetColour(0, y, Vec4(Sky(from_middle), 1.0f));
    const uint8_t* first = picture.At(0, y);
    for (int x = 1; x < picture.width; ++x) std::copy(first, first + 4, picture.At(x, y));
  }
  const float scale = std::min(static_cast<float>(picture.width) / 1080.0f,
                               static_cast<float>(picture.height) / 1920.0f);
  const struct {
    const char* text;
    float centre_from_top;  // canvas units
    float size;             // canvas units
    Vec4 colour;
  } lines[] = {{"LANE", 475.0f, 190.0f, Vec4(1.0f)},
               {"BLITZ", 670.0f, 230.0f, Vec4(1.0f, 0.55f, 0.12f, 1.0f)}};
  for (const auto& line : lines) {
    const float size = line.size * scale;
    const float x =
        (static_cast<float>(picture.width) - bold.MeasureLineWidth(line.text, size)) * 0.5f;
    const float baseline =
        static_cast<float>(picture.height) - (line.centre_from_top + 0.35f * line.size) * scale;
    render::PaintText(
        picture, bold, line.text, Vec2(x, baseline), size, line.colour,
        {.shadow_offset = Vec2(0.0f, -size * 0.05f), .shadow_softness = size * 0.08f});
  }
  return picture;
}

}  // namespace

void ShowSplash(render::Renderer& renderer, window::GameWindow& window, const render::Font& bold,
                int width, int height) {
  const render::TextureData picture = PaintSplash(bold, width, height);
  const render::TextureHandle texture = renderer.CreateTexture(picture, /*mipmaps=*/false);
  render::Camera camera;
  camera.viewport_width = picture.width;
  camera.viewport_height = picture.height;
  renderer.BeginFrame(camera, render::DirectionalLight{}, render::Environment{});
  // One opaque quad over the whole frame: nothing under it is drawn, not even the sky.
  render::Quad2D quad;
  quad.rect = render::Rect{0.0f, 0.0f, static_cast<float>(picture.width),
                           static_cast<float>(picture.height)};
  quad.texture = texture;
  renderer.DrawQuad2D(quad);
  renderer.EndFrame();
  window.Swap();
  renderer.DestroyTexture(texture);
}

}  // namespace lb::app
