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

const char* MeshProgramDefines(MeshVariant variant) {
  switch (variant) {
    case MeshVariant::kUnlit:
      return "#define MESH_UNLIT 1\n";
    case MeshVariant::kLit:
      return "#define MESH_LIT 1\n";
    case MeshVariant::kShadowed:
      return "#define MESH_LIT 1\n#define MESH_SHADOWED 1\n";
    case MeshVariant::kMatte:
      return "#define MESH_LIT 1\n#define MESH_MATTE 1\n";
    case MeshVariant::kMatteShadowed:
      return "#define MESH_LIT 1\n#define MESH_MATTE 1\n#define MESH_SHADOWED 1\n";
  }
  return "";
}

// The light a surface takes by its normal alone, for both mesh stages (the vertex stage works it
// out once a flat face, the fragment stage at each pixel otherwise): the ambient light, 0.8 of
// itself on an upright face and 0.6 to 1 from facing down to up, and how squarely the sun falls.
#define MESH_LIGHT_OF_NORMAL                                                     \
  "uniform vec3 u_to_light;\n"                                                   \
  "uniform vec3 u_light_linear;\n"                                               \
  "uniform vec3 u_ambient_linear;\n"                                             \
  "vec3 AmbientLight(vec3 n) { return u_ambient_linear * (0.8 + 0.2 * n.y); }\n" \
  "float SunFacing(vec3 n) { return max(dot(n, u_to_light), 0.0); }\n"

// Display colour to linear and back without pow(): close fits of the display curve. ToDisplay is
// the fit 0.585122381 c^(1/2) + 0.783140355 c^(1/4) - 0.368262736 c^(1/8) (clamped at 0) refitted
// to two roots, within a fifth of an 8-bit step of it for every colour up to 1.3 (and above 1 far
// past anything a material reaches; brighter than 1 is white anyway).
#define MESH_DISPLAY_CURVE                                                                      \
  "vec3 ToLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }\n" \
  "vec3 ToDisplay(vec3 c) {\n"                                                                  \
  "  vec3 s1 = sqrt(c);\n"                                                                      \
  "  vec3 s2 = sqrt(s1);\n"                                                                     \
  "  return max(s1 * (0.917980 - 0.116954 * s2) + (0.274563 * s2 - 0.075313), vec3(0.0));\n"    \
  "}\n"

// Lit meshes. Colours arrive as display colours and are lit in linear space (gamma 2.2).
const char* const kMeshVertex = MESH_LIGHT_OF_NORMAL MESH_DISPLAY_CURVE R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_world;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
uniform mat4 u_shadow_matrix;
uniform vec3 u_camera_position;
uniform vec4 u_base_colour;
uniform vec3 u_emissive_linear;
out vec3 v_to_camera;  // unnormalised; affine in the position, so interpolating it is exact
out vec3 v_normal;
flat out vec3 v_flat_normal;  // read only by the programs for meshes of flat faces...
flat out vec3 v_face_ambient;  // ...as are the ambient and the direct light its face takes (when
flat out vec3 v_face_direct;   // single-sided: a back face would turn the normal)
flat out vec3 v_face_colour;   // and by matte faces of one colour, untextured and unshadowed: the
                               // whole colour, the same at every pixel of the face
out vec2 v_uv;
out vec4 v_colour;
out vec3 v_shadow;
void main() {
  vec4 world = u_world * vec4(a_position, 1.0);
  v_to_camera = u_camera_position - world.xyz;
  v_normal = u_normal_matrix * a_normal;
  v_flat_normal = normalize(v_normal);
  v_face_ambient = AmbientLight(v_flat_normal);
  v_face_direct = u_light_linear * SunFacing(v_flat_normal);
  v_face_colour =
      ToDisplay(ToLinear(u_base_colour.rgb) * (v_face_ambient + v_face_direct) + u_emissive_linear);
  v_uv = a_uv;
  v_colour = a_colour;
  v_shadow = (u_shadow_matrix * world).xyz;
  gl_Position = u_view_proj * world;
}
)";

