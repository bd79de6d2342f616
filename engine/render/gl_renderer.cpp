#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/handle_pool.h"
#include "engine/render/line_ribbon.h"
#include "engine/render/quad_batch.h"
#include "engine/render/resource_checks.h"
#include "engine/render/shadow_frustum.h"

namespace lb::render {
namespace {

constexpr int kMeshFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

Vec3 ToLinear(const Vec3& c) {
  return glm::pow(glm::max(c, Vec3(0.0f)), Vec3(2.2f));
}

struct GlMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei index_count = 0;
  Vec3 centre{0.0f};
};

struct GlTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  bool mipmaps = false;
};

struct MeshDraw {
  const GlMesh* mesh;
  MaterialDesc material;
  Mat4 world;
  DrawOptions options;
  float distance;
};

// A colour render target with depth, optionally multisampled.
struct RenderTarget {
  GLuint fbo = 0;
  GLuint colour = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
  int samples = 0;

  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    *this = {};
  }

  bool Ensure(int w, int h, int s, bool with_depth) {
    if (fbo && w == width && h == height && s == samples) return true;
    Release();
    width = w;
    height = h;
    samples = s;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    if (s > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (with_depth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      if (s > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
      else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok)
      log::Error("render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    return ok;
  }
};

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(const GlRendererOptions& options) : options_(options) {}
  ~GlRenderer() override;

  bool Init(std::string* error);

  std::string_view Name() const override { return "gl"; }
  std::string Description() const { return description_; }
  void SetOutputSize(int width, int height) { output_ = {width, height}; }

  MeshHandle CreateMesh(const MeshData& mesh) override;
  bool UpdateMesh(MeshHandle mesh, const MeshData& data) override;
  void DestroyMesh(MeshHandle mesh) override;
  TextureHandle CreateTexture(const TextureData& texture, bool mipmaps,
                              TextureWrap wrap = TextureWrap::kRepeat) override;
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

  IntSize FrameSize() const override { return {camera_.viewport_width, camera_.viewport_height}; }
  FrameStats LastFrameStats() const override { return last_stats_; }
  TextureData ReadPixels() override;

 private:
  bool InFrame(const char* what) const;
  void FillMeshBuffers(GlMesh& gl, const MeshData& mesh);
  TextureHandle AtlasFor(const Font& font);
  void RenderShadowMap(const Mat4& light_view_proj);
  void RenderMeshes(const std::vector<MeshDraw>& draws, const Mat4& view_proj,
                    const Mat4& shadow_matrix, bool shadows);
  void RenderSky(const Mat4& view_proj);
  void RenderLines(const Mat4& view_proj);
  void Render2D();
  void BindTexture(TextureHandle handle, GLenum unit);

  GlRendererOptions options_;
  bool gles_ = false;
  std::string description_;
  GlProgram mesh_program_, shadow_program_, sky_program_, line_program_, ui_program_;
  GLuint empty_vao_ = 0;
  GLuint white_texture_ = 0;
  GLuint shadow_fbo_ = 0, shadow_texture_ = 0;
  GLuint line_vao_ = 0, line_vbo_ = 0;
  GLuint ui_vao_ = 0, ui_vbo_ = 0, ui_ibo_ = 0;
  size_t ui_index_quads_ = 0;
  RenderTarget scene_target_, resolve_target_;

  HandlePool<MeshHandle, GlMesh> meshes_;
  HandlePool<TextureHandle, GlTexture> textures_;
  HandlePool<MaterialHandle, MaterialDesc> materials_;
  std::unordered_map<uint32_t, TextureHandle> font_atlases_;

  bool in_frame_ = false;
  bool has_frame_ = false;
  Camera camera_{};
  DirectionalLight light_{};
  Environment environment_{};
  std::vector<MeshDraw> opaque_, transparent_;
  std::vector<LineVertex> line_vertices_;
  QuadBatch batch_;
  IntSize output_{};
  FrameStats stats_{}, last_stats_{};
};

GlRenderer::~GlRenderer() {
  meshes_.ForEach([](GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  });
  textures_.ForEach([](GlTexture& t) { glDeleteTextures(1, &t.id); });
  glDeleteTextures(1, &white_texture_);
  glDeleteTextures(1, &shadow_texture_);
  glDeleteFramebuffers(1, &shadow_fbo_);
  glDeleteVertexArrays(1, &empty_vao_);
  glDeleteVertexArrays(1, &line_vao_);
  glDeleteBuffers(1, &line_vbo_);
  glDeleteVertexArrays(1, &ui_vao_);
  glDeleteBuffers(1, &ui_vbo_);
  glDeleteBuffers(1, &ui_ibo_);
  scene_target_.Release();
  resolve_target_.Release();
}

bool GlRenderer::Init(std::string* error) {
  gles_ = !epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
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
  description_ = str(GL_VERSION) + ", " + str(GL_RENDERER);

  if (!mesh_program_.Build("mesh", gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, gles_,
                           error) ||
      !shadow_program_.Build("shadow", gl_shaders::kShadowVertex, gl_shaders::kShadowFragment,
                             gles_, error) ||
      !sky_program_.Build("sky", gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, gles_, error) ||
      !line_program_.Build("line", gl_shaders::kLineVertex, gl_shaders::kLineFragment, gles_,
                           error) ||
      !ui_program_.Build("ui", gl_shaders::kUiVertex, gl_shaders::kUiFragment, gles_, error))
    return false;

  glUseProgram(mesh_program_.id());
  glUniform1i(mesh_program_.Uniform("u_texture"), 0);
  glUniform1i(mesh_program_.Uniform("u_shadow_map"), 1);
  glUseProgram(ui_program_.id());
  glUniform1i(ui_program_.Uniform("u_texture"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &empty_vao_);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_texture_);
  glBindTexture(GL_TEXTURE_2D, white_texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  const int s = std::max(64, options_.shadow_map_size);
  glGenTextures(1, &shadow_texture_);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow map framebuffer is incomplete";
    return false;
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

  glGenVertexArrays(1, &ui_vao_);
  glGenBuffers(1, &ui_vbo_);
  glGenBuffers(1, &ui_ibo_);
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ui_ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, dilate)));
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
  for (size_t i = 0; i < n; ++i) {
    float* v = &vertices[i * kMeshFloatsPerVertex];
    const Vec3& p = mesh.positions[i];
    const Vec3 nrm = mesh.normals.empty() ? kUp : mesh.normals[i];
    const Vec2 uv = mesh.uvs.empty() ? Vec2(0.0f) : mesh.uvs[i];
    const Vec4 c = mesh.colours.empty() ? Vec4(1.0f) : mesh.colours[i];
    const float values[kMeshFloatsPerVertex] = {p.x,  p.y,  p.z, nrm.x, nrm.y, nrm.z,
                                                uv.x, uv.y, c.r, c.g,   c.b,   c.a};
    std::copy(values, values + kMeshFloatsPerVertex, v);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  gl.centre = n ? (lo + hi) * 0.5f : Vec3(0.0f);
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
  return true;
}

