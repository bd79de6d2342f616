// A linked GL shader program built from one of the shared sources, with cached uniform locations.
//
// Needs a current GL context. Building returns an empty program (and an error naming the shader
// and the driver's log) when compiling or linking fails.
#pragma once

#include "engine/render/gl_api.h"

#include <string>
#include <unordered_map>

namespace lb::render {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  // `name` only appears in error messages.
  bool Build(const std::string& name, const char* vertex_body, const char* fragment_body, bool gles,
             std::string* error);

  GLuint id() const { return id_; }
  // -1 when the uniform is not used by the program (GL ignores sets to -1).
  GLint Uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace lb::render
