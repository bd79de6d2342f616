#include "engine/render/gl_renderer.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/memory_release.h"
#include "engine/core/parallel_jobs.h"
#include "engine/core/thread_placement.h"
#include "engine/render/batch_merge.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/handle_pool.h"
#include "engine/render/label_cache.h"
#include "engine/render/line_ribbon.h"
#include "engine/render/mip_chain.h"
#include "engine/render/painted_ahead.h"
#include "engine/render/quad_batch.h"
#include "engine/render/resource_checks.h"
#include "engine/render/shadow_casters.h"
#include "engine/render/shadow_frustum.h"
#include "engine/render/sky_bands.h"

namespace lb::render {
namespace {

constexpr int kMeshFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

float ClampRenderScale(float scale) {
  return Clamp(scale, GlRendererOptions::kMinRenderScale, 1.0f);
}

Vec3 ToLinear(const Vec3& c) {
  return glm::pow(glm::max(c, Vec3(0.0f)), Vec3(2.2f));
}

struct GlMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei index_count = 0;
  Vec3 centre{0.0f};
  Vec3 half_extent{0.0f};  // of the vertices' bounding box
  // Every vertex has this colour (most meshes: white): drawn by a program that folds it into the
  // material's colour instead of interpolating it over every pixel.
  std::optional<Vec4> one_colour;
  // Every triangle has one normal at all three corners (a box's faces): lit by a program that
  // takes the normal from a corner as it is, not interpolated and normalised at every pixel.
  bool flat_normals = false;
  // A closed box (IsClosedBox): the sky is not drawn where it will cover it.
  bool closed_box = false;
  // Drawn instead wherever this mesh would stand less than `simpler_below_pixels` tall.
  MeshHandle simpler{};
  float simpler_below_pixels = 0.0f;
};

struct GlTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  bool mipmaps = false;
  bool repeats = false;      // wraps around (TextureWrap::kRepeat); otherwise clamped at its edges
  bool opaque = false;       // every texel's alpha is 1 (known once the pixels are uploaded)
  TextureSourcePtr pending;  // made and uploaded when the texture is first drawn
};

// Meshes are named by handle and looked up when drawn, so a mesh created during the frame (which
// may move the pool's storage) never leaves a dangling pointer behind.
struct MeshDraw {
  MeshHandle mesh;
  MaterialDesc material;
  Mat4 world;
  DrawOptions options;
  // The sort key. Opaque draws: the distance to the farthest corner of the mesh's bounds, so the
  // things standing on a large surface (a ball, pins on the lane) are drawn before it and hide
  // their pixels of it from shading (a centre distance puts the lane first). Transparent draws:
  // the distance to the centre, drawn farthest first.
  float distance;
  friend bool operator==(const MeshDraw&, const MeshDraw&) = default;
};

// The distance from `eye` to the farthest corner of a box (centre and half extent in the mesh's
// space) placed by `world`.
float FarthestCornerDistance(const Mat4& world, const Vec3& centre, const Vec3& half_extent,
                             const Vec3& eye) {
  float farthest = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const Vec4 corner(BoxCorner(centre, half_extent, i), 1.0f);
    farthest = std::max(farthest, glm::length(Vec3(world * corner) - eye));
  }
  return farthest;
}

// How tall the sphere around a mesh's bounds (centre and half extent in the mesh's space) placed
// by `world` stands in the frame, in pixels; infinite when the camera is within it or it is behind.
float SpherePixels(const Camera& camera, const Mat4& world, const Vec3& centre,
                   const Vec3& half_extent) {
  const float scale = std::max(
      {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
  const float radius = glm::length(half_extent) * scale;
  const float depth = WorldToScreen(camera, Vec3(world * Vec4(centre, 1.0f))).z;
  if (depth <= radius) return std::numeric_limits<float>::infinity();
  const float half_fov = camera.vertical_fov_degrees * 0.5f * kDegToRad;
  return radius * static_cast<float>(camera.viewport_height) / (depth * std::tan(half_fov));
}

// A colour render target with depth, optionally multisampled; its colour is a texture (linearly
// filtered, for drawing it stretched) when asked and not multisampled.
struct RenderTarget {
  GLuint fbo = 0;
  GLuint colour = 0;          // renderbuffer
  GLuint colour_texture = 0;  // or texture
  GLuint depth = 0;
  int width = 0;
  int height = 0;
  int samples = 0;
  uint64_t generation = 0;  // bumps whenever the target is made anew (its pixels are then lost)
  // A colour texture stored in blue-green-red-alpha order, where GL offers it (not GL ES): the
  // order of window surfaces, which a software rasteriser stretches on its fast 8-bit path
  // instead of running the stretch's shader (about an eighth fewer instructions, the same picture).
  bool bgra_texture = false;

  // A renderbuffer of `format` (multisampled when samples > 0) attached to the bound framebuffer.
  static GLuint AttachRenderbuffer(GLenum format, GLenum attachment, int w, int h, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
  }

  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (colour_texture) glDeleteTextures(1, &colour_texture);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = colour = colour_texture = depth = 0;
    width = height = samples = 0;
  }

  bool Ensure(int w, int h, int s, bool with_depth, bool as_texture = false) {
    as_texture = as_texture && s == 0;
    if (fbo && w == width && h == height && s == samples && with_depth == (depth != 0) &&
        as_texture == (colour_texture != 0))
      return true;
    Release();
    ++generation;
    width = w;
    height = h;
    samples = s;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (as_texture) {
      glGenTextures(1, &colour_texture);
      glBindTexture(GL_TEXTURE_2D, colour_texture);
#ifdef GL_BGRA
      if (bgra_texture) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
      } else
#endif
      {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      }
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_texture,
                             0);
    } else {
      colour = AttachRenderbuffer(GL_RGBA8, GL_COLOR_ATTACHMENT0, w, h, s);
    }
    if (with_depth) {
      depth = AttachRenderbuffer(GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, w, h, s);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok)
      log::Error("render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    return ok;
  }
};

// Everything one frame asked for. EndFrame draws it; ReadPixels draws the last one again off
// screen, so the window can be drawn into directly and still be read back after it was presented.
struct FrameRecord {
  Camera camera{};
  DirectionalLight light{};
  Environment environment{};
  std::vector<MeshDraw> opaque, transparent;
  std::vector<LineVertex> line_vertices;
  QuadBatch view_batch;  // quads drawn with the 3D view (Quad2D::with_view)
  QuadBatch batch;       // the 2D pass over it
  FrameStats stats{};    // what recording counted (meshes, triangles, lines, texts)

  void Clear() {
    opaque.clear();
    transparent.clear();
    line_vertices.clear();
    view_batch.Clear();
    batch.Clear();
    stats = {};
  }
};

// The rows of a 3D view hidden under the interface: opaque quads across the frame's whole width at
// its bottom and top edges (a banner, a bar). The view is drawn between them only.
struct ViewRows {
  int bottom = 0;
  int top = 0;
  friend bool operator==(const ViewRows&, const ViewRows&) = default;
};

// What the scaled 3D view's target last had drawn into it: a frame whose view inputs (the camera,
// light, sky, every mesh, line and quad drawn with the view, the renderer's content revision and
// the target itself) are all the same finds its view drawn already, and only stretches it again.
// Any difference at all, to the bit, draws it anew.
struct DrawnView {
  bool valid = false;
  ViewRows rows{};
  uint64_t content_revision = 0;
  uint64_t target_generation = 0;
  Camera camera{};
  DirectionalLight light{};
  Environment environment{};
  std::vector<MeshDraw> opaque, transparent;
  std::vector<LineVertex> line_vertices;
  QuadBatch view_batch;

  bool Shows(const FrameRecord& f, ViewRows r, uint64_t content, uint64_t target) const {
    return valid && content == content_revision && target == target_generation && r == rows &&
           f.camera == camera && f.light == light && f.environment == environment &&
           f.opaque == opaque && f.transparent == transparent && f.line_vertices == line_vertices &&
           f.view_batch == view_batch;
  }
  void Take(const FrameRecord& f, ViewRows r, uint64_t content, uint64_t target) {
    valid = true;
    rows = r;
    content_revision = content;
    target_generation = target;
    camera = f.camera;
    light = f.light;
    environment = f.environment;
    opaque = f.opaque;  // copied into kept storage: no allocation once it has grown
    transparent = f.transparent;
    line_vertices = f.line_vertices;
    view_batch = f.view_batch;
  }
};

// The 2D passes' vertex buffers: a few used in turn (three a frame at most: the labels drawn into
// their atlas, the quads drawn with the view and those over it), so writing this frame's vertices
// never waits for the GPU to finish with an earlier frame's, and each keeps its storage between
// frames.
constexpr int kUiBufferRing = 6;