void GlRenderer::DestroyMesh(MeshHandle handle) {
  if (GlMesh* gl = meshes_.Get(handle)) {
    glDeleteVertexArrays(1, &gl->vao);
    glDeleteBuffers(1, &gl->vbo);
    glDeleteBuffers(1, &gl->ibo);
    meshes_.Remove(handle);
  }
}

TextureHandle GlRenderer::CreateTexture(const TextureData& texture, bool mipmaps,
                                        TextureWrap wrap) {
  if (const std::string err = ValidateTexture(texture); !err.empty()) {
    log::Error("CreateTexture rejected: " + err);
    return {};
  }
  GlTexture gl;
  gl.mipmaps = mipmaps;
  glGenTextures(1, &gl.id);
  glBindTexture(GL_TEXTURE_2D, gl.id);
  const GLint mode = wrap == TextureWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const TextureHandle handle = textures_.Add(gl);
  UpdateTexture(handle, texture);
  return handle;
}

bool GlRenderer::UpdateTexture(TextureHandle handle, const TextureData& data) {
  GlTexture* gl = textures_.Get(handle);
  if (gl == nullptr) return false;
  if (const std::string err = ValidateTexture(data); !err.empty()) {
    log::Error("UpdateTexture rejected: " + err);
    return false;
  }
  glBindTexture(GL_TEXTURE_2D, gl->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               data.pixels.data());
  if (gl->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  gl->width = data.width;
  gl->height = data.height;
  return true;
}

void GlRenderer::DestroyTexture(TextureHandle handle) {
  if (GlTexture* gl = textures_.Get(handle)) {
    glDeleteTextures(1, &gl->id);
    textures_.Remove(handle);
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
  camera_ = camera;
  camera_.viewport_width = std::max(1, camera.viewport_width);
  camera_.viewport_height = std::max(1, camera.viewport_height);
  light_ = light;
  environment_ = environment;
  opaque_.clear();
  transparent_.clear();
  line_vertices_.clear();
  batch_.Clear();
  stats_ = {};
}

void GlRenderer::DrawMesh(MeshHandle mesh, MaterialHandle material, const Mat4& world,
                          const DrawOptions& options) {
  if (!InFrame("DrawMesh")) return;
  const GlMesh* gl = meshes_.Get(mesh);
  const MaterialDesc* m = materials_.Get(material);
  if (gl == nullptr || m == nullptr || gl->index_count == 0) return;
  const Vec3 centre = Vec3(world * Vec4(gl->centre, 1.0f));
  MeshDraw draw{gl, *m, world, options, glm::length(centre - camera_.position)};
  (m->transparent ? transparent_ : opaque_).push_back(draw);
  ++stats_.meshes;
  stats_.triangles += gl->index_count / 3;
}

void GlRenderer::DrawLine(const LineDraw& line) {
  if (!InFrame("DrawLine")) return;
  const size_t before = line_vertices_.size();
  BuildLineRibbon(line, camera_.position, line_vertices_);
  if (line_vertices_.size() != before) ++stats_.lines;
}

void GlRenderer::SetClipRect2D(const std::optional<Rect>& clip) {
  batch_.SetClip(clip);
}

void GlRenderer::DrawQuad2D(const Quad2D& quad) {
  if (!InFrame("DrawQuad2D")) return;
  batch_.AddQuad(quad);
}

TextureHandle GlRenderer::AtlasFor(const Font& font) {
  auto it = font_atlases_.find(font.Id());
  if (it != font_atlases_.end() && textures_.Get(it->second)) return it->second;
  const TextureHandle handle = CreateTexture(font.Atlas(), true, TextureWrap::kClamp);
  font_atlases_[font.Id()] = handle;
  return handle;
}

void GlRenderer::DrawText2D(const Font& font, std::string_view utf8, Vec2 origin, float size,
                            const Vec4& colour, const TextEffects& effects) {
  if (!InFrame("DrawText2D")) return;
  if (utf8.empty() || size <= 0.0f) return;
  batch_.AddText(font, AtlasFor(font), utf8, origin, size, colour, effects);
  ++stats_.texts_2d;
}

void GlRenderer::BindTexture(TextureHandle handle, GLenum unit) {
  glActiveTexture(unit);
  const GlTexture* gl = textures_.Get(handle);
  glBindTexture(GL_TEXTURE_2D, gl ? gl->id : white_texture_);
}

void GlRenderer::RenderShadowMap(const Mat4& light_view_proj) {
  const int s = std::max(64, options_.shadow_map_size);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, s, s);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(shadow_program_.id());
  const GLint mvp = shadow_program_.Uniform("u_light_mvp");
  for (const MeshDraw& d : opaque_) {
    if (!d.options.casts_shadow) continue;
    const Mat4 m = light_view_proj * d.world;
    glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.shadow_casters;
    ++stats_.draw_calls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::RenderMeshes(const std::vector<MeshDraw>& draws, const Mat4& view_proj,
                              const Mat4& shadow_matrix, bool shadows) {
  if (draws.empty()) return;
  GlProgram& p = mesh_program_;
  glUseProgram(p.id());
  glUniformMatrix4fv(p.Uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
  glUniformMatrix4fv(p.Uniform("u_shadow_matrix"), 1, GL_FALSE, glm::value_ptr(shadow_matrix));
  const Vec3 to_light = -NormalizeOrZero(light_.direction);
  glUniform3fv(p.Uniform("u_to_light"), 1, glm::value_ptr(to_light));
  const Vec3 light = ToLinear(light_.colour) * light_.intensity;
  glUniform3fv(p.Uniform("u_light_linear"), 1, glm::value_ptr(light));
  const Vec3 ambient = ToLinear(environment_.ambient);
  glUniform3fv(p.Uniform("u_ambient_linear"), 1, glm::value_ptr(ambient));
  const Vec3 top = ToLinear(environment_.sky_top), horizon = ToLinear(environment_.sky_horizon);
  glUniform3fv(p.Uniform("u_sky_top_linear"), 1, glm::value_ptr(top));
  glUniform3fv(p.Uniform("u_sky_horizon_linear"), 1, glm::value_ptr(horizon));
  glUniform3fv(p.Uniform("u_camera_position"), 1, glm::value_ptr(camera_.position));
  glUniform1f(p.Uniform("u_shadow_strength"), shadows ? Clamp(light_.shadow_strength, 0, 1) : 0);
  const float texel = 1.0f / static_cast<float>(std::max(64, options_.shadow_map_size));
  glUniform2f(p.Uniform("u_shadow_texel"), texel, texel);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);

  const GLint u_world = p.Uniform("u_world"), u_normal = p.Uniform("u_normal_matrix");
  const GLint u_base = p.Uniform("u_base_colour"), u_spec = p.Uniform("u_specular");
  const GLint u_shin = p.Uniform("u_shininess"), u_gloss = p.Uniform("u_gloss");
  const GLint u_emis = p.Uniform("u_emissive_linear"), u_unlit = p.Uniform("u_unlit");
  const GLint u_recv = p.Uniform("u_receive_shadow");
  bool culling = true;
  glEnable(GL_CULL_FACE);
  for (const MeshDraw& d : draws) {
    const MaterialDesc& m = d.material;
    if (m.double_sided == culling) {
      culling = !m.double_sided;
      culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
    const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(d.world));
    glUniformMatrix4fv(u_world, 1, GL_FALSE, glm::value_ptr(d.world));
    glUniformMatrix3fv(u_normal, 1, GL_FALSE, glm::value_ptr(normal_matrix));
    glUniform4fv(u_base, 1, glm::value_ptr(m.base_colour));
    const float roughness = Clamp(m.roughness, 0.0f, 1.0f);
    glUniform1f(u_spec, std::max(0.0f, m.specular));
    glUniform1f(u_shin, 4.0f + (1.0f - roughness) * (1.0f - roughness) * 250.0f);
    glUniform1f(u_gloss, std::max(0.0f, m.specular) * (1.0f - roughness));
    const Vec3 emissive = ToLinear(m.emissive);
    glUniform3fv(u_emis, 1, glm::value_ptr(emissive));
    glUniform1f(u_unlit, m.unlit ? 1.0f : 0.0f);
    glUniform1f(u_recv, d.options.receives_shadow ? 1.0f : 0.0f);
    BindTexture(m.texture, GL_TEXTURE0);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draw_calls;
  }
  glEnable(GL_CULL_FACE);
}

void GlRenderer::RenderSky(const Mat4& view_proj) {
  glUseProgram(sky_program_.id());
  const Mat4 inverse = glm::inverse(view_proj);
  glUniformMatrix4fv(sky_program_.Uniform("u_inverse_view_proj"), 1, GL_FALSE,
                     glm::value_ptr(inverse));
  glUniform3fv(sky_program_.Uniform("u_camera_position"), 1, glm::value_ptr(camera_.position));
  glUniform3fv(sky_program_.Uniform("u_sky_top"), 1, glm::value_ptr(environment_.sky_top));
  glUniform3fv(sky_program_.Uniform("u_sky_horizon"), 1, glm::value_ptr(environment_.sky_horizon));
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.draw_calls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlRenderer::RenderLines(const Mat4& view_proj) {
  if (line_vertices_.empty()) return;
  glUseProgram(line_program_.id());
  glUniformMatrix4fv(line_program_.Uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
  glBindVertexArray(line_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(line_vertices_.size() * sizeof(LineVertex)),
               line_vertices_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(line_vertices_.size()));
  glDepthMask(GL_TRUE);
  ++stats_.draw_calls;
}

void GlRenderer::Render2D() {
  const size_t quads = batch_.QuadCount();
  stats_.quads_2d = static_cast<int>(quads);
  if (quads == 0) return;
  glUseProgram(ui_program_.id());
  glUniform2f(ui_program_.Uniform("u_screen_size"), static_cast<float>(camera_.viewport_width),
              static_cast<float>(camera_.viewport_height));
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  const std::vector<Vertex2D>& vertices = batch_.Vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2D)),
               vertices.data(), GL_STREAM_DRAW);
  if (quads > ui_index_quads_) {
    // The shared index pattern, grown to the largest batch seen (two triangles a quad).
    ui_index_quads_ = std::max<size_t>(quads, ui_index_quads_ * 2);
    std::vector<uint32_t> indices(ui_index_quads_ * 6);
    for (size_t q = 0; q < ui_index_quads_; ++q) {
      const uint32_t b = static_cast<uint32_t>(q * 4);
      const uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(six, six + 6, &indices[q * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ui_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  TextureHandle bound{};
  bool first = true;
  for (const Batch2DRun& run : batch_.Runs()) {
    if (run.quad_count == 0) continue;
    if (first || !(run.texture == bound)) {
      BindTexture(run.texture, GL_TEXTURE0);
      bound = run.texture;
      first = false;
    }
    if (run.clip) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(run.clip->x), static_cast<GLint>(run.clip->y),
                static_cast<GLsizei>(std::max(0.0f, run.clip->width)),
                static_cast<GLsizei>(std::max(0.0f, run.clip->height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The vertex range lets the driver shade only this run's vertices, not the whole buffer.
    glDrawRangeElements(GL_TRIANGLES, run.first_quad * 4, (run.first_quad + run.quad_count) * 4 - 1,
                        static_cast<GLsizei>(run.quad_count * 6), GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(static_cast<size_t>(run.first_quad) * 6 * 4));
    ++stats_.draw_calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::EndFrame() {
  if (!InFrame("EndFrame")) return;
  in_frame_ = false;
  const int w = camera_.viewport_width, h = camera_.viewport_height;
  const int samples = std::max(0, options_.msaa_samples);
  if (!scene_target_.Ensure(w, h, samples, true)) return;
  if (samples > 0 && !resolve_target_.Ensure(w, h, 0, false)) return;

  const Mat4 view_proj = ViewProjection(camera_);
  const Vec3 cam = camera_.position;
  std::sort(opaque_.begin(), opaque_.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
  std::sort(transparent_.begin(), transparent_.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
  (void)cam;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // The view's mirror turns the meshes' counter-clockwise fronts clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  const bool shadows = light_.casts_shadows && !opaque_.empty();
  Mat4 shadow_matrix(1.0f);
  if (shadows) {
    const Mat4 light_view_proj = ShadowViewProjection(light_);
    RenderShadowMap(light_view_proj);
    // Clip space [-1, 1] to shadow map coordinates [0, 1].
    const Mat4 bias(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f,
                    0.5f, 0.5f, 1.0f);
    shadow_matrix = bias * light_view_proj;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, scene_target_.fbo);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glClearColor(environment_.sky_horizon.r, environment_.sky_horizon.g, environment_.sky_horizon.b,
               1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  RenderMeshes(opaque_, view_proj, shadow_matrix, shadows);
  RenderSky(view_proj);
  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    RenderMeshes(transparent_, view_proj, shadow_matrix, shadows);
    glDepthMask(GL_TRUE);
  }
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  RenderLines(view_proj);
  glDisable(GL_BLEND);
  Render2D();

  GLuint final_fbo = scene_target_.fbo;
  if (samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_target_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_target_.fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    final_fbo = resolve_target_.fbo;
  }
  const IntSize out = output_.width > 0 && output_.height > 0 ? output_ : IntSize{w, h};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, final_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, out.width, out.height, GL_COLOR_BUFFER_BIT,
                    out == IntSize{w, h} ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  has_frame_ = true;
  last_stats_ = stats_;
}

TextureData GlRenderer::ReadPixels() {
  if (!has_frame_) return {};
  const RenderTarget& target = options_.msaa_samples > 0 ? resolve_target_ : scene_target_;
  TextureData image(target.width, target.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return image;
}

}  // namespace

std::unique_ptr<Renderer> CreateGlRenderer(const GlRendererOptions& options, std::string* error) {
  auto renderer = std::make_unique<GlRenderer>(options);
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

void SetGlOutputSize(Renderer& renderer, int width, int height) {
  if (auto* gl = dynamic_cast<GlRenderer*>(&renderer)) gl->SetOutputSize(width, height);
}

std::string GlDescription(const Renderer& renderer) {
  if (const auto* gl = dynamic_cast<const GlRenderer*>(&renderer)) return gl->Description();
  return {};
}

}  // namespace lb::render
