// What a widget is handed when the interface pass draws it: the renderer, the matrix from the
// widget's local units to screen pixels, and the alpha of the groups above it.
//
// The matrix is the Transform's world matrix (plus the dip of a pressed button above), so scale and
// z rotation of any object above apply. EmitQuad turns a quad in local units into a screen quad
// (rotated and scaled as the matrix says). Only used during UiSystem's draw.
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_2d.h"

namespace lb::render {
class Renderer;
}

namespace lb::ui {

struct UiDrawContext {
  render::Renderer* renderer = nullptr;
  Mat4 matrix{1.0f};
  float alpha = 1.0f;  // product of the CanvasGroup alphas above

  // Screen pixels per local unit along x and y, and the rotation in degrees.
  Vec2 Scale() const;
  float RotationDegrees() const;
  Vec2 ToScreen(Vec2 local) const { return Vec2(matrix * Vec4(local, 0.0f, 1.0f)); }
  // `quad.rect` is in local units (uv, texture and colour as given); drawn through the matrix.
  void EmitQuad(const render::Quad2D& quad) const;
  // Several quads in local units that rotate together about the local origin.
  void EmitQuads(const render::Quad2D* quads, int count) const;
};

}  // namespace lb::ui

namespace lb::ui {

// A component that draws over its object's subtree once the subtree is drawn (an input field's
// caret over its text). Mix-in of a Component; called only while it is active and enabled.
class UiOverlayDrawer {
 public:
  virtual ~UiOverlayDrawer() = default;
  virtual void DrawOverlay(const UiDrawContext& context) = 0;
};

}  // namespace lb::ui
