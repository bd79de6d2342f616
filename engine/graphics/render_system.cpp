/*
 * Draws the scene for a frame from the components in the world. OnRender settles the camera and
 * light, lets hidden drawables be primed in a throwaway frame, then begins the real frame and
 * submits meshes followed by lines. OnRenderEnd must follow to end that frame, with in_frame_
 * linking the two calls. Picking through ScreenPointToRay uses the same MainCamera as drawing, so
 * a pixel maps to what is shown there.
 */
#include "engine/graphics/render_system.h"

#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace lb {
// An enabled camera tagged MainCamera wins wherever it comes in the list; failing that, the first
// enabled one is used, and null means there is none.
CameraComponent* CameraComponent::Main() {
  CameraComponent* first = nullptr;
  for (CameraComponent* c : FindObjectsOfType<CameraComponent>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (first == nullptr) first = c;
  }
  return first;
}

void RenderSystem::SetViewport(int width, int height) {
  // Sizes below 1 are raised to 1, so a window reported as 0 by 720 gives the camera 1 by 720.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

std::optional<render::Camera> RenderSystem::MainCamera() const {
  if (!World::HasCurrent()) return std::nullopt;
  const CameraComponent* cam = CameraComponent::Main();
  if (cam == nullptr) return std::nullopt;
  render::Camera c;
  c.position = cam->transform().position();
  c.rotation = cam->transform().rotation();
  c.vertical_fov_degrees = cam->fieldOfView;
  c.near_plane = cam->nearClip;
  c.far_plane = cam->farClip;
  c.viewport_width = width_;
  c.viewport_height = height_;
  return c;
}

std::optional<render::Ray> RenderSystem::ScreenPointToRay(const Vec2& pixel) const {
  const std::optional<render::Camera> cam = MainCamera();
  if (!cam) return std::nullopt;
  return render::ScreenPointToRay(*cam, pixel);
}

void RenderSystem::OnRender() {
  // With no main camera, the frame is still drawn from a default camera at the current viewport
  // size.
  render::Camera camera;
  camera.viewport_width = width_;
  camera.viewport_height = height_;
  if (const std::optional<render::Camera> main = MainCamera()) camera = *main;
  render::DirectionalLight light;
  render::Environment environment;
  for (LightComponent* l : FindObjectsOfType<LightComponent>()) {
    if (!l->isActiveAndEnabled()) continue;
    light = l->light;
    light.direction = l->transform().forward();
    environment = l->environment;
    // The first enabled light supplies both light and environment; later ones are ignored.
    break;
  }
  // This must come before BeginFrame, since priming begins and ends a frame of its own. It is
  // skipped when frames are discarded, so nothing is marked as seen without being drawn.
  if (!renderer_.DiscardsFrames()) PrimeHiddenDrawables(camera, light, environment);
  renderer_.BeginFrame(camera, light, environment);
  // Set before the headless return, so that OnRenderEnd still pairs EndFrame with the BeginFrame
  // above.
  in_frame_ = true;
  if (renderer_.DiscardsFrames()) return;  // headless: nothing to submit
  for (MeshRenderer* m : FindObjectsOfType<MeshRenderer>()) {
    if (m->isActiveAndEnabled() && m->mesh) DrawMeshRenderer(*m);
  }
  for (LineRenderer* l : FindObjectsOfType<LineRenderer>()) {
    if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
    render::LineDraw draw;
    draw.points = l->positions();
    draw.width = l->width;
    draw.colour = l->colour;
    draw.end_alpha = l->endAlpha;
    renderer_.DrawLine(draw);
  }
}

// Shared by real and primed draws, so a hidden mesh is primed with the same material and shadow
// options it will be shown with.
void RenderSystem::DrawMeshRenderer(const MeshRenderer& m) {
  render::DrawOptions options;
  options.casts_shadow = m.castShadows;
  options.receives_shadow = m.receiveShadows;
  renderer_.DrawMesh(m.mesh, m.material, m.transform().WorldMatrix(), options);
}

void RenderSystem::PrimeHiddenDrawables(const render::Camera& camera,
                                        const render::DirectionalLight& light,
                                        const render::Environment& environment) {
  // Collect marks what it returns as seen and will not offer it again, so the batch has to be
  // drawn in this call.
  const FirstDrawPrimer::Batch batch = primer_.Collect(World::Current());
  if (batch.empty()) return;
  renderer_.BeginFrame(camera, light, environment);
  for (const MeshRenderer* m : batch.meshes) DrawMeshRenderer(*m);
  if (batch.line) {
    // Any line takes the line pass's one program and state; this one crosses the view just ahead
    // of the eye (a line pointing at the eye would have no width to draw).
    render::LineDraw line;
    // The offsets are turned by the camera's rotation, giving a line one unit long, two units
    // ahead, whichever way the camera faces.
    line.points = {camera.position + camera.rotation * Vec3(-0.5f, 0.0f, 2.0f),
                   camera.position + camera.rotation * Vec3(0.5f, 0.0f, 2.0f)};
    renderer_.DrawLine(line);
  }
  renderer_.EndFrame();
}

void RenderSystem::OnRenderEnd() {
  // Without a matching OnRender there is no open frame to end, so a stray or repeated call does
  // nothing.
  if (!in_frame_) return;
  renderer_.EndFrame();
  in_frame_ = false;
}

}  // namespace lb
