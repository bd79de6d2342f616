// RenderSystem: draws the scene's camera view every frame through a Renderer, headless (the null
// renderer) and windowed alike, so both run the same code.
//
// OnRender begins the frame and draws the 3D view (mesh renderers, then lines); systems added after
// this one draw their overlays (the interface) in their own OnRender; OnRenderEnd ends the frame.
// The viewport is the screen size the app sets. Without a camera the frame shows only the sky.
// Hidden drawables never drawn before (FirstDrawPrimer) are first drawn once in a frame of their
// own that the real frame then overwrites, so a renderer's first-use costs land at the scene load.
#pragma once

#include <optional>

#include "engine/core/scoped_current.h"
#include "engine/graphics/first_draw_primer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine_system.h"

namespace lb {

// Current() is the most recently made render system that still exists, or null.
class RenderSystem : public EngineSystem, public ScopedCurrent<RenderSystem> {
 public:
  explicit RenderSystem(render::Renderer& renderer) : renderer_(renderer) {}

  static RenderSystem* Current() { return CurrentOrNull(); }

  render::Renderer& renderer() { return renderer_; }
  void SetViewport(int width, int height);
  int viewportWidth() const { return width_; }
  int viewportHeight() const { return height_; }

  // The camera of the main camera component as the renderer sees it (null when there is none).
  std::optional<render::Camera> MainCamera() const;
  // A ray from the main camera through a screen pixel (origin bottom-left).
  std::optional<render::Ray> ScreenPointToRay(const Vec2& pixel) const;

  void OnRender() override;
  void OnRenderEnd() override;

 private:
  void PrimeHiddenDrawables(const render::Camera& camera, const render::DirectionalLight& light,
                            const render::Environment& environment);
  void DrawMeshRenderer(const MeshRenderer& m);

  render::Renderer& renderer_;
  FirstDrawPrimer primer_;
  int width_ = 1080;
  int height_ = 1920;
  bool in_frame_ = false;
};

}  // namespace lb
