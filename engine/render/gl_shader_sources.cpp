#include "engine/render/gl_shader_sources.h"

namespace lb::render::gl_shaders {

std::string ShaderHeader(bool gles) {
  if (gles)
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

// Lit meshes. Colours arrive as display colours and are lit in linear space (gamma 2.2).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_world;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
uniform mat4 u_shadow_matrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
out vec3 v_shadow;
void main() {
  vec4 world = u_world * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normal_matrix * a_normal;
  v_uv = a_uv;
  v_colour = a_colour;
  v_shadow = (u_shadow_matrix * world).xyz;
  gl_Position = u_view_proj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
in vec3 v_shadow;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_base_colour;
uniform float u_specular;
uniform float u_shininess;
uniform float u_gloss;
uniform vec3 u_emissive_linear;
uniform float u_unlit;
uniform vec3 u_to_light;
uniform vec3 u_light_linear;
uniform vec3 u_ambient_linear;
uniform vec3 u_sky_top_linear;
uniform vec3 u_sky_horizon_linear;
uniform vec3 u_camera_position;
uniform float u_shadow_strength;
uniform float u_receive_shadow;
uniform vec2 u_shadow_texel;
out vec4 frag_colour;

float ShadowFactor() {
  vec3 p = v_shadow;
  if (u_receive_shadow < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
    return 1.0;
  // Four hardware-filtered taps: a smooth 3x3 texel footprint.
  float s = texture(u_shadow_map, vec3(p.xy + vec2(-0.5, -0.5) * u_shadow_texel, p.z));
  s += texture(u_shadow_map, vec3(p.xy + vec2(0.5, -0.5) * u_shadow_texel, p.z));
  s += texture(u_shadow_map, vec3(p.xy + vec2(-0.5, 0.5) * u_shadow_texel, p.z));
  s += texture(u_shadow_map, vec3(p.xy + vec2(0.5, 0.5) * u_shadow_texel, p.z));
  return s * 0.25;
}

void main() {
  vec4 albedo = u_base_colour * v_colour * texture(u_texture, v_uv);
  if (u_unlit > 0.5) {
    frag_colour = albedo;
    return;
  }
  vec3 base = pow(albedo.rgb, vec3(2.2));
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(u_camera_position - v_world);
  vec3 l = u_to_light;
  float lit = 1.0 - u_shadow_strength * (1.0 - ShadowFactor());
  float ndl = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  float highlight = u_specular * pow(max(dot(n, h), 0.0), u_shininess) * (u_shininess + 8.0) * 0.04;
  highlight *= step(0.0, ndl);
  vec3 ambient = u_ambient_linear * (0.8 + 0.2 * n.y);
  float ndv = max(dot(n, v), 0.0);
  float fresnel = u_gloss * (0.04 + 0.96 * pow(1.0 - ndv, 5.0));
  vec3 r = reflect(-v, n);
  vec3 sky = mix(u_sky_horizon_linear, u_sky_top_linear, clamp(r.y, 0.0, 1.0));
  vec3 colour = base * (ambient + u_light_linear * (ndl * lit)) +
                u_light_linear * (highlight * lit) + sky * fresnel + u_emissive_linear;
  frag_colour = vec4(pow(colour, vec3(1.0 / 2.2)), albedo.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_light_mvp;
void main() { gl_Position = u_light_mvp * vec4(a_position, 1.0); }
)";

const char* const kShadowFragment = R"(
out vec4 frag_colour;
void main() { frag_colour = vec4(1.0); }
)";

// A full-screen triangle drawn at the far plane behind everything: the sky gradient.
const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_proj;
uniform vec3 u_camera_position;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
out vec4 frag_colour;
void main() {
  vec4 p = u_inverse_view_proj * vec4(v_ndc, 0.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - u_camera_position);
  vec3 above = mix(u_sky_horizon, u_sky_top, sqrt(clamp(dir.y, 0.0, 1.0)));
  vec3 below = u_sky_horizon * (1.0 - 0.5 * clamp(-dir.y * 3.0, 0.0, 1.0));
  frag_colour = vec4(dir.y >= 0.0 ? above : below, 1.0);
}
)";

const char* const kLineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
uniform mat4 u_view_proj;
out vec4 v_colour;
void main() {
  v_colour = a_colour;
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

const char* const kLineFragment = R"(
in vec4 v_colour;
out vec4 frag_colour;
void main() { frag_colour = v_colour; }
)";

// The 2D pass: screen pixels (origin bottom-left) to clip space; glyph outline and soft shadow.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_effect;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_colour;
out vec2 v_effect;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  v_effect = a_effect;
  gl_Position = vec4(a_position / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_effect;
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() {
  vec4 t = texture(u_texture, v_uv, v_effect.y);
  if (v_effect.x > 0.0) {
    // Widen the coverage: the strongest of two rings of taps, the outer one weaker (a soft rim).
    float r = v_effect.x;
    float inner = t.a;
    float outer = 0.0;
    for (int i = 0; i < 8; ++i) {
      float a = float(i) * 0.78539816;
      vec2 d = vec2(cos(a), sin(a));
      inner = max(inner, texture(u_texture, v_uv + d * r * 0.5, v_effect.y).a);
      outer = max(outer, texture(u_texture, v_uv + d * r, v_effect.y).a);
    }
    t = vec4(t.rgb, max(inner, outer * 0.7));
  }
  frag_colour = t * v_colour;
}
)";

}  // namespace lb::render::gl_shaders