// The label atlas (label_cache.h): room for a few screens' worth of labels.
constexpr IntSize kLabelAtlasSize{1024, 1024};

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(const GlRendererOptions& options) : options_(options) {
    options_.render_scale =
        std::isfinite(options.render_scale) ? ClampRenderScale(options.render_scale) : 1.0f;
  }
  ~GlRenderer() override;

  bool Init(std::string* error);

  std::string_view Name() const override { return "gl"; }
  std::string Description() const { return description_; }
  void SetOutputSize(int width, int height) { output_ = {width, height}; }
  void SetRenderScale(float scale) {
    if (std::isfinite(scale)) options_.render_scale = ClampRenderScale(scale);
  }
  float RenderScale() const { return options_.render_scale; }

  MeshHandle CreateMesh(const MeshData& mesh) override;
  bool UpdateMesh(MeshHandle mesh, const MeshData& data) override;
  void DestroyMesh(MeshHandle mesh) override;
  bool SetSimplerMesh(MeshHandle mesh, MeshHandle simpler, float below_pixels) override;
  // `mesh`'s stand-in, when it names one that can be drawn; null otherwise.
  const GlMesh* StandIn(const GlMesh& mesh) const;
  TextureHandle CreateTexture(const TextureData& texture, bool mipmaps,
                              TextureWrap wrap = TextureWrap::kRepeat) override;
  TextureHandle CreateMipmappedTexture(const MipmappedTexture& texture,
                                       TextureWrap wrap = TextureWrap::kRepeat) override;
  TextureHandle CreateTextureFrom(TextureSourcePtr source, bool mipmaps,
                                  TextureWrap wrap = TextureWrap::kRepeat) override;
  void PaintAhead(TextureHandle texture) override;
  bool UpdateTexture(TextureHandle texture, const TextureData& data) override;
  void DestroyTexture(TextureHandle texture) override;
  IntSize TextureSize(TextureHandle texture) const override;
  MaterialHandle CreateMaterial(const MaterialDesc& desc) override { return materials_.Add(desc); }
  bool UpdateMaterial(MaterialHandle material, const MaterialDesc& desc) override;
  void DestroyMaterial(MaterialHandle material) override { materials_.Remove(material); }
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

  IntSize FrameSize() const override {
    return {frame_.camera.viewport_width, frame_.camera.viewport_height};
  }
  FrameStats LastFrameStats() const override { return last_stats_; }
  TextureData ReadPixels() override;

 private:
  bool InFrame(const char* what) const;
  void FillMeshBuffers(GlMesh& gl, const MeshData& mesh);
  // `below`: the mipmaps, worked out ahead and checked (nullptr: work them out here).
  TextureHandle CreateTextureWithLevels(const TextureData& texture,
                                        const std::vector<TextureData>* below, bool mipmaps,
                                        TextureWrap wrap);
  void UploadLevels(GlTexture& gl, const TextureData& data, const std::vector<TextureData>* below);
  // A texture object with its sampling set up and no pixels yet.
  GlTexture NewTexture(bool mipmaps, TextureWrap wrap) const;
  // Makes every texture `frame` draws that is still waiting for its source (all at once, on worker
  // threads) and uploads them.
  void MakePendingTextures(const FrameRecord& frame);
  // A mipmapped one-channel texture (a font's atlas), drawn as the alpha of white.
  TextureHandle CreateAlphaTexture(const AlphaData& base, const std::vector<AlphaData>& below);
  TextureHandle AtlasFor(const Font& font);
  TextureHandle DistanceAtlasFor(const Font& font);
  // Draws a line of text as one quad of the label atlas when it is there, or is now given a place
  // there (drawn into it at EndFrame); false when it is to be drawn as glyphs.
  bool DrawAsLabel(const Font& font, TextureHandle atlas, TextureHandle distance_atlas,
                   std::string_view utf8, Vec2 origin, float size, const Vec4& colour,
                   const TextEffects& effects);
  // The label atlas and its framebuffer, made when the first label takes a place.
  bool EnsureLabelAtlas();
  // Draws the labels given places since the last EndFrame into their cells.
  void DrawNewLabels(FrameStats& stats);
  // Draws `frame` into `fbo` (its size is the frame's viewport), counting into `stats`.
  void RenderFrame(const FrameRecord& frame, GLuint fbo, FrameStats& stats);
  // The 3D passes (shadow map, sky, meshes, lines) of `frame` into `target`, of `size` pixels.
  void RenderView(const FrameRecord& frame, const Mat4& view_proj, GLuint target, IntSize size,
                  ViewRows hidden, FrameStats& stats);
  // Draws the last finished frame into our own target, resolved when multisampled; returns the
  // framebuffer holding it (0 when a target cannot be made).
  GLuint RenderFrameOffscreen(FrameStats& stats);
  // Draws the shadow map from `light_view_proj` when the frame's casters or the light differ from
  // those it was last drawn from; otherwise it already shows them.
  void RenderShadowMap(const FrameRecord& frame, const Mat4& light_view_proj, FrameStats& stats);
  void RenderMeshes(const FrameRecord& frame, const std::vector<MeshDraw>& draws,
                    const Mat4& view_proj, const Mat4& shadow_matrix, bool shadows,
                    FrameStats& stats);
  void SetFrameUniforms(GlProgram& p, const FrameRecord& frame, const Mat4& view_proj,
                        const Mat4& shadow_matrix, bool shadows);
  // The sky over a target of `size` pixels, less what the frame's opaque boxes will cover.
  void RenderSky(const FrameRecord& frame, const Mat4& view_proj, IntSize size, FrameStats& stats);
  void RenderLines(const FrameRecord& frame, const Mat4& view_proj, FrameStats& stats);
  // Draws `batch`'s quads from `first_quad` on (the earlier ones are hidden), given in pixels of a
  // frame of `screen` size, into the bound target of `target` size (smaller for the scaled view).
  void Render2D(const QuadBatch& batch, IntSize screen, IntSize target, size_t first_quad,
                FrameStats& stats);
  // Whether every quad of a plain run is fully opaque: a texture with no transparent texel (or
  // none) and colours of alpha 1.
  bool IsOpaque(const Batch2DRun& run, const std::vector<Vertex2D>& vertices) const;
  // Whether every vertex of a run is white and opaque (its texture is drawn as it is).
  static bool IsUntinted(const Batch2DRun& run, const std::vector<Vertex2D>& vertices);
  // Whether every quad of a plain run shows its texture at exactly the texture's size, unturned,
  // from a whole pixel (each texel's centre on a pixel's centre).
  bool IsExactSize(const Batch2DRun& run, const std::vector<Vertex2D>& vertices) const;
  // True when every quad of the run shows its mipmapped texture magnified (each texel at least a
  // pixel wide and tall): the first level is all it reads, so a sampler without mip levels gives
  // the same picture with less work on a software rasteriser. Not for blurred runs (they blur by
  // a level bias) nor repeating textures (the sampler clamps).
  bool IsMagnified(const Batch2DRun& run, const std::vector<Vertex2D>& vertices) const;
  // The quad's corners (BL, BR, TR, TL) and texture square with the screen: x and y along its
  // sides, u following x alone and v following y alone.
  static bool SquareWithScreen(const Vertex2D* v);
  // The last quad of the frame's 2D submission that hides everything drawn before it (the 3D view
  // and the quads before it): a plain opaque axis-aligned quad over the whole frame, unclipped.
  std::optional<size_t> CoveringQuad(const FrameRecord& frame) const;
  // The frame's rows (in its own pixels) that opaque quads across its whole width hide at its
  // bottom and top edges.
  ViewRows EdgeCover(const FrameRecord& frame) const;
  // Calls `take(q, x0, y0, x1, y1)` for each plain opaque axis-aligned unclipped quad of the
  // frame's 2D submission, last first, until it returns true.
  template <typename Take>
  void ForEachOpaqueRect(const FrameRecord& frame, Take take) const;
  void BindTexture(TextureHandle handle, GLenum unit);
  // Uploads the pictures painted ahead that are done and still wanted.
  void UploadPaintedAhead();
  bool DrawsStraightToWindow() const;
  // The 3D view's size for a frame (the frame's size unless the render scale is below 1).
  IntSize ViewSize(const FrameRecord& frame) const;
  // Whether the 3D view is drawn into a target of its own (view_target_) and stretched over the
  // frame: below full scale, and at full scale into a window without depth.
  bool ScalesView(const FrameRecord& frame) const;
  // Whether the 3D view holds nothing but its sky (no meshes, no lines).
  static bool SkyOnly(const FrameRecord& frame);
  // Samples of the framebuffer the whole frame is drawn into: with a scaled view the multisampling
  // happens in the view's own target, and the frame's target only takes the stretched copy.
  int FrameSamples(const FrameRecord& frame) const;

  GlRendererOptions options_;
  bool gles_ = false;
  bool software_rasteriser_ = false;  // llvmpipe or softpipe: the pixels are shaded on the CPU
  // Whether the rasteriser's own threads still wait to be held one to a processor (llvmpipe's).
  bool rasteriser_threads_to_place_ = false;
  bool window_has_depth_ = false;
  std::string description_;
  // The programs, each built the first time it is used (a software driver compiles each in tens
  // of milliseconds, and the first picture needs only the interface's).
  // What a mesh program is built for besides its variant, one bit each: textured, for a mesh of
  // one colour (GlMesh::one_colour), for a mesh of flat faces (GlMesh::flat_normals), for a
  // double-sided material.
  enum MeshFlag {
    kTexturedMesh = 1,
    kOneColourMesh = 2,
    kFlatNormalMesh = 4,
    kDoubleSidedMesh = 8,
    kMeshFlagSets = 16
  };
  enum class Program {
    // The mesh programs: variant + kMeshVariantCount * flags (MeshVariant order, MeshFlag bits).
    kMeshUnlit,
    kMeshLast = kMeshUnlit + kMeshFlagSets * gl_shaders::kMeshVariantCount - 1,
    kShadow,
    kSky,
    kLine,
    kStretch,
    kUi,         // plain quads and glyph fills
    kUiBlurred,  // soft shadows of text
    kUiWidened,  // outlines
    kUiFlat,     // plain quads without a texture
    kUiPicture,  // plain quads of a texture, untinted
    kCount
  };
  static Program MeshProgram(gl_shaders::MeshVariant variant, bool textured, bool one_colour,
                             bool flat_normal, bool double_sided) {
    const int flags = (textured ? kTexturedMesh : 0) | (one_colour ? kOneColourMesh : 0) |
                      (flat_normal ? kFlatNormalMesh : 0) | (double_sided ? kDoubleSidedMesh : 0);
    return static_cast<Program>(static_cast<int>(Program::kMeshUnlit) + static_cast<int>(variant) +
                                flags * gl_shaders::kMeshVariantCount);
  }
  static Program UiProgram(Shader2D shader) {
    switch (shader) {
      case Shader2D::kBlurred:
        return Program::kUiBlurred;
      case Shader2D::kWidened:
        return Program::kUiWidened;
      case Shader2D::kPlain:
      case Shader2D::kPremultiplied:  // the same tap; only the blending differs
        break;
    }
    return Program::kUi;
  }
  // Builds `which` if it is not yet (false, with the driver's reason, when it fails).
  bool BuildProgram(Program which, std::string* error);
  // The program, built now if it is not yet; a program that does not build is logged once and
  // draws nothing.
  GlProgram& ProgramFor(Program which);
  GlProgram programs_[static_cast<int>(Program::kCount)];
  bool program_failed_[static_cast<int>(Program::kCount)] = {};
  GLuint empty_vao_ = 0;
  GLuint widened_sampler_ = 0;
  GLuint exact_sampler_ = 0;      // nearest texels, for pictures drawn at exactly their own size
  GLuint magnified_sampler_ = 0;  // the first level only, for mipmapped textures drawn magnified
  GLuint white_texture_ = 0;
  GLuint shadow_fbo_ = 0, shadow_texture_ = 0;
  GLuint resting_shadow_fbo_ = 0, resting_shadow_texture_ = 0;
  ShadowCasters shadow_drawn_;  // what the shadow map shows
  DrawnView view_drawn_;        // what the scaled view's target shows
  // Bumps whenever a mesh's vertices or a texture's texels are replaced under the same handle, and
  // whenever either is destroyed.
  uint64_t content_revision_ = 0;
  GLuint line_vao_ = 0, line_vbo_ = 0;
  GLuint sky_vao_ = 0, sky_vbo_ = 0;
  std::vector<ScreenOutline> sky_hidden_;  // this frame's boxes' outlines, kept for their storage
  std::vector<SkyVertex> sky_vertices_;
  GLuint ui_vao_ = 0, ui_ibo_ = 0;
  GLuint ui_vbos_[kUiBufferRing] = {};
  size_t ui_vbo_bytes_[kUiBufferRing] = {};
  int ui_next_vbo_ = 0;
  size_t ui_index_quads_ = 0;
  RenderTarget scene_target_, resolve_target_;
  RenderTarget view_target_, view_resolve_target_;  // the scaled 3D view and its resolve

  HandlePool<MeshHandle, GlMesh> meshes_;
  HandlePool<TextureHandle, GlTexture> textures_;
  PaintedAhead painted_ahead_;
  HandlePool<MaterialHandle, MaterialDesc> materials_;
  std::unordered_map<uint32_t, TextureHandle> font_atlases_, font_distance_atlases_;
  LabelCache labels_{kLabelAtlasSize};
  TextureHandle label_atlas_{};
  GLuint label_fbo_ = 0;
  QuadBatch label_measure_;  // a label's glyph quads, to find the cell they need
  QuadBatch new_labels_;     // the glyph quads of labels given places, in atlas texels
  std::vector<LabelCache::Place> new_label_cells_;

  bool in_frame_ = false;
  bool has_frame_ = false;
  FrameRecord pending_;  // being recorded between BeginFrame and EndFrame
  FrameRecord frame_;    // the last finished frame
  BatchMerger merger_;
  MergedBatch2D merged_;
  IntSize output_{};
  FrameStats last_stats_{};
};

