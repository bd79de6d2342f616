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
    if (mesh.normals[mesh.indices[t + 1]] != n || mesh.normals[mesh.indices[t + 2]] != n ||
        glm::dot(n, n) <= 0.0f)
      return false;
  }
  return true;
}

}  // namespace lb::render
