// The renderer of headless runs: it accepts every call a GL renderer accepts, checks resources the
// same way, keeps sizes and materials so questions get real answers, and draws nothing.
//
// ReadPixels returns a frame of the right size filled with the environment's horizon colour, so
// screenshot code paths work headless without pretending to have drawn the scene. Textures made
// from a source are never painted: their size is all a headless run needs.
#pragma once

#include "engine/render/handle_pool.h"
#include "engine/render/renderer.h"

namespace lb::render {

class NullRenderer final : public Renderer {
 public:
  std::string_view Name() const override { return "null"; }
  bool DiscardsFrames() const override { return true; }

  MeshHandle CreateMesh(const MeshData& mesh) override;
  bool UpdateMesh(MeshHandle mesh, const MeshData& data) override;
  void DestroyMesh(MeshHandle mesh) override;
  // Checks the handles and the size as the GL renderer does; there is nothing to draw in its place.
  bool SetSimplerMesh(MeshHandle mesh, MeshHandle simpler, float below_pixels) override;

  TextureHandle CreateTexture(const TextureData& texture, bool mipmaps,
                              TextureWrap wrap = TextureWrap::kRepeat) override;
  // Keeps the size; the source is never asked for pixels.
  TextureHandle CreateTextureFrom(TextureSourcePtr source, bool mipmaps,
                                  TextureWrap wrap = TextureWrap::kRepeat) override;
  bool UpdateTexture(TextureHandle texture, const TextureData& data) override;
  void DestroyTexture(TextureHandle texture) override;
  IntSize TextureSize(TextureHandle texture) const override;
  // Paints nothing, but remembers which textures were asked for, for tests of who asks.
  void PaintAhead(TextureHandle texture) override;
  bool PaintAheadAsked(TextureHandle texture) const;

  MaterialHandle CreateMaterial(const MaterialDesc& desc) override;
  bool UpdateMaterial(MaterialHandle material, const MaterialDesc& desc) override;
  void DestroyMaterial(MaterialHandle material) override;
  std::optional<MaterialDesc> GetMaterial(MaterialHandle material) const override;

  void BeginFrame(const Camera& camera, const DirectionalLight& light,
                  const Environment& environment) override;
  void DrawMesh(MeshHandle mesh, MaterialHandle material, const Mat4& world,
                const DrawOptions& options = {}) override;
  void DrawLine(const LineDraw& line) override;
  void SetClipRect2D(const std::optional<Rect>& clip) override;
  void DrawQuad2D(const Quad2D& quad) override;
  void DrawText2D(const Font& font, std::string_view utf8, Vec2 origin, float size,
                  const Vec4& colour, const TextEffects& effects = {}) override;
  void EndFrame() override;

  IntSize FrameSize() const override { return size_; }
  FrameStats LastFrameStats() const override { return last_stats_; }
  TextureData ReadPixels() override;

 private:
  bool InFrame(const char* what) const;

  struct MeshInfo {
    size_t triangles = 0;
  };
  HandlePool<MeshHandle, MeshInfo> meshes_;
  struct TextureInfo {
    IntSize size;
    bool asked_ahead = false;  // PaintAhead was asked for it
  };
  HandlePool<TextureHandle, TextureInfo> textures_;
  HandlePool<MaterialHandle, MaterialDesc> materials_;
  bool in_frame_ = false;
  bool has_frame_ = false;
  IntSize size_{};
  Vec3 clear_colour_{0.0f};
  FrameStats stats_{};
  FrameStats last_stats_{};
};

}  // namespace lb::render
