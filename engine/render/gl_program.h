// A linked GL shader program built from one of the shared sources, with cached uniform locations.
//
// Needs a current GL context. Building returns an empty program (and an error naming the shader
// and the driver's log) when compiling or linking fails.
#pragma once

#include "engine/render/gl_api.h"

#include <functional>
#include <string>
#include <string_view>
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
  // Looked up by the name as given, without making a string of it (every draw looks up several).
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace lb::render
