/*
 * Checks and joins triangle meshes, and recognises two special shapes, flat-faced meshes and
 * closed boxes. The shape tests look vertices up straight from the index list without checking
 * ranges, so they need a mesh that ValidateMesh accepts. The box test first finds the bounds, then
 * gives each vertex a corner code, then records which parts of the six faces the triangles cover.
 */
#include "engine/render/mesh_data.h"

namespace lb::render {

std::string ValidateMesh(const MeshData& mesh) {
  const size_t n = mesh.positions.size();
  if (!mesh.normals.empty() && mesh.normals.size() != n)
    return "mesh has " + std::to_string(mesh.normals.size()) + " normals for " + std::to_string(n) +
           " positions";
  if (!mesh.uvs.empty() && mesh.uvs.size() != n)
    return "mesh has " + std::to_string(mesh.uvs.size()) + " uvs for " + std::to_string(n) +
           " positions";
  if (!mesh.colours.empty() && mesh.colours.size() != n)
    return "mesh has " + std::to_string(mesh.colours.size()) + " colours for " + std::to_string(n) +
           " positions";
  if (mesh.indices.size() % 3 != 0)
    return "mesh index count " + std::to_string(mesh.indices.size()) + " is not whole triangles";
  for (size_t i = 0; i < mesh.indices.size(); ++i) {
    if (mesh.indices[i] >= n)
      return "mesh index " + std::to_string(i) + " is " + std::to_string(mesh.indices[i]) +
             " but there are only " + std::to_string(n) + " vertices";
  }
  return {};
}

void AppendMesh(MeshData& mesh, const MeshData& other) {
  // Taken before the positions grow, as it is the offset for the added indices: with 4 vertices
  // already present, an added index 2 becomes 6.
  const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), other.positions.begin(), other.positions.end());
  mesh.normals.insert(mesh.normals.end(), other.normals.begin(), other.normals.end());
  mesh.uvs.insert(mesh.uvs.end(), other.uvs.begin(), other.uvs.end());
  mesh.colours.insert(mesh.colours.end(), other.colours.begin(), other.colours.end());
  mesh.indices.reserve(mesh.indices.size() + other.indices.size());
  for (uint32_t i : other.indices) mesh.indices.push_back(base + i);
}

bool HasFlatFaces(const MeshData& mesh) {
  if (mesh.normals.empty() || mesh.indices.empty()) return false;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vec3& n = mesh.normals[mesh.indices[t]];
    // The comparison is exact, so normals differing only by rounding count as not flat. A zero
    // normal is refused too, as it gives no direction.
    if (mesh.normals[mesh.indices[t + 1]] != n || mesh.normals[mesh.indices[t + 2]] != n ||
        glm::dot(n, n) <= 0.0f)
      return false;
  }
  return true;
}

bool IsClosedBox(const MeshData& mesh) {
  if (mesh.positions.empty() || mesh.indices.empty()) return false;
  Vec3 lo = mesh.positions[0], hi = mesh.positions[0];
  for (const Vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // On a flat axis the low and high sides coincide, and a vertex could not be assigned to one of
  // them.
  if (!(hi.x > lo.x && hi.y > lo.y && hi.z > lo.z)) return false;
  // A corner as three bits, one an axis: set on the high side.
  std::vector<int> corner(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3& p = mesh.positions[i];
    int bits = 0;
    for (int a = 0; a < 3; ++a) {
      // Exact equality works because lo and hi are copied from the vertices themselves; a vertex
      // even slightly off a side ends the test.
      if (p[a] == hi[a])
        bits |= 1 << a;
      else if (p[a] != lo[a])
        return false;
    }
    corner[i] = bits;
  }
  // For each face (axis * 2 + side), which of its four corners some triangle on it leaves out.
  int left_out[6] = {};
  int winding = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const int c0 = corner[i0], c1 = corner[i1], c2 = corner[i2];
    if (c0 == c1 || c1 == c2 || c0 == c2) continue;  // no area
    // Three distinct corners share at most one axis's side: the face they lie on.
    int axis = -1;
    // An axis is shared when its bit is equal in all three codes. Corners 0, 1 and 3 all have bit
    // 2 clear, so they lie on the low side of axis 2.
    for (int a = 0; a < 3; ++a)
      if (((c0 ^ c1) & (1 << a)) == 0 && ((c0 ^ c2) & (1 << a)) == 0) axis = a;
    if (axis < 0) continue;  // through the inside
    const int side = (c0 >> axis) & 1;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto on_face = [u, v](int c) { return ((c >> u) & 1) | (((c >> v) & 1) << 1); };
    // A face's corners are numbered 0 to 3, which add up to 6, so subtracting the three used gives
    // the one left out. Corners 0, 1 and 3 leave out 2 and set mask bit 4.
    left_out[axis * 2 + side] |= 1 << (6 - on_face(c0) - on_face(c1) - on_face(c2));
    const Vec3& p0 = mesh.positions[i0];
    const float out = glm::cross(mesh.positions[i1] - p0, mesh.positions[i2] - p0)[axis];
    // On the high side an outward normal is positive along the axis, on the low side negative;
    // turn is 1 for outward either way. An inside-out box passes as long as all its face triangles
    // agree.
    const int turn = (out > 0.0f) == (side == 1) ? 1 : -1;
    if (winding != 0 && turn != winding) return false;
    winding = turn;
  }
  // A face is covered by two triangles leaving out opposite corners (halves on either side of one
  // diagonal).
  for (int mask : left_out)
    if (!((mask & 1) && (mask & 8)) && !((mask & 2) && (mask & 4))) return false;
  return true;
}

}  // namespace lb::render
