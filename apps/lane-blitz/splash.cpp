#include "apps/lane-blitz/splash.h"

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
  const float size = static_cast<float>(height) * 0.06f;
  const std::string title = "LANE BLITZ";  // as the title reads in the game
  const float x = (static_cast<float>(width) - bold.MeasureLineWidth(title, size)) * 0.5f;
  renderer.DrawText2D(
      bold, title, Vec2(x, static_cast<float>(height) * 0.5f), size, Vec4(1.0f),
      {.shadow_offset = Vec2(0.0f, -size * 0.06f), .shadow_softness = size * 0.08f});
  renderer.EndFrame();
  window.Swap();
}

}  // namespace lb::app