GlRenderer::~GlRenderer() {
  meshes_.ForEach([](GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  });
  textures_.ForEach([](GlTexture& t) { glDeleteTextures(1, &t.id); });
  glDeleteTextures(1, &white_texture_);
  glDeleteFramebuffers(1, &label_fbo_);
  glDeleteTextures(1, &shadow_texture_);
  glDeleteFramebuffers(1, &shadow_fbo_);
  glDeleteTextures(1, &resting_shadow_texture_);
  glDeleteFramebuffers(1, &resting_shadow_fbo_);
  glDeleteVertexArrays(1, &empty_vao_);
  glDeleteSamplers(1, &widened_sampler_);
  glDeleteSamplers(1, &exact_sampler_);
  glDeleteSamplers(1, &magnified_sampler_);
  glDeleteVertexArrays(1, &line_vao_);
  glDeleteBuffers(1, &line_vbo_);
  glDeleteVertexArrays(1, &sky_vao_);
  glDeleteBuffers(1, &sky_vbo_);
  glDeleteVertexArrays(1, &ui_vao_);
  glDeleteBuffers(kUiBufferRing, ui_vbos_);
  glDeleteBuffers(1, &ui_ibo_);
  scene_target_.Release();
  resolve_target_.Release();
  view_target_.Release();
  view_resolve_target_.Release();
}

bool GlRenderer::BuildProgram(Program which, std::string* error) {
  GlProgram& program = programs_[static_cast<int>(which)];
  if (program.id() != 0) return true;
  namespace s = gl_shaders;
  const auto build = [&](const char* name, const char* vertex, const char* fragment) {
    return program.Build(name, vertex, fragment, gles_, error);
  };
  bool built = false;
  if (which >= Program::kMeshUnlit && which <= Program::kMeshLast) {
    const int index = static_cast<int>(which) - static_cast<int>(Program::kMeshUnlit);
    const auto variant = static_cast<s::MeshVariant>(index % s::kMeshVariantCount);
    const int flags = index / s::kMeshVariantCount;
    const std::string fragment = std::string(s::MeshProgramDefines(variant)) +
                                 (flags & kTexturedMesh ? s::kMeshTexturedDefine : "") +
                                 (flags & kOneColourMesh ? s::kMeshOneColourDefine : "") +
                                 (flags & kFlatNormalMesh ? s::kMeshFlatNormalDefine : "") +
                                 (flags & kDoubleSidedMesh ? s::kMeshDoubleSidedDefine : "") +
                                 s::kMeshFragment;
    built = build("mesh", s::kMeshVertex, fragment.c_str());
  } else {
    // The other programs, from Program::kShadow on, in the enum's order.
    const struct {
      const char* name;
      const char* vertex;
      const char* fragment;
    } sources[] = {{"shadow", s::kShadowVertex, s::kShadowFragment},
                   {"sky", s::kSkyVertex, s::kSkyFragment},
                   {"line", s::kLineVertex, s::kLineFragment},
                   {"stretch", s::kStretchVertex, s::kStretchFragment},
                   {"ui", s::kUiVertex, s::kUiFragment},
                   {"ui blurred", s::kUiVertex, s::kUiBlurFragment},
                   {"ui widened", s::kUiVertex, s::kUiEffectFragment},
                   {"ui flat", s::kUiVertex, s::kUiFlatFragment},
                   {"ui picture", s::kUiVertex, s::kUiPictureFragment}};
    static_assert(std::size(sources) ==
                  static_cast<size_t>(Program::kCount) - static_cast<size_t>(Program::kShadow));
    const auto& source = sources[static_cast<int>(which) - static_cast<int>(Program::kShadow)];
    built = build(source.name, source.vertex, source.fragment);
    if (built && which == Program::kUiWidened) {
      glUseProgram(program.id());
      glUniform1f(program.Uniform("u_distance_spread"), Font::kDistanceSpread);
    }
  }
  if (!built) return false;
  // Textures on unit 0, the shadow map on unit 1, for every program that reads them.
  glUseProgram(program.id());
  glUniform1i(program.Uniform("u_texture"), 0);
  glUniform1i(program.Uniform("u_shadow_map"), 1);
  return true;
}

GlProgram& GlRenderer::ProgramFor(Program which) {
  const int index = static_cast<int>(which);
  if (programs_[index].id() == 0 && !program_failed_[index]) {
    std::string error;
    if (!BuildProgram(which, &error)) {
      program_failed_[index] = true;
      log::Error("a shader program does not build; what it draws is left out: " + error);
    }
  }
  return programs_[index];
}

