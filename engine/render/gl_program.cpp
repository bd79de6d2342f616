/*
 * Compiles a vertex and a fragment shader under a shared header, links them and remembers the
 * uniform locations asked for. Build replaces the held program only once the link succeeds, so a
 * failed rebuild leaves the previous program and its cached locations usable. The object owns its
 * GL program, an id of 0 meaning none, and a move hands that ownership on.
 */
#include "engine/render/gl_program.h"

#include <utility>
#include <vector>

#include "engine/render/gl_shader_sources.h"

namespace lb::render {
namespace {

GLuint Compile(GLenum type, const std::string& source, std::string* log) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null. With length 0 one zero byte is still
    // allocated, so the log reads as an empty string.
    std::vector<char> text_log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text_log.data());
    *log = text_log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

// Zeroing the source's id keeps its destructor from deleting the program now held here.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

bool GlProgram::Build(const std::string& name, const char* vertex_body, const char* fragment_body,
                      bool gles, std::string* error) {
  const std::string header = gl_shaders::ShaderHeader(gles);
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex_body, &log);
  if (vs == 0) {
    if (error) *error = name + " vertex shader: " + log;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment_body, &log);
  if (fs == 0) {
    glDeleteShader(vs);
    if (error) *error = name + " fragment shader: " + log;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged for deletion here and go when the program does, so neither
  // path below has to free them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text_log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, text_log.data());
    if (error) *error = name + " link: " + text_log.data();
    glDeleteProgram(program);
    return false;
  }
  if (id_ != 0) glDeleteProgram(id_);
  id_ = program;
  // Locations hold for one linked program; kept ones could address different uniforms in the new
  // one.
  uniforms_.clear();
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(std::string_view(name));
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  // A location of -1 is cached too, so an unused uniform is queried once per build.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace lb::render