// One source, many programs (see gl_shader_sources.h). Each is compiled with only its own path,
// since a software rasteriser runs every side of a branch. The forms below are the ones measured
// cheapest on it: rewritings that save an operation on paper can cost more once compiled.
const char* const kMeshFragment = MESH_LIGHT_OF_NORMAL MESH_DISPLAY_CURVE R"(
in vec3 v_to_camera;
#ifdef MESH_FLAT_NORMAL
flat in vec3 v_flat_normal;  // the triangle's one normal, unit length
#ifndef MESH_DOUBLE_SIDED
#define MESH_FACE_LIGHT 1  // what depends on the normal alone is worked out once a face
flat in vec3 v_face_ambient;
flat in vec3 v_face_direct;
#if defined(MESH_MATTE) && defined(MESH_ONE_COLOUR) && !defined(MESH_TEXTURED) && !defined(MESH_SHADOWED)
#define MESH_FACE_COLOUR 1  // nothing differs across a face: its colour is worked out once
flat in vec3 v_face_colour;
#endif
#endif
#else
in vec3 v_normal;
#endif
in vec2 v_uv;
#ifndef MESH_ONE_COLOUR
in vec4 v_colour;  // a mesh of one colour has it in u_base_colour: one varying fewer to interpolate
#endif
in vec3 v_shadow;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_base_colour;
uniform float u_shininess;
uniform float u_highlight_scale;  // specular * (shininess + 8) / 25: the highlight's peak
uniform float u_gloss;
uniform vec3 u_emissive_linear;
uniform vec3 u_sky_horizon_linear;
uniform vec3 u_sky_rise_linear;  // sky top - horizon
uniform float u_shadow_strength;
out vec4 frag_colour;

#ifdef MESH_SHADOWED
// One hardware-filtered tap (a 2x2 texel comparison); outside the map nothing is shadowed. Off its
// sides the tap itself reads lit (the map's outer ring of texels holds no caster), so only the far
// side needs a test.
float ShadowFactor() {
  float s = texture(u_shadow_map, v_shadow);
  return v_shadow.z >= 1.0 ? 1.0 : s;
}
#endif

