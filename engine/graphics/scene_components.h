// The 3D scene's drawable components: the camera, mesh renderers, the directional light with the
// sky, and polyline renderers (the aim line). The RenderSystem (render_system.h) reads them every
// frame; they hold renderer handles and plain values only, so game code never sees the GPU.
//
// Rules: only components that are active and enabled draw. The camera with the tag "MainCamera"
// (or else the first active camera) is the view; the first active light lights the scene.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/render/lighting.h"
#include "engine/render/render_handles.h"

namespace lb {

class CameraComponent : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  // The camera that draws the scene, or null.
  static CameraComponent* Main();
};

class MeshRenderer : public Component {
 public:
  render::MeshHandle mesh{};
  render::MaterialHandle material{};
  bool castShadows = true;
  bool receiveShadows = true;
};

class LightComponent : public Component {
 public:
  // The light shines along the object's forward axis; colour, intensity and the shadow region
  // come from here.
  render::DirectionalLight light{};
  render::Environment environment{};
};

class LineRenderer : public Component {
 public:
  void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  void SetPositionCount(int count) {
    positions_.resize(count < 0 ? 0 : static_cast<size_t>(count));
  }
  void SetPosition(int index, const Vec3& p) {
    if (index >= 0 && static_cast<size_t>(index) < positions_.size())
      positions_[static_cast<size_t>(index)] = p;
  }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  const std::vector<Vec3>& positions() const { return positions_; }

  float width = 0.5f;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  float endAlpha = 1.0f;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace lb
