// Triangle mesh data as the renderer takes it: positions, normals, texture coordinates, optional
// per-vertex colours, 32-bit indices.
//
// Rules: normals and uvs are either empty or one per position; colours are empty (white) or one per
// position; every index is below the vertex count and there are whole triangles. Triangles wind so
// that cross(b - a, c - a) points out of their front face (the side that is drawn). Plain data: it
// needs no GL and can be built and checked in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace lb::render {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Vec4> colours;
  std::vector<uint32_t> indices;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
};

// Empty when the mesh follows the rules above, otherwise a sentence saying what is wrong.
std::string ValidateMesh(const MeshData& mesh);

// Whether every triangle's three corners share one normal, of some length (a box's faces): such a
// mesh is lit with each triangle's normal as it is, none interpolated.
bool HasFlatFaces(const MeshData& mesh);

// Whether the mesh is a closed box: every vertex is a corner of the vertices' bounding box (solid
// in all three axes), and triangles wound the same way round cover each of its six faces (a
// triangle through its inside is ignored). Wherever such a mesh is drawn, with its back faces
// culled or not, it covers its whole outline on screen.
bool IsClosedBox(const MeshData& mesh);

// Appends `other` to `mesh`, offsetting its indices. Both must have the same optional attributes.
void AppendMesh(MeshData& mesh, const MeshData& other);

}  // namespace lb::render
