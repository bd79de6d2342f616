#include "apps/lane-blitz/splash.h"

#include <algorithm>
#include <string>

#include "engine/render/camera.h"

namespace lb::app {

void ShowSplash(render::Renderer& renderer, window::GameWindow& window, const render::Font& bold,
                int width, int height) {
  render::Camera camera;
  camera.viewport_width = width;
  camera.viewport_height = height;
  render::Environment sky;
  sky.sky_top = Vec3(0.03f, 0.05f, 0.14f);
  sky.sky_horizon = Vec3(0.14f, 0.18f, 0.34f);
  render::DirectionalLight light;
  light.casts_shadows = false;
  renderer.BeginFrame(camera, light, sky);
  // The title where the launch scene puts it (two lines near the top of the 1080 x 1920 canvas,
  // scaled to fit the screen), so the picture only gains its backdrop when the scene arrives.
  const float scale =
      std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
  const struct {
    const char* text;
    float centre_from_top;  // canvas units
    float size;             // canvas units
    Vec4 colour;
  } lines[] = {{"LANE", 475.0f, 190.0f, Vec4(1.0f)},
               {"BLITZ", 670.0f, 230.0f, Vec4(1.0f, 0.55f, 0.12f, 1.0f)}};
  for (const auto& line : lines) {
    const float size = line.size * scale;
    const float x = (static_cast<float>(width) - bold.MeasureLineWidth(line.text, size)) * 0.5f;
    const float baseline =
        static_cast<float>(height) - (line.centre_from_top + 0.35f * line.size) * scale;
    renderer.DrawText2D(
        bold, line.text, Vec2(x, baseline), size, line.colour,
        {.shadow_offset = Vec2(0.0f, -size * 0.05f), .shadow_softness = size * 0.08f});
  }
  renderer.EndFrame();
  window.Swap();
}

}  // namespace lb::app