void main() {
#ifdef MESH_FACE_COLOUR
  frag_colour = vec4(v_face_colour, u_base_colour.a);
  return;
#endif
#ifdef MESH_ONE_COLOUR
  vec4 colour_in = u_base_colour;
#else
  vec4 colour_in = u_base_colour * v_colour;
#endif
#ifdef MESH_TEXTURED
  vec4 albedo = colour_in * texture(u_texture, v_uv);
#else
  vec4 albedo = colour_in;
#endif
#ifdef MESH_UNLIT
  frag_colour = albedo;
#else
  vec3 base = ToLinear(albedo.rgb);
#ifdef MESH_FLAT_NORMAL
  vec3 n = v_flat_normal;
#else
  vec3 n = normalize(v_normal);
#endif
#ifdef MESH_DOUBLE_SIDED
  if (!gl_FrontFacing) n = -n;  // a back face is lit as the side it shows
#endif
#ifdef MESH_SHADOWED
  float lit = 1.0 - u_shadow_strength * (1.0 - ShadowFactor());
#else
  float lit = 1.0;
#endif
#ifdef MESH_FACE_LIGHT
  vec3 ambient = v_face_ambient;
  vec3 direct = v_face_direct * lit;
#else
  vec3 ambient = AmbientLight(n);
  vec3 direct = u_light_linear * (SunFacing(n) * lit);
#endif
#ifdef MESH_MATTE
  vec3 colour = base * (ambient + direct) + u_emissive_linear;
#else
  vec3 v = normalize(v_to_camera);
  vec3 h = normalize(u_to_light + v);
  float highlight = u_highlight_scale * pow(max(dot(n, h), 0.0), u_shininess);
  float nv = dot(n, v);
  float f = 1.0 - max(nv, 0.0);
  float f2 = f * f;
  float fresnel = u_gloss * (0.04 + 0.96 * f2 * f2 * f);
  float rise = clamp(2.0 * nv * n.y - v.y, 0.0, 1.0);  // reflect(-v, n).y: how far up the sky it sees
  vec3 sky = u_sky_horizon_linear + u_sky_rise_linear * rise;
  vec3 colour = base * (ambient + direct) + u_light_linear * (highlight * lit) + sky * fresnel +
                u_emissive_linear;
#endif
  frag_colour = vec4(ToDisplay(colour), albedo.a);
#endif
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

// The sky's bands (sky_bands.h) at the far plane, their colours worked out at their corners, so a
// pixel costs no more than a flat colour.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec3 a_colour;
out vec3 v_colour;
void main() {
  v_colour = a_colour;
  gl_Position = vec4(a_position, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 v_colour;
out vec4 frag_colour;
void main() { frag_colour = vec4(v_colour, 1.0); }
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

// The scaled 3D view stretched over the frame: a quad covering the screen (six vertices), one
// linear tap (the view's texture has a single level).
const char* const kStretchVertex = R"(
out vec2 v_uv;
void main() {
  int c = gl_VertexID;
  float dx = (c == 1 || c == 2 || c == 4) ? 1.0 : 0.0;
  float dy = (c == 2 || c == 4 || c == 5) ? 1.0 : 0.0;
  vec2 p = vec2(dx, dy) * 2.0;
  v_uv = p * 0.5;
  gl_Position = vec4(p - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() { frag_colour = texture(u_texture, v_uv); }
)";

// What every 2D fragment shader receives (each uses what it needs).
#define UI_FRAGMENT_INPUTS \
  "in vec2 v_uv;\n"        \
  "in vec4 v_colour;\n"    \
  "in vec2 v_effect;\n"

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

// Plain quads and glyph fills: one tap.
const char* const kUiFragment = UI_FRAGMENT_INPUTS R"(
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() { frag_colour = texture(u_texture, v_uv) * v_colour; }
)";

// Quads of a flat colour: no texture tap at all.
const char* const kUiFlatFragment = UI_FRAGMENT_INPUTS R"(
out vec4 frag_colour;
void main() { frag_colour = v_colour; }
)";

// Pictures drawn as they are (every vertex white and opaque): one tap and no colour to apply.
const char* const kUiPictureFragment = UI_FRAGMENT_INPUTS R"(
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() { frag_colour = texture(u_texture, v_uv); }
)";

// Soft shadows of text without an outline: one tap, blurred by a level-of-detail bias.
const char* const kUiBlurFragment = UI_FRAGMENT_INPUTS R"(
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() { frag_colour = texture(u_texture, v_uv, v_effect.y) * v_colour; }
)";

// Glyph outlines (and their shadows) from the font's distance atlas (glyph_distance.h), one tap:
// full strength out to half the rim's width, then a weaker band (a soft rim) out to its width.
// v_effect.x is the rim's width in texels, v_effect.y log2 of the edges' width in texels.
const char* const kUiEffectFragment = UI_FRAGMENT_INPUTS R"(
uniform sampler2D u_texture;
uniform float u_distance_spread;
out vec4 frag_colour;
void main() {
  float d = (1.0 - texture(u_texture, v_uv).a) * u_distance_spread;
  float r = v_effect.x;
  float e = 0.5 * exp2(v_effect.y);
  float inner = 1.0 - smoothstep(r * 0.5 - e, r * 0.5 + e, d);
  float outer = 1.0 - smoothstep(r - e, r + e, d);
  frag_colour = vec4(v_colour.rgb, v_colour.a * max(inner, outer * 0.7));
}
)";

}  // namespace lb::render::gl_shaders
