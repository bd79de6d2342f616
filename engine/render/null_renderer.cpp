/*
 * Keeps just enough state to answer a renderer's questions without drawing. Three handle pools
 * hold a triangle count for a mesh, a size for a texture and the whole description for a material,
 * and every lookup goes through them, so a stale or none handle finds nothing. BeginFrame opens a
 * frame and zeroes the running counts, the draw calls add to them, and EndFrame publishes them as
 * the last frame's stats. ReadPixels needs one finished frame and builds its picture from the size
 * and colour BeginFrame stored.
 */
#include "engine/render/null_renderer.h"

#include "engine/core/log.h"
#include "engine/render/resource_checks.h"

namespace lb::render {

MeshHandle NullRenderer::CreateMesh(const MeshData& mesh) {
  if (const std::string err = ValidateMesh(mesh); !err.empty()) {
    log::Error("CreateMesh rejected: " + err);
    return {};
  }
  return meshes_.Add({mesh.TriangleCount()});
}

// The handle is looked up before the data is checked, so a stale handle fails without a log line,
// while bad data is logged and leaves the old triangle count in place.
bool NullRenderer::UpdateMesh(MeshHandle handle, const MeshData& data) {
  MeshInfo* info = meshes_.Get(handle);
  if (info == nullptr) return false;
  if (const std::string err = ValidateMesh(data); !err.empty()) {
    log::Error("UpdateMesh rejected: " + err);
    return false;
  }
  info->triangles = data.TriangleCount();
  return true;
}

void NullRenderer::DestroyMesh(MeshHandle handle) {
  meshes_.Remove(handle);
}

bool NullRenderer::SetSimplerMesh(MeshHandle mesh, MeshHandle simpler, float below_pixels) {
  // The shared check gets a way to ask whether a handle is live in this pool. Its answer is all
  // that is returned, and no link between the two meshes is stored.
  return AcceptsSimplerMesh(mesh, simpler, below_pixels,
                            [this](MeshHandle m) { return meshes_.Get(m) != nullptr; });
}

TextureHandle NullRenderer::CreateTexture(const TextureData& texture, bool /*mipmaps*/,
                                          TextureWrap /*wrap*/) {
  if (const std::string err = ValidateTexture(texture); !err.empty()) {
    log::Error("CreateTexture rejected: " + err);
    return {};
  }
  return textures_.Add({{texture.width, texture.height}});
}

TextureHandle NullRenderer::CreateTextureFrom(TextureSourcePtr source, bool /*mipmaps*/,
                                              TextureWrap /*wrap*/) {
  if (!source) {
    log::Error("CreateTextureFrom rejected: no source");
    return {};
  }
  // Only the source's dimensions are read here, and the source itself is let go when the call
  // returns.
  return textures_.Add({{source->width(), source->height()}});
}

bool NullRenderer::UpdateTexture(TextureHandle handle, const TextureData& data) {
  TextureInfo* info = textures_.Get(handle);
  if (info == nullptr) return false;
  if (const std::string err = ValidateTexture(data); !err.empty()) {
    log::Error("UpdateTexture rejected: " + err);
    return false;
  }
  // Only the size is replaced, so a texture marked by PaintAhead stays marked after an update.
  info->size = {data.width, data.height};
  return true;
}

void NullRenderer::DestroyTexture(TextureHandle handle) {
  textures_.Remove(handle);
}

IntSize NullRenderer::TextureSize(TextureHandle handle) const {
  const TextureInfo* info = textures_.Get(handle);
  return info ? info->size : IntSize{};
}

void NullRenderer::PaintAhead(TextureHandle handle) {
  // The mark is set once and stays until the texture is destroyed. A stale handle is ignored.
  if (TextureInfo* info = textures_.Get(handle)) info->asked_ahead = true;
}

bool NullRenderer::PaintAheadAsked(TextureHandle handle) const {
  const TextureInfo* info = textures_.Get(handle);
  return info != nullptr && info->asked_ahead;
}

MaterialHandle NullRenderer::CreateMaterial(const MaterialDesc& desc) {
  return materials_.Add(desc);
}

bool NullRenderer::UpdateMaterial(MaterialHandle handle, const MaterialDesc& desc) {
  MaterialDesc* m = materials_.Get(handle);
  if (m == nullptr) return false;
  *m = desc;
  return true;
}

void NullRenderer::DestroyMaterial(MaterialHandle handle) {
  materials_.Remove(handle);
}

std::optional<MaterialDesc> NullRenderer::GetMaterial(MaterialHandle handle) const {
  const MaterialDesc* m = materials_.Get(handle);
  if (m == nullptr) return std::nullopt;
  return *m;
}

// Guards each counted draw call and EndFrame. The caller must return when it gets false, since
// this only warns.
bool NullRenderer::InFrame(const char* what) const {
  if (!in_frame_) log::Warning(std::string(what) + " outside BeginFrame/EndFrame ignored");
  return in_frame_;
}

void NullRenderer::BeginFrame(const Camera& camera, const DirectionalLight& /*light*/,
                              const Environment& environment) {
  if (in_frame_) log::Warning("BeginFrame without EndFrame: the previous frame is dropped");
  in_frame_ = true;
  size_ = {camera.viewport_width, camera.viewport_height};
  clear_colour_ = environment.sky_horizon;
  // Only the running counts restart. LastFrameStats keeps reporting the previous finished frame
  // until EndFrame, even when a frame is dropped here.
  stats_ = {};
}

void NullRenderer::DrawMesh(MeshHandle mesh, MaterialHandle material, const Mat4& /*world*/,
                            const DrawOptions& options) {
  if (!InFrame("DrawMesh")) return;
  const MeshInfo* info = meshes_.Get(mesh);
  const MaterialDesc* m = materials_.Get(material);
  // Both handles must be live before anything is counted, so a draw with a missing material adds
  // neither a mesh nor triangles.
  if (info == nullptr || m == nullptr) return;
  ++stats_.meshes;
  // Counted per draw, not per mesh: a 12-triangle mesh drawn twice adds 2 meshes and 24 triangles.
  stats_.triangles += static_cast<int>(info->triangles);
  if (options.casts_shadow && !m->transparent) ++stats_.shadow_casters;
}

void NullRenderer::DrawLine(const LineDraw& line) {
  if (!InFrame("DrawLine")) return;
  // A line needs two points to have any length, so shorter ones are accepted but not counted.
  if (line.points.size() >= 2) ++stats_.lines;
}

// The clip is not kept, so a quad lying wholly outside it still counts in quads_2d.
void NullRenderer::SetClipRect2D(const std::optional<Rect>& /*clip*/) {}

void NullRenderer::DrawQuad2D(const Quad2D& quad) {
  if (!InFrame("DrawQuad2D")) return;
  if (quad.colour.a > 0.0f && quad.rect.width != 0.0f && quad.rect.height != 0.0f)
    ++stats_.quads_2d;
}

void NullRenderer::DrawText2D(const Font& /*font*/, std::string_view utf8, Vec2 /*origin*/,
                              float size, const Vec4& /*colour*/, const TextEffects& /*effects*/) {
  if (!InFrame("DrawText2D")) return;
  if (!utf8.empty() && size > 0.0f) ++stats_.texts_2d;
}

void NullRenderer::EndFrame() {
  if (!InFrame("EndFrame")) return;
  in_frame_ = false;
  has_frame_ = true;
  last_stats_ = stats_;
}

TextureData NullRenderer::ReadPixels() {
  // Before the first EndFrame, or with an empty viewport, the result is a default image rather
  // than one allocated with a zero or negative size.
  if (!has_frame_ || size_.width <= 0 || size_.height <= 0) return {};
  TextureData image(size_.width, size_.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.SetColour(x, y, Vec4(clear_colour_, 1.0f));
  return image;
}

}  // namespace lb::render
