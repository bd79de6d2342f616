// The GLSL sources of the GL renderer, written once for both desktop GL 3.3 core and GLSL ES 3.00.
//
// Each source is the body after the version line; ShaderHeader() supplies "#version 330 core" or
// "#version 300 es" with default precisions. Rules for the bodies: only what both dialects share
// (layout locations on vertex inputs, `in`/`out`, `texture()`, no integer varyings, explicit float
// literals, constant loops). A source may be compiled several times with different `#define`s
// (MeshProgramDefines) so each program carries only the path it runs.
#pragma once

#include <string>

namespace lb::render::gl_shaders {

std::string ShaderHeader(bool gles);

// The mesh programs: unlit; lit, and lit with the shadow map; matte (lit without the highlight and
// the sky's sheen, for materials with no specular: nothing that depends on the view direction is
// worked out), and matte with the shadow map. Each comes textured or not: a material without a
// texture reads none (a texture tap is the dearest part of a pixel on a software rasteriser); and
// each of those comes for meshes of one colour too, which interpolate no vertex colour.
enum class MeshVariant { kUnlit, kLit, kShadowed, kMatte, kMatteShadowed };
inline constexpr int kMeshVariantCount = 5;
const char* MeshProgramDefines(MeshVariant variant);
inline constexpr const char* kMeshTexturedDefine = "#define MESH_TEXTURED 1\n";
// Meshes whose vertices share one colour: it comes folded into u_base_colour, not interpolated.
inline constexpr const char* kMeshOneColourDefine = "#define MESH_ONE_COLOUR 1\n";
// Lit meshes of flat faces (a box's): each triangle's normal is taken from a corner as it is (a
// flat varying, normalised once a vertex), not interpolated and normalised at every pixel.
inline constexpr const char* kMeshFlatNormalDefine = "#define MESH_FLAT_NORMAL 1\n";
// Lit meshes of double-sided materials: a back face turns its normal to the viewer. Single-sided
// materials never show a back face, so their programs skip the test.
inline constexpr const char* kMeshDoubleSidedDefine = "#define MESH_DOUBLE_SIDED 1\n";

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kStretchVertex;  // the scaled 3D view over the frame
extern const char* const kStretchFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiFlatFragment;
extern const char* const kUiPictureFragment;
extern const char* const kUiBlurFragment;
extern const char* const kUiEffectFragment;

}  // namespace lb::render::gl_shaders