bool GlRenderer::Init(std::string* error) {
  gles_ = !GlIsDesktop();
  view_target_.bgra_texture = view_resolve_target_.bgra_texture = !gles_;
  const int version = GlVersion();
  if ((gles_ && version < 30) || (!gles_ && version < 33)) {
    if (error)
      *error = std::string("the GL context is too old (") + (gles_ ? "OpenGL ES " : "OpenGL ") +
               std::to_string(version / 10) + "." + std::to_string(version % 10) +
               "; 3.3 core or ES 3.0 needed)";
    return false;
  }
  const auto str = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  const std::string renderer = str(GL_RENDERER);
  description_ = str(GL_VERSION) + ", " + renderer;
  // Mesa's software rasterisers gather a one-channel, swizzled texture's texels on a slower path
  // than four 8-bit channels: there the font atlases are stored as white with the glyphs' alpha.
  rasteriser_threads_to_place_ = renderer.find("llvmpipe") != std::string::npos;
  software_rasteriser_ =
      rasteriser_threads_to_place_ || renderer.find("softpipe") != std::string::npos;

  // The compiler is tried on one program now, so a driver that cannot run ours fails here; the
  // others are built when first used. It is the one a first picture painted ahead and drawn over
  // the whole frame needs (a splash), so that picture waits for no other.
  if (!BuildProgram(Program::kUiPicture, error)) return false;
  // The widening shader reads the distance atlas at the nearest mip level only, which halves the
  // cost of its tap on a software rasteriser and is not visible in a rim a few pixels wide.
  glGenSamplers(1, &widened_sampler_);
  glSamplerParameteri(widened_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(widened_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(widened_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(widened_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A mipmapped texture drawn magnified reads only its first level: without mip filtering the
  // rasteriser skips working out a level for every pixel, and the picture is the same.
  glGenSamplers(1, &magnified_sampler_);
  glSamplerParameteri(magnified_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(magnified_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(magnified_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(magnified_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A picture drawn at exactly its size on whole pixels puts each texel's centre on a pixel's
  // centre: its nearest texel is what filtering would give, for half the cost of a filtered tap.
  glGenSamplers(1, &exact_sampler_);
  glSamplerParameteri(exact_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(exact_sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(exact_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(exact_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glUseProgram(0);

  // Drawing straight into the window needs a depth buffer there; without one, frames are drawn
  // into a framebuffer of our own and copied.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depth_type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth_type);
  GLint depth_bits = 0;
  if (depth_type != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth_bits);
  window_has_depth_ = depth_bits >= 16;
  while (glGetError() != GL_NO_ERROR) {
  }

  glGenVertexArrays(1, &empty_vao_);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_texture_);
  glBindTexture(GL_TEXTURE_2D, white_texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // The map the meshes read, and the layer of resting casters it is copied from (shadow_casters.h).
  const int s = std::max(64, options_.shadow_map_size);
  for (auto [texture, fbo] : {std::pair{&shadow_texture_, &shadow_fbo_},
                              std::pair{&resting_shadow_texture_, &resting_shadow_fbo_}}) {
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_2D, *texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      if (error) *error = "the shadow map framebuffer is incomplete";
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  glGenVertexArrays(1, &line_vao_);
  glGenBuffers(1, &line_vbo_);
  glBindVertexArray(line_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, colour)));

  glGenVertexArrays(1, &sky_vao_);
  glGenBuffers(1, &sky_vbo_);
  glBindVertexArray(sky_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, sky_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                        reinterpret_cast<void*>(offsetof(SkyVertex, ndc)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                        reinterpret_cast<void*>(offsetof(SkyVertex, colour)));

  glGenVertexArrays(1, &ui_vao_);
  glGenBuffers(kUiBufferRing, ui_vbos_);
  glGenBuffers(1, &ui_ibo_);
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ui_ibo_);
  for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
  glBindVertexArray(0);

  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    if (error) *error = "GL error " + std::to_string(e) + " while setting up the renderer";
    return false;
  }
  log::Info("renderer: " + description_ + (gles_ ? " (GLSL ES 3.00)" : " (GLSL 3.30)"));
  return true;
}

void GlRenderer::FillMeshBuffers(GlMesh& gl, const MeshData& mesh) {
  const size_t n = mesh.positions.size();
  std::vector<float> vertices(n * kMeshFloatsPerVertex);
  Vec3 lo(1e30f), hi(-1e30f);
  const Vec4 first_colour = mesh.colours.empty() || n == 0 ? Vec4(1.0f) : mesh.colours[0];
  bool one_colour = true;
  for (size_t i = 0; i < n; ++i) {
    float* v = &vertices[i * kMeshFloatsPerVertex];
    const Vec3& p = mesh.positions[i];
    const Vec3 nrm = mesh.normals.empty() ? kUp : mesh.normals[i];
    const Vec2 uv = mesh.uvs.empty() ? Vec2(0.0f) : mesh.uvs[i];
    const Vec4 c = mesh.colours.empty() ? Vec4(1.0f) : mesh.colours[i];
    one_colour = one_colour && c == first_colour;
    const float values[kMeshFloatsPerVertex] = {p.x,  p.y,  p.z, nrm.x, nrm.y, nrm.z,
                                                uv.x, uv.y, c.r, c.g,   c.b,   c.a};
    std::copy(values, values + kMeshFloatsPerVertex, v);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  gl.centre = n ? (lo + hi) * 0.5f : Vec3(0.0f);
  gl.half_extent = n ? (hi - lo) * 0.5f : Vec3(0.0f);
  gl.one_colour = one_colour ? std::optional<Vec4>(first_colour) : std::nullopt;
  gl.flat_normals = HasFlatFaces(mesh);
  gl.closed_box = IsClosedBox(mesh);
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = kMeshFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  gl.index_count = static_cast<GLsizei>(mesh.indices.size());
}

MeshHandle GlRenderer::CreateMesh(const MeshData& mesh) {
  if (const std::string err = ValidateMesh(mesh); !err.empty()) {
    log::Error("CreateMesh rejected: " + err);
    return {};
  }
  GlMesh gl;
  glGenVertexArrays(1, &gl.vao);
  glGenBuffers(1, &gl.vbo);
  glGenBuffers(1, &gl.ibo);
  FillMeshBuffers(gl, mesh);
  return meshes_.Add(gl);
}

bool GlRenderer::UpdateMesh(MeshHandle handle, const MeshData& data) {
  GlMesh* gl = meshes_.Get(handle);
  if (gl == nullptr) return false;
  if (const std::string err = ValidateMesh(data); !err.empty()) {
    log::Error("UpdateMesh rejected: " + err);
    return false;
  }
  FillMeshBuffers(*gl, data);
  ++content_revision_;
  return true;
}

void GlRenderer::DestroyMesh(MeshHandle handle) {
  if (GlMesh* gl = meshes_.Get(handle)) {
    glDeleteVertexArrays(1, &gl->vao);
    glDeleteBuffers(1, &gl->vbo);
    glDeleteBuffers(1, &gl->ibo);
    meshes_.Remove(handle);
    ++content_revision_;  // a frame that still names it draws without it
  }
}

const GlMesh* GlRenderer::StandIn(const GlMesh& mesh) const {
  const GlMesh* simpler = meshes_.Get(mesh.simpler);
  return simpler != nullptr && simpler->index_count > 0 ? simpler : nullptr;
}

bool GlRenderer::SetSimplerMesh(MeshHandle handle, MeshHandle simpler, float below_pixels) {
  if (!AcceptsSimplerMesh(handle, simpler, below_pixels,
                          [this](MeshHandle m) { return meshes_.Get(m) != nullptr; }))
    return false;
  GlMesh* gl = meshes_.Get(handle);
  gl->simpler = simpler;
  gl->simpler_below_pixels = below_pixels;
  ++content_revision_;  // a shadow map or a view drawn before may show the other mesh
  return true;
}

TextureHandle GlRenderer::CreateTexture(const TextureData& texture, bool mipmaps,
                                        TextureWrap wrap) {
  return CreateTextureWithLevels(texture, nullptr, mipmaps, wrap);
}

TextureHandle GlRenderer::CreateMipmappedTexture(const MipmappedTexture& texture,
                                                 TextureWrap wrap) {
  return CreateTextureWithLevels(texture.base, &texture.below, true, wrap);
}

GlTexture GlRenderer::NewTexture(bool mipmaps, TextureWrap wrap) const {
  GlTexture gl;
  gl.mipmaps = mipmaps;
  gl.repeats = wrap == TextureWrap::kRepeat;
  glGenTextures(1, &gl.id);
  glBindTexture(GL_TEXTURE_2D, gl.id);
  const GLint mode = wrap == TextureWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  !mipmaps             ? GL_LINEAR
                  : options_.trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                       : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return gl;
}

TextureHandle GlRenderer::CreateTextureWithLevels(const TextureData& texture,
                                                  const std::vector<TextureData>* below,
                                                  bool mipmaps, TextureWrap wrap) {
  if (const std::string err = ValidateTexture(texture); !err.empty()) {
    log::Error("CreateTexture rejected: " + err);
    return {};
  }
  if (below != nullptr && !IsMipChainOf(texture, *below)) {
    log::Warning("CreateMipmappedTexture: the levels given do not fit a " +
                 std::to_string(texture.width) + " x " + std::to_string(texture.height) +
                 " base; they are made again");
    below = nullptr;
  }
  const TextureHandle handle = textures_.Add(NewTexture(mipmaps, wrap));
  UploadLevels(*textures_.Get(handle), texture, below);
  return handle;
}

TextureHandle GlRenderer::CreateTextureFrom(TextureSourcePtr source, bool mipmaps,
                                            TextureWrap wrap) {
  if (!source) {
    log::Error("CreateTextureFrom rejected: no source");
    return {};
  }
  GlTexture gl = NewTexture(mipmaps, wrap);
  gl.width = source->width();
  gl.height = source->height();
  gl.pending = std::move(source);
  return textures_.Add(std::move(gl));
}

void GlRenderer::PaintAhead(TextureHandle texture) {
  const GlTexture* gl = textures_.Get(texture);
  if (gl != nullptr && gl->pending) painted_ahead_.Start(texture, gl->pending, gl->mipmaps);
}

void GlRenderer::UploadPaintedAhead() {
  for (PaintedAhead::Done& done : painted_ahead_.TakeDone()) {
    GlTexture* gl = textures_.Get(done.texture);
    // Drawn (and so made) meanwhile, replaced by UpdateTexture, or destroyed: nothing to upload.
    if (gl == nullptr || !gl->pending) continue;
    gl->pending = nullptr;
    UploadLevels(*gl, *done.pixels, gl->mipmaps ? &done.below : nullptr);
  }
}

void GlRenderer::MakePendingTextures(const FrameRecord& frame) {
  std::vector<TextureHandle> wanted;
  std::vector<std::pair<TextureSourcePtr, bool>> sources;  // with whether mipmapped
  const auto want = [&](TextureHandle handle) {
    const GlTexture* gl = textures_.Get(handle);
    if (gl == nullptr || !gl->pending) return;
    if (std::find(wanted.begin(), wanted.end(), handle) != wanted.end()) return;
    wanted.push_back(handle);
    sources.emplace_back(gl->pending, gl->mipmaps);
    painted_ahead_.Drop(handle);  // made here now: a job not yet running is skipped
  };
  for (const MeshDraw& d : frame.opaque) want(d.material.texture);
  for (const MeshDraw& d : frame.transparent) want(d.material.texture);
  for (const QuadBatch* batch : {&frame.view_batch, &frame.batch})
    for (const Batch2DRun& run : batch->Runs()) want(run.texture);
  if (wanted.empty()) return;
  struct Made {
    std::shared_ptr<const TextureData> pixels;
    std::vector<TextureData> below;
  };
  std::vector<Made> made = RunJobsInParallel(static_cast<int>(sources.size()), [&](int i) {
    const auto& [source, mipmapped] = sources[static_cast<size_t>(i)];
    Made m;
    m.pixels = source->Pixels();
    if (mipmapped) m.below = MipLevelsBelow(*m.pixels);
    return m;
  });
  for (size_t i = 0; i < wanted.size(); ++i) {
    // Found above, and nothing was destroyed since (the workers only read the sources).
    if (GlTexture* gl = textures_.Get(wanted[i])) {
      gl->pending = nullptr;
      UploadLevels(*gl, *made[i].pixels, gl->mipmaps ? &made[i].below : nullptr);
    }
  }
  made.clear();  // the pictures live on in the driver now
  ReleaseFreedMemory();
}

bool GlRenderer::UpdateTexture(TextureHandle handle, const TextureData& data) {
  GlTexture* gl = textures_.Get(handle);
  if (gl == nullptr) return false;
  if (const std::string err = ValidateTexture(data); !err.empty()) {
    log::Error("UpdateTexture rejected: " + err);
    return false;
  }
  gl->pending.reset();
  painted_ahead_.Drop(handle);
  UploadLevels(*gl, data, nullptr);
  return true;
}

void GlRenderer::UploadLevels(GlTexture& gl, const TextureData& data,
                              const std::vector<TextureData>* below) {
  ++content_revision_;
  glBindTexture(GL_TEXTURE_2D, gl.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               data.pixels.data());
  if (gl.mipmaps) {
    std::vector<TextureData> made;
    if (below == nullptr) {
      made = MipLevelsBelow(data);
      below = &made;
    }
    const std::vector<TextureData>& levels = *below;
    for (size_t i = 0; i < levels.size(); ++i)
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width,
                   levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
  }
  gl.width = data.width;
  gl.height = data.height;
  gl.opaque = true;
  for (size_t i = 3; i < data.pixels.size() && gl.opaque; i += 4) gl.opaque = data.pixels[i] == 255;
}

void GlRenderer::DestroyTexture(TextureHandle handle) {
  if (GlTexture* gl = textures_.Get(handle)) {
    glDeleteTextures(1, &gl->id);
    textures_.Remove(handle);
    painted_ahead_.Drop(handle);
    ++content_revision_;  // a frame that still names it draws white instead
  }
}

IntSize GlRenderer::TextureSize(TextureHandle handle) const {
  const GlTexture* gl = textures_.Get(handle);
  return gl ? IntSize{gl->width, gl->height} : IntSize{};
}

bool GlRenderer::UpdateMaterial(MaterialHandle handle, const MaterialDesc& desc) {
  MaterialDesc* m = materials_.Get(handle);
  if (m == nullptr) return false;
  *m = desc;
  return true;
}

std::optional<MaterialDesc> GlRenderer::GetMaterial(MaterialHandle handle) const {
  const MaterialDesc* m = materials_.Get(handle);
  if (m == nullptr) return std::nullopt;
  return *m;
}

bool GlRenderer::InFrame(const char* what) const {
  if (!in_frame_) log::Warning(std::string(what) + " outside BeginFrame/EndFrame ignored");
  return in_frame_;
}

void GlRenderer::BeginFrame(const Camera& camera, const DirectionalLight& light,
                            const Environment& environment) {
  if (in_frame_) log::Warning("BeginFrame without EndFrame: the previous frame is dropped");
  in_frame_ = true;
  pending_.Clear();
  pending_.camera = camera;
  pending_.camera.viewport_width = std::max(1, camera.viewport_width);
  pending_.camera.viewport_height = std::max(1, camera.viewport_height);
  pending_.light = light;
  pending_.environment = environment;
  const Rect frame{0.0f, 0.0f, static_cast<float>(pending_.camera.viewport_width),
                   static_cast<float>(pending_.camera.viewport_height)};
  pending_.batch.SetVisibleArea(frame);
  pending_.view_batch.SetVisibleArea(frame);
  labels_.BeginFrame();
}

void GlRenderer::DrawMesh(MeshHandle mesh, MaterialHandle material, const Mat4& world,
                          const DrawOptions& options) {
  if (!InFrame("DrawMesh")) return;
  const GlMesh* gl = meshes_.Get(mesh);
  const MaterialDesc* m = materials_.Get(material);
  if (gl == nullptr || m == nullptr || gl->index_count == 0) return;
  if (const GlMesh* simpler = StandIn(*gl);
      simpler != nullptr && SpherePixels(pending_.camera, world, gl->centre, gl->half_extent) <
                                gl->simpler_below_pixels) {
    mesh = gl->simpler;
    gl = simpler;
  }
  const Vec3& eye = pending_.camera.position;
  const float distance = m->transparent
                             ? glm::length(Vec3(world * Vec4(gl->centre, 1.0f)) - eye)
                             : FarthestCornerDistance(world, gl->centre, gl->half_extent, eye);
  MeshDraw draw{mesh, *m, world, options, distance};
  (m->transparent ? pending_.transparent : pending_.opaque).push_back(draw);
  ++pending_.stats.meshes;
  pending_.stats.triangles += gl->index_count / 3;
  // Counted here, not as the map is drawn: a frame that reuses the map or the view still has them.
  if (options.casts_shadow && !m->transparent && pending_.light.casts_shadows)
    ++pending_.stats.shadow_casters;
}

void GlRenderer::DrawLine(const LineDraw& line) {
  if (!InFrame("DrawLine")) return;
  std::vector<LineVertex>& vertices = pending_.line_vertices;
  const size_t before = vertices.size();
  BuildLineRibbon(line, pending_.camera.position, vertices);
  if (vertices.size() != before) ++pending_.stats.lines;
}

void GlRenderer::SetClipRect2D(const std::optional<Rect>& clip) {
  pending_.view_batch.SetClip(clip);
  pending_.batch.SetClip(clip);
}

void GlRenderer::DrawQuad2D(const Quad2D& quad) {
  if (!InFrame("DrawQuad2D")) return;
  (quad.with_view ? pending_.view_batch : pending_.batch).AddQuad(quad);
}

TextureHandle GlRenderer::CreateAlphaTexture(const AlphaData& base,
                                             const std::vector<AlphaData>& below) {
  GlTexture gl = NewTexture(true, TextureWrap::kClamp);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef GL_TEXTURE_SWIZZLE_RGBA
  constexpr bool kHasSwizzle = true;
#else
  constexpr bool kHasSwizzle = false;  // WebGL has no texture swizzle
#endif
  if (kHasSwizzle && !gles_ && !software_rasteriser_) {
#ifdef GL_TEXTURE_SWIZZLE_RGBA
    // One byte a texel, read as the alpha of white: the shaders see RGBA as they do for any
    // texture.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, base.width, base.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 base.values.data());
    for (size_t i = 0; i < below.size(); ++i)
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_R8, below[i].width, below[i].height,
                   0, GL_RED, GL_UNSIGNED_BYTE, below[i].values.data());
  } else {
    // Without a swizzle, or on a software rasteriser, each texel is spelt out as white with that
    // alpha.
    const auto upload = [](GLint level, const AlphaData& alpha) {
      std::vector<uint8_t> rgba(alpha.values.size() * 4, 255);
      for (size_t t = 0; t < alpha.values.size(); ++t) rgba[t * 4 + 3] = alpha.values[t];
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, alpha.width, alpha.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, rgba.data());
    };
    upload(0, base);
    for (size_t i = 0; i < below.size(); ++i) upload(static_cast<GLint>(i + 1), below[i]);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(below.size()));
  gl.width = base.width;
  gl.height = base.height;
  return textures_.Add(std::move(gl));
}

TextureHandle GlRenderer::AtlasFor(const Font& font) {
  auto it = font_atlases_.find(font.Id());
  if (it != font_atlases_.end() && textures_.Get(it->second)) return it->second;
  const TextureHandle handle = CreateAlphaTexture(font.Atlas(), font.AtlasLevelsBelow());
  // Always trilinear: small text reads better, and soft shadows blur by a fractional level bias.
  if (const GlTexture* gl = textures_.Get(handle)) {
    glBindTexture(GL_TEXTURE_2D, gl->id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }
  font_atlases_[font.Id()] = handle;
  return handle;
}

TextureHandle GlRenderer::DistanceAtlasFor(const Font& font) {
  auto it = font_distance_atlases_.find(font.Id());
  if (it != font_distance_atlases_.end() && textures_.Get(it->second)) return it->second;
  const TextureHandle handle =
      CreateAlphaTexture(font.DistanceAtlas(), font.DistanceAtlasLevelsBelow());
  font_distance_atlases_[font.Id()] = handle;
  return handle;
}

void GlRenderer::DrawText2D(const Font& font, std::string_view utf8, Vec2 origin, float size,
                            const Vec4& colour, const TextEffects& effects) {
  if (!InFrame("DrawText2D")) return;
  if (utf8.empty() || size <= 0.0f) return;
  const bool widened = effects.outline_width > 0.0f;
  const TextureHandle atlas = AtlasFor(font);
  const TextureHandle distance_atlas = widened ? DistanceAtlasFor(font) : TextureHandle{};
  ++pending_.stats.texts_2d;
  if (options_.cache_labels &&
      DrawAsLabel(font, atlas, distance_atlas, utf8, origin, size, colour, effects))
    return;
  pending_.batch.AddText(font, atlas, distance_atlas, utf8, origin, size, colour, effects);
}

bool GlRenderer::DrawAsLabel(const Font& font, TextureHandle atlas, TextureHandle distance_atlas,
                             std::string_view utf8, Vec2 origin, float size, const Vec4& colour,
                             const TextEffects& effects) {
  const Vec2 whole(std::floor(origin.x), std::floor(origin.y));
  const LabelKey key{font.Id(), std::string(utf8), size, colour, effects, origin - whole};
  const LabelCache::Found found = labels_.Look(key);
  const LabelCache::Place* place = found.place;
  if (place == nullptr) {
    if (!found.repeated) return false;
    // The cell is the whole pixels the glyph quads cover, drawn from the origin's fraction.
    label_measure_.Clear();
    label_measure_.AddText(font, atlas, distance_atlas, utf8, key.fraction, size, colour, effects);
    const std::vector<Vertex2D>& vertices = label_measure_.Vertices();
    if (vertices.empty()) return false;
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (const Vertex2D& v : vertices) {
      x0 = std::min(x0, v.x);
      y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x);
      y1 = std::max(y1, v.y);
    }
    const int left = static_cast<int>(std::floor(x0)), bottom = static_cast<int>(std::floor(y0));
    const int width = static_cast<int>(std::ceil(x1)) - left;
    const int height = static_cast<int>(std::ceil(y1)) - bottom;
    if (!EnsureLabelAtlas()) return false;
    place = labels_.Give(key, width, height, left, bottom);
    if (place == nullptr) return false;
    new_label_cells_.push_back(*place);
    new_labels_.AddText(
        font, atlas, distance_atlas, utf8,
        Vec2(static_cast<float>(place->x - left), static_cast<float>(place->y - bottom)) +
            key.fraction,
        size, colour, effects);
  }
  const float aw = static_cast<float>(kLabelAtlasSize.width),
              ah = static_cast<float>(kLabelAtlasSize.height);
  Quad2D quad;
  quad.rect = Rect{whole.x + static_cast<float>(place->offset_x),
                   whole.y + static_cast<float>(place->offset_y), static_cast<float>(place->width),
                   static_cast<float>(place->height)};
  quad.uv = UvRect{static_cast<float>(place->x) / aw, static_cast<float>(place->y) / ah,
                   static_cast<float>(place->x + place->width) / aw,
                   static_cast<float>(place->y + place->height) / ah};
  quad.texture = label_atlas_;
  pending_.batch.AddPremultipliedQuad(quad);
  return true;
}

bool GlRenderer::EnsureLabelAtlas() {
  if (textures_.Get(label_atlas_) != nullptr) return true;
  GlTexture gl = NewTexture(false, TextureWrap::kClamp);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kLabelAtlasSize.width, kLabelAtlasSize.height, 0,
               GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gl.width = kLabelAtlasSize.width;
  gl.height = kLabelAtlasSize.height;
  if (label_fbo_ == 0) glGenFramebuffers(1, &label_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, label_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.id, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::Error("the label atlas's framebuffer is incomplete: text is drawn as glyphs");
    glDeleteTextures(1, &gl.id);
    options_.cache_labels = false;
    return false;
  }
  label_atlas_ = textures_.Add(std::move(gl));
  return true;
}

void GlRenderer::DrawNewLabels(FrameStats& stats) {
  if (new_label_cells_.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, label_fbo_);
  glViewport(0, 0, kLabelAtlasSize.width, kLabelAtlasSize.height);
  // Each cell starts clear: the glyphs blend over nothing, which leaves premultiplied colours.
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  for (const LabelCache::Place& cell : new_label_cells_) {
    glScissor(cell.x, cell.y, cell.width, cell.height);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  Render2D(new_labels_, kLabelAtlasSize, kLabelAtlasSize, 0, stats);
  new_labels_.Clear();
  new_label_cells_.clear();
}

void GlRenderer::BindTexture(TextureHandle handle, GLenum unit) {
  GlTexture* gl = textures_.Get(handle);
  if (gl != nullptr && gl->pending) {
    // Not one the frame was known to draw (EndFrame makes those ahead): made here.
    const std::shared_ptr<const TextureData> pixels = gl->pending->Pixels();
    gl->pending.reset();
    painted_ahead_.Drop(handle);
    UploadLevels(*gl, *pixels, nullptr);
  }
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, gl ? gl->id : white_texture_);
}

void GlRenderer::RenderShadowMap(const FrameRecord& frame, const Mat4& light_view_proj,
                                 FrameStats& stats) {
  const int s = std::max(64, options_.shadow_map_size);
  shadow_drawn_.Begin(light_view_proj, content_revision_);
  for (const MeshDraw& d : frame.opaque) {
    const GlMesh* mesh = meshes_.Get(d.mesh);
    if (!d.options.casts_shadow || mesh == nullptr) continue;
    // A caster standing small in the map casts its stand-in's shadow, as it would on screen.
    const GlMesh* simpler = StandIn(*mesh);
    const bool small =
        simpler != nullptr &&
        SphereTexels(light_view_proj * d.world, mesh->half_extent, s) < mesh->simpler_below_pixels;
    shadow_drawn_.Add(small ? mesh->simpler : d.mesh, d.world);
  }
  if (!shadow_drawn_.Changed()) return;
  glViewport(0, 0, s, s);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  GlProgram& shadow_program = ProgramFor(Program::kShadow);
  glUseProgram(shadow_program.id());
  const GLint mvp = shadow_program.Uniform("u_light_mvp");
  // Casters are drawn inside the map's outer ring of texels, which stays as cleared: a point off
  // the map's sides reads only that ring (the map clamps to its edge), so it is lit with no test.
  const auto draw = [&](const std::vector<ShadowCasters::Caster>& casters) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, s - 2, s - 2);
    for (const ShadowCasters::Caster& caster : casters) {
      const GlMesh* mesh = meshes_.Get(caster.mesh);
      if (mesh == nullptr) continue;  // listed above only when it resolved
      const Mat4 m = light_view_proj * caster.world;
      glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
      glBindVertexArray(mesh->vao);
      glDrawElements(GL_TRIANGLES, mesh->index_count, GL_UNSIGNED_INT, nullptr);
      ++stats.draw_calls;
    }
    glDisable(GL_SCISSOR_TEST);
  };
  // The resting layer, drawn when its casters changed and copied as the map's start; then the
  // casters that moved.
  if (!shadow_drawn_.Resting().empty()) {
    if (shadow_drawn_.RestingLayerChanged()) {
      glBindFramebuffer(GL_FRAMEBUFFER, resting_shadow_fbo_);
      glClear(GL_DEPTH_BUFFER_BIT);
      draw(shadow_drawn_.Resting());
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resting_shadow_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_fbo_);
    glBlitFramebuffer(0, 0, s, s, 0, 0, s, s, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  draw(shadow_drawn_.Moving());
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::SetFrameUniforms(GlProgram& p, const FrameRecord& frame, const Mat4& view_proj,
                                  const Mat4& shadow_matrix, bool shadows) {
  glUniformMatrix4fv(p.Uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
  glUniformMatrix4fv(p.Uniform("u_shadow_matrix"), 1, GL_FALSE, glm::value_ptr(shadow_matrix));
  const Vec3 to_light = -NormalizeOrZero(frame.light.direction);
  glUniform3fv(p.Uniform("u_to_light"), 1, glm::value_ptr(to_light));
  const Vec3 light = ToLinear(frame.light.colour) * frame.light.intensity;
  glUniform3fv(p.Uniform("u_light_linear"), 1, glm::value_ptr(light));
  const Vec3 ambient = ToLinear(frame.environment.ambient);
  glUniform3fv(p.Uniform("u_ambient_linear"), 1, glm::value_ptr(ambient));
  const Vec3 top = ToLinear(frame.environment.sky_top);
  const Vec3 horizon = ToLinear(frame.environment.sky_horizon);
  const Vec3 rise = top - horizon;
  glUniform3fv(p.Uniform("u_sky_horizon_linear"), 1, glm::value_ptr(horizon));
  glUniform3fv(p.Uniform("u_sky_rise_linear"), 1, glm::value_ptr(rise));
  glUniform3fv(p.Uniform("u_camera_position"), 1, glm::value_ptr(frame.camera.position));
  glUniform1f(p.Uniform("u_shadow_strength"),
              shadows ? Clamp(frame.light.shadow_strength, 0.0f, 1.0f) : 0.0f);
}

void GlRenderer::RenderMeshes(const FrameRecord& frame, const std::vector<MeshDraw>& draws,
                              const Mat4& view_proj, const Mat4& shadow_matrix, bool shadows,
                              FrameStats& stats) {
  if (draws.empty()) return;
  using gl_shaders::MeshVariant;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  bool prepared[static_cast<int>(Program::kCount)] = {};
  int current = -1;
  bool culling = true;
  glEnable(GL_CULL_FACE);
  for (const MeshDraw& d : draws) {
    const GlMesh* mesh = meshes_.Get(d.mesh);
    if (mesh == nullptr) continue;  // destroyed since it was recorded
    const MaterialDesc& m = d.material;
    const bool matte = m.specular <= 0.0f;
    // A matte mesh the map cannot reach is drawn unshadowed (the tap would read lit at every
    // pixel), which lets a box of one colour fill each face with one colour. Not a glossy one: the
    // ball and the pins move on and off the map, and the rasteriser builds its code for each
    // program the first time it draws with it, which mid-throw would hold a frame up.
    const bool shadowed =
        shadows && d.options.receives_shadow &&
        (!matte || ReachesShadowMap(shadow_matrix * d.world, mesh->centre, mesh->half_extent));
    const MeshVariant variant = m.unlit ? MeshVariant::kUnlit
                                : matte
                                    ? (shadowed ? MeshVariant::kMatteShadowed : MeshVariant::kMatte)
                                    : (shadowed ? MeshVariant::kShadowed : MeshVariant::kLit);
    const bool textured = textures_.Get(m.texture) != nullptr;
    const bool one_colour = mesh->one_colour.has_value();
    const bool lit = variant != MeshVariant::kUnlit;
    const bool flat_normal = lit && mesh->flat_normals;
    const Program which =
        MeshProgram(variant, textured, one_colour, flat_normal, lit && m.double_sided);
    GlProgram& p = ProgramFor(which);
    if (current != static_cast<int>(which)) {
      current = static_cast<int>(which);
      glUseProgram(p.id());
      if (!prepared[current]) {
        SetFrameUniforms(p, frame, view_proj, shadow_matrix, shadows);
        prepared[current] = true;
      }
    }
    if (m.double_sided == culling) {
      culling = !m.double_sided;
      culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
    glUniformMatrix4fv(p.Uniform("u_world"), 1, GL_FALSE, glm::value_ptr(d.world));
    const Vec4 colour = one_colour ? m.base_colour * *mesh->one_colour : m.base_colour;
    glUniform4fv(p.Uniform("u_base_colour"), 1, glm::value_ptr(colour));
    if (variant != MeshVariant::kUnlit) {
      const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(d.world));
      glUniformMatrix3fv(p.Uniform("u_normal_matrix"), 1, GL_FALSE, glm::value_ptr(normal_matrix));
      // Blinn-Phong, its peak scaled by (shininess + 8) / 25 so that a tighter highlight is
      // brighter, and a Schlick sheen of the sky, as strong as the material is glossy.
      const float roughness = Clamp(m.roughness, 0.0f, 1.0f);
      const float specular = std::max(0.0f, m.specular);
      const float shininess = 4.0f + (1.0f - roughness) * (1.0f - roughness) * 250.0f;
      const float gloss = specular * (1.0f - roughness);
      glUniform1f(p.Uniform("u_shininess"), shininess);
      glUniform1f(p.Uniform("u_highlight_scale"), specular * (shininess + 8.0f) * 0.04f);
      glUniform1f(p.Uniform("u_gloss"), gloss);
      const Vec3 emissive = ToLinear(m.emissive);
      glUniform3fv(p.Uniform("u_emissive_linear"), 1, glm::value_ptr(emissive));
    }
    if (textured) BindTexture(m.texture, GL_TEXTURE0);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->index_count, GL_UNSIGNED_INT, nullptr);
    ++stats.draw_calls;
  }
  glEnable(GL_CULL_FACE);
}

void GlRenderer::RenderSky(const FrameRecord& frame, const Mat4& view_proj, IntSize size,
                           FrameStats& stats) {
  size_t hidden = 0;
  for (const MeshDraw& d : frame.opaque) {
    const GlMesh* mesh = meshes_.Get(d.mesh);
    if (mesh == nullptr || !mesh->closed_box) continue;
    ScreenOutline outline = BoxOutline(view_proj * d.world, mesh->centre, mesh->half_extent, size);
    if (outline.empty()) continue;
    if (hidden == sky_hidden_.size()) sky_hidden_.emplace_back();
    sky_hidden_[hidden++] = std::move(outline);
  }
  BuildSkyTriangles(SkyGradientFor(view_proj, frame.camera.position, frame.environment), size,
                    std::span<const ScreenOutline>(sky_hidden_.data(), hidden), sky_vertices_);
  glUseProgram(ProgramFor(Program::kSky).id());
  glBindVertexArray(sky_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, sky_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sky_vertices_.size() * sizeof(SkyVertex)),
               sky_vertices_.data(), GL_STREAM_DRAW);
  // Drawn first with no depth test: a software rasteriser then fills whole tiles on its fast path,
  // which is cheaper than depth-testing the sky behind the meshes.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sky_vertices_.size()));
  ++stats.draw_calls;
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::RenderLines(const FrameRecord& frame, const Mat4& view_proj, FrameStats& stats) {
  if (frame.line_vertices.empty()) return;
  GlProgram& line_program = ProgramFor(Program::kLine);
  glUseProgram(line_program.id());
  glUniformMatrix4fv(line_program.Uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
  glBindVertexArray(line_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(frame.line_vertices.size() * sizeof(LineVertex)),
               frame.line_vertices.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.line_vertices.size()));
  glDepthMask(GL_TRUE);
  ++stats.draw_calls;
}

void GlRenderer::Render2D(const QuadBatch& batch, IntSize screen_size, IntSize target,
                          size_t first_quad, FrameStats& stats) {
  const size_t quads = batch.QuadCount();
  if (quads <= first_quad) return;
  merger_.Merge(batch, merged_, first_quad);
  // The quads' pixels are the screen's; into a smaller target they land where they would on the
  // screen, scaled, and the samplers chosen for a pixel a texel no longer apply.
  const float screen[2] = {static_cast<float>(screen_size.width),
                           static_cast<float>(screen_size.height)};
  const bool screen_pixels = target == screen_size;
  const float clip_x = static_cast<float>(target.width) / screen[0],
              clip_y = static_cast<float>(target.height) / screen[1];
  glBindVertexArray(ui_vao_);

  // This frame's buffer of the ring: storage is kept and grown, never reallocated per frame.
  const int slot = ui_next_vbo_;
  ui_next_vbo_ = (ui_next_vbo_ + 1) % kUiBufferRing;
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbos_[slot]);
  const size_t bytes = merged_.vertices.size() * sizeof(Vertex2D);
  if (bytes > ui_vbo_bytes_[slot]) {
    ui_vbo_bytes_[slot] = std::max(bytes, ui_vbo_bytes_[slot] * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_vbo_bytes_[slot]), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), merged_.vertices.data());
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, r)));
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, dilate)));

  if (quads > ui_index_quads_) {
    // The shared index pattern, grown to the largest batch seen (two triangles a quad).
    ui_index_quads_ = std::max<size_t>(quads, ui_index_quads_ * 2);
    std::vector<uint32_t> indices(ui_index_quads_ * 6);
    for (size_t q = 0; q < ui_index_quads_; ++q) {
      const uint32_t b = static_cast<uint32_t>(q * 4);
      const uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(six, six + 6, &indices[q * 6]);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  const Batch2DRun* bound = nullptr;
  GLuint program_in_use = 0;
  GLuint sampler_in_use = 0;
  glBindSampler(0, 0);
  // 0: off, 1: straight alpha, 2: premultiplied alpha.
  int blending = -1;
  for (const Batch2DRun& run : merged_.runs) {
    if (run.quad_count == 0) continue;
    // Plain quads with no texture read none; quads that hide what is under them do not blend.
    const bool flat = run.shader == Shader2D::kPlain && run.texture.IsNone();
    const bool opaque = run.shader == Shader2D::kPlain && IsOpaque(run, merged_.vertices);
    const int blend = opaque ? 0 : run.shader == Shader2D::kPremultiplied ? 2 : 1;
    if (blending != blend) {
      if (blend == 0) {
        glDisable(GL_BLEND);
      } else {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(blend == 2 ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                            GL_ONE_MINUS_SRC_ALPHA);
      }
      blending = blend;
    }
    if (!flat && (bound == nullptr || !(run.texture == bound->texture)))
      BindTexture(run.texture, GL_TEXTURE0);
    const bool untinted = !flat && opaque && IsUntinted(run, merged_.vertices);
    GlProgram& program = ProgramFor(flat       ? Program::kUiFlat
                                    : untinted ? Program::kUiPicture
                                               : UiProgram(run.shader));
    if (program.id() != program_in_use) {
      glUseProgram(program.id());
      glUniform2fv(program.Uniform("u_screen_size"), 1, screen);
      program_in_use = program.id();
    }
    const GLuint sampler = flat                                                  ? 0
                           : screen_pixels && IsExactSize(run, merged_.vertices) ? exact_sampler_
                           : screen_pixels && IsMagnified(run, merged_.vertices)
                               ? magnified_sampler_
                           : run.shader == Shader2D::kWidened ? widened_sampler_
                                                              : 0;
    if (sampler != sampler_in_use) {
      glBindSampler(0, sampler);
      sampler_in_use = sampler;
    }
    if (run.clip) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(run.clip->x * clip_x), static_cast<GLint>(run.clip->y * clip_y),
                static_cast<GLsizei>(std::max(0.0f, run.clip->width * clip_x)),
                static_cast<GLsizei>(std::max(0.0f, run.clip->height * clip_y)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    bound = &run;
    // The vertex range lets the driver shade only this run's vertices, not the whole buffer.
    glDrawRangeElements(GL_TRIANGLES, run.first_quad * 4, (run.first_quad + run.quad_count) * 4 - 1,
                        static_cast<GLsizei>(run.quad_count * 6), GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(static_cast<size_t>(run.first_quad) * 6 * 4));
    ++stats.draw_calls;
  }
  glBindSampler(0, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

bool GlRenderer::IsOpaque(const Batch2DRun& run, const std::vector<Vertex2D>& vertices) const {
  if (run.shader != Shader2D::kPlain) return false;
  if (!run.texture.IsNone()) {
    const GlTexture* gl = textures_.Get(run.texture);
    if (gl == nullptr || !gl->opaque) return false;
  }
  const size_t end = static_cast<size_t>(run.first_quad + run.quad_count) * 4;
  for (size_t v = static_cast<size_t>(run.first_quad) * 4; v < end; ++v)
    if (vertices[v].a != 255) return false;
  return true;
}

bool GlRenderer::IsUntinted(const Batch2DRun& run, const std::vector<Vertex2D>& vertices) {
  const size_t end = static_cast<size_t>(run.first_quad + run.quad_count) * 4;
  for (size_t i = static_cast<size_t>(run.first_quad) * 4; i < end; ++i) {
    const Vertex2D& v = vertices[i];
    if ((v.r & v.g & v.b & v.a) != 255) return false;
  }
  return true;
}

bool GlRenderer::SquareWithScreen(const Vertex2D* v) {
  return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x &&
         v[0].u == v[3].u && v[1].u == v[2].u && v[0].v == v[1].v && v[2].v == v[3].v;
}

bool GlRenderer::IsMagnified(const Batch2DRun& run, const std::vector<Vertex2D>& vertices) const {
  if (run.shader == Shader2D::kBlurred) return false;  // blurs by biasing the level of detail
  const GlTexture* gl = textures_.Get(run.texture);
  if (gl == nullptr || gl->pending || !gl->mipmaps || gl->repeats) return false;
  const float tw = static_cast<float>(gl->width), th = static_cast<float>(gl->height);
  for (uint32_t q = run.first_quad; q < run.first_quad + run.quad_count; ++q) {
    const Vertex2D* v = &vertices[static_cast<size_t>(q) * 4];  // BL, BR, TR, TL
    if (!SquareWithScreen(v)) return false;
    const float texels_x = std::abs(v[1].u - v[0].u) * tw,
                texels_y = std::abs(v[2].v - v[1].v) * th;
    // A texel at least a pixel wide and tall everywhere: the level of detail is 0 or less.
    if (std::abs(v[1].x - v[0].x) < texels_x || std::abs(v[2].y - v[1].y) < texels_y) return false;
  }
  return true;
}

bool GlRenderer::IsExactSize(const Batch2DRun& run, const std::vector<Vertex2D>& vertices) const {
  if (run.shader != Shader2D::kPlain && run.shader != Shader2D::kPremultiplied) return false;
  const GlTexture* gl = textures_.Get(run.texture);
  if (gl == nullptr || gl->pending || gl->mipmaps) return false;
  const float tw = static_cast<float>(gl->width), th = static_cast<float>(gl->height);
  const auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
  for (uint32_t q = run.first_quad; q < run.first_quad + run.quad_count; ++q) {
    const Vertex2D* v = &vertices[static_cast<size_t>(q) * 4];  // BL, BR, TR, TL
    if (!SquareWithScreen(v) || !whole(v[0].x) || !whole(v[0].y)) return false;
    const float texels_x = (v[1].u - v[0].u) * tw, texels_y = (v[2].v - v[1].v) * th;
    if (std::abs(texels_x - (v[1].x - v[0].x)) > 1e-2f ||
        std::abs(texels_y - (v[2].y - v[1].y)) > 1e-2f)
      return false;
    if (!whole(v[0].u * tw) || !whole(v[0].v * th)) return false;
  }
  return true;
}

template <typename Take>
void GlRenderer::ForEachOpaqueRect(const FrameRecord& frame, Take take) const {
  const std::vector<Vertex2D>& vertices = frame.batch.Vertices();
  const std::vector<Batch2DRun>& runs = frame.batch.Runs();
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (run->clip || run->shader != Shader2D::kPlain) continue;
    for (uint32_t q = run->first_quad + run->quad_count; q-- > run->first_quad;) {
      const Vertex2D* v = &vertices[static_cast<size_t>(q) * 4];  // BL, BR, TR, TL
      const bool axis_aligned =
          v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x;
      if (!axis_aligned) continue;
      Batch2DRun one = *run;
      one.first_quad = q;
      one.quad_count = 1;
      if (!IsOpaque(one, vertices)) continue;
      if (take(q, std::min(v[0].x, v[1].x), std::min(v[0].y, v[2].y), std::max(v[0].x, v[1].x),
               std::max(v[0].y, v[2].y)))
        return;
    }
  }
}

std::optional<size_t> GlRenderer::CoveringQuad(const FrameRecord& frame) const {
  const float w = static_cast<float>(frame.camera.viewport_width);
  const float h = static_cast<float>(frame.camera.viewport_height);
  std::optional<size_t> cover;
  ForEachOpaqueRect(frame, [&](uint32_t q, float x0, float y0, float x1, float y1) {
    if (x0 > 0.0f || y0 > 0.0f || x1 < w || y1 < h) return false;
    cover = q;
    return true;
  });
  return cover;
}

ViewRows GlRenderer::EdgeCover(const FrameRecord& frame) const {
  const float w = static_cast<float>(frame.camera.viewport_width);
  const float h = static_cast<float>(frame.camera.viewport_height);
  float bottom = 0.0f, top = 0.0f;
  ForEachOpaqueRect(frame, [&](uint32_t, float x0, float y0, float x1, float y1) {
    if (x0 <= 0.0f && x1 >= w) {
      if (y0 <= 0.0f) bottom = std::max(bottom, y1);
      if (y1 >= h) top = std::max(top, h - y0);
    }
    return false;
  });
  return {static_cast<int>(std::floor(std::min(bottom, h))),
          static_cast<int>(std::floor(std::min(top, h)))};
}

void GlRenderer::RenderView(const FrameRecord& frame, const Mat4& view_proj, GLuint target,
                            IntSize size, ViewRows hidden, FrameStats& stats) {
  const bool shadows = frame.light.casts_shadows && !frame.opaque.empty();
  Mat4 shadow_matrix(1.0f);
  if (shadows) {
    const Mat4 light_view_proj = ShadowViewProjection(frame.light);
    RenderShadowMap(frame, light_view_proj, stats);
    // Clip space [-1, 1] to shadow map coordinates [0, 1].
    const Mat4 bias(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f,
                    0.5f, 0.5f, 1.0f);
    shadow_matrix = bias * light_view_proj;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size.width, size.height);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel; cleared whole (a clipped clear is a
                                 // draw on a software rasteriser)
  const bool rows_hidden = hidden.bottom > 0 || hidden.top > 0;
  if (rows_hidden) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, hidden.bottom, size.width, std::max(0, size.height - hidden.bottom - hidden.top));
  }

  RenderSky(frame, view_proj, size, stats);
  RenderMeshes(frame, frame.opaque, view_proj, shadow_matrix, shadows, stats);
  if (!frame.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    RenderMeshes(frame, frame.transparent, view_proj, shadow_matrix, shadows, stats);
    glDepthMask(GL_TRUE);
  }
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  RenderLines(frame, view_proj, stats);
  glDisable(GL_BLEND);
  if (rows_hidden) glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::RenderFrame(const FrameRecord& frame, GLuint fbo, FrameStats& stats) {
  const int w = frame.camera.viewport_width, h = frame.camera.viewport_height;
  const IntSize screen{w, h};
  const Mat4 view_proj = ViewProjection(frame.camera);
  stats.quads_2d = static_cast<int>(frame.view_batch.QuadCount() + frame.batch.QuadCount());
  // A quad that covers the whole frame opaquely hides the 3D view (with the quads drawn with it)
  // and every quad before it: none of them is drawn.
  if (const std::optional<size_t> cover = CoveringQuad(frame)) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    Render2D(frame.batch, screen, screen, *cover, stats);
    glBindVertexArray(0);
    return;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // The view's mirror turns the meshes' counter-clockwise fronts clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  // A scaled view draws the 3D passes into a smaller target, stretched over `fbo` before the 2D.
  const IntSize view = ViewSize(frame);
  const int view_samples = std::max(0, options_.msaa_samples);
  bool scaled = ScalesView(frame);
  if (scaled && !view_target_.Ensure(view.width, view.height, view_samples, true, true))
    scaled = false;
  if (scaled && view_samples > 0 &&
      !view_resolve_target_.Ensure(view.width, view.height, 0, false, true))
    scaled = false;

  // The view's rows under opaque bars across the frame are not drawn; a scaled view keeps a row of
  // its own more, which the stretch's linear tap reads into the rows beside the bar.
  ViewRows hidden = EdgeCover(frame);
  if (scaled) {
    const float rows = static_cast<float>(view.height) / static_cast<float>(h);
    hidden = {
        std::max(0, static_cast<int>(std::floor(static_cast<float>(hidden.bottom) * rows)) - 1),
        std::max(0, static_cast<int>(std::floor(static_cast<float>(hidden.top) * rows)) - 1)};
  }
  // A scaled view whose target already shows this frame's 3D inputs is only stretched again.
  const uint64_t targets = view_target_.generation + view_resolve_target_.generation;
  if (!scaled || !view_drawn_.Shows(frame, hidden, content_revision_, targets)) {
    const IntSize target = scaled ? view : screen;
    RenderView(frame, view_proj, scaled ? view_target_.fbo : fbo, target, hidden, stats);
    Render2D(frame.view_batch, screen, target, 0, stats);
    if (scaled && view_samples > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, view_target_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, view_resolve_target_.fbo);
      glBlitFramebuffer(0, 0, view.width, view.height, 0, 0, view.width, view.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (scaled) view_drawn_.Take(frame, hidden, content_revision_, targets);
  }
  if (scaled) {
    const GLuint source =
        view_samples > 0 ? view_resolve_target_.colour_texture : view_target_.colour_texture;
    // Stretched with one linear tap a pixel: a quad exactly over the screen (two triangles: no
    // clipping, unlike one oversized triangle), cheaper on a software rasteriser than a blit.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(ProgramFor(Program::kStretch).id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindSampler(0, 0);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats.draw_calls;
    glEnable(GL_DEPTH_TEST);
  }
  Render2D(frame.batch, screen, screen, 0, stats);
  glBindVertexArray(0);
}

IntSize GlRenderer::ViewSize(const FrameRecord& frame) const {
  const int w = frame.camera.viewport_width, h = frame.camera.viewport_height;
  const float s = options_.render_scale;
  if (s >= 1.0f) return {w, h};
  return {std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * s))),
          std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * s)))};
}

bool GlRenderer::ScalesView(const FrameRecord& frame) const {
  // A view of nothing but sky is drawn at the frame's own size: its pixels cost no more than the
  // stretch would.
  if (SkyOnly(frame)) return false;
  // At full scale the view is drawn straight into a window with a depth buffer. A window without
  // one (made for a scale below 1, from which a moving scale may climb to 1) gets the view drawn
  // into its own target at full size and copied over, as below 1: the same kinds of target, so
  // reaching 1 makes the driver build no program anew (it builds one for every pair of target
  // formats a program draws into: 80-320 ms of a frame), and an unchanged view is only copied.
  return !(ViewSize(frame) == IntSize{frame.camera.viewport_width, frame.camera.viewport_height}) ||
         (!window_has_depth_ && options_.msaa_samples <= 0);
}

bool GlRenderer::SkyOnly(const FrameRecord& frame) {
  return frame.opaque.empty() && frame.transparent.empty() && frame.line_vertices.empty();
}

int GlRenderer::FrameSamples(const FrameRecord& frame) const {
  return ScalesView(frame) ? 0 : std::max(0, options_.msaa_samples);
}

bool GlRenderer::DrawsStraightToWindow() const {
  const IntSize frame = FrameSize();
  const bool same_size = output_.width <= 0 || output_.height <= 0 || output_ == frame;
  // A scaled view keeps its depth in its own target, and one of sky alone or hidden draws nothing
  // that tests depth, so then the window needs none.
  const bool depth_ok =
      window_has_depth_ || ScalesView(frame_) || SkyOnly(frame_) || CoveringQuad(frame_);
  return FrameSamples(frame_) == 0 && depth_ok && same_size;
}

void GlRenderer::EndFrame() {
  if (!InFrame("EndFrame")) return;
  in_frame_ = false;
  std::swap(pending_, frame_);
  std::sort(frame_.opaque.begin(), frame_.opaque.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
  std::sort(frame_.transparent.begin(), frame_.transparent.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
  // Left to the system, the rasteriser's threads are often woken onto one core together and run
  // there in turn while the other idles (thread_placement.h): after they have drawn a frame (and
  // so named themselves) each is held to a processor of its own. Measured on two cores, it takes
  // the lane's slowest frames from 21 to 16 ms, and the median at full scale from 15 to 12.
  if (rasteriser_threads_to_place_ && has_frame_) {
    rasteriser_threads_to_place_ = false;
    if (const int placed = SpreadWorkerThreads("llvmpipe-"); placed > 0)
      log::Info("renderer: the rasteriser's " + std::to_string(placed) +
                " threads are held one to a processor");
  }
  has_frame_ = true;
  UploadPaintedAhead();
  MakePendingTextures(frame_);
  FrameStats stats = frame_.stats;
  DrawNewLabels(stats);

  const int w = frame_.camera.viewport_width, h = frame_.camera.viewport_height;
  if (DrawsStraightToWindow()) {
    RenderFrame(frame_, 0, stats);
  } else {
    // Multisampled or scaled output: draw into our own framebuffer, resolve, copy to the window.
    const GLuint final_fbo = RenderFrameOffscreen(stats);
    if (final_fbo == 0) return;
    const IntSize out = output_.width > 0 && output_.height > 0 ? output_ : IntSize{w, h};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, out.width, out.height, GL_COLOR_BUFFER_BIT,
                      out == IntSize{w, h} ? GL_NEAREST : GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  last_stats_ = stats;
}

GLuint GlRenderer::RenderFrameOffscreen(FrameStats& stats) {
  const int w = frame_.camera.viewport_width, h = frame_.camera.viewport_height;
  const int samples = FrameSamples(frame_);
  if (!scene_target_.Ensure(w, h, samples, !ScalesView(frame_))) return 0;
  if (samples > 0 && !resolve_target_.Ensure(w, h, 0, false)) return 0;
  RenderFrame(frame_, scene_target_.fbo, stats);
  if (samples == 0) return scene_target_.fbo;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_target_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_target_.fbo);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return resolve_target_.fbo;
}

TextureData GlRenderer::ReadPixels() {
  if (!has_frame_) return {};
  // The window's back buffer is undefined once presented, so the last frame is drawn again into a
  // framebuffer of our own and read from there: a screenshot costs one extra frame.
  const int w = frame_.camera.viewport_width, h = frame_.camera.viewport_height;
  FrameStats ignored;
  const GLuint read_fbo = RenderFrameOffscreen(ignored);
  if (read_fbo == 0) return {};
  TextureData image(w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read_fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

}  // namespace

bool WindowWantsDepth(const GlRendererOptions& options) {
  return !std::isfinite(options.render_scale) || ClampRenderScale(options.render_scale) >= 1.0f;
}

std::unique_ptr<Renderer> CreateGlRenderer(const GlRendererOptions& options, std::string* error) {
  auto renderer = std::make_unique<GlRenderer>(options);
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

void SetGlOutputSize(Renderer& renderer, int width, int height) {
  if (auto* gl = dynamic_cast<GlRenderer*>(&renderer)) gl->SetOutputSize(width, height);
}

void SetGlRenderScale(Renderer& renderer, float scale) {
  if (auto* gl = dynamic_cast<GlRenderer*>(&renderer)) gl->SetRenderScale(scale);
}

float GlRenderScale(const Renderer& renderer) {
  if (const auto* gl = dynamic_cast<const GlRenderer*>(&renderer)) return gl->RenderScale();
  return 1.0f;
}

void FinishGlFrame(Renderer& renderer) {
  if (dynamic_cast<GlRenderer*>(&renderer) != nullptr) glFinish();
}

std::string GlDescription(const Renderer& renderer) {
  if (const auto* gl = dynamic_cast<const GlRenderer*>(&renderer)) return gl->Description();
  return {};
}

}  // namespace lb::render
