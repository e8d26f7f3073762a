#pragma once
// Triangle meshes: built-in primitives by name and our own mesh files.
//
// Primitives (unit sized, centred on the origin):
//   "box" / "cube"  1 x 1 x 1
//   "plane"         1 x 1 on x and z, facing up
//   "quad"          1 x 1 on x and y, facing -z (towards a camera looking along +z)
//   "cylinder"      radius 0.5, height 1, along y
//   "sphere"        radius 0.5
//   "capsule"       radius 0.5, height 2, along y
//   "cone"          base radius 0.5 at y -0.5, tip at y 0.5
//   "wedge"         a ramp in the unit box, rising from the low front (-z) to the high back (+z)
//
// Mesh files: assets/Meshes/<name>.json, flat number arrays
//   {"positions": [x, y, z, ...], "normals": [...], "uvs": [u, v, ...],
//    "colors": [r, g, b, a, ...], "indices": [i, j, k, ...], "submeshes": [[first, count], ...]}
// Only positions and indices are required; missing normals are computed. Front faces wind
// clockwise seen from outside.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
 public:
  struct SubMesh {
    uint32_t first = 0;  // index into triangles
    uint32_t count = 0;  // indices
  };

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;  // empty draws white
  std::vector<uint32_t> triangles;
  std::vector<SubMesh> subMeshes;  // empty: one over all triangles

  // A primitive name or a mesh resource ("Meshes/Rock" or "Rock"); shared and kept. Null and
  // an error log when unknown, missing or malformed.
  static std::shared_ptr<Mesh> Get(std::string_view nameOrPath);
  // A fresh primitive; null for an unknown name.
  static std::shared_ptr<Mesh> CreatePrimitive(std::string_view name);
  static bool IsPrimitiveName(std::string_view name);
  // Parses a mesh file's text; null with the problem in error.
  static std::shared_ptr<Mesh> FromJson(std::string_view text, std::string& error);

  int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int i) const;
  const Bounds& GetBounds() const { return bounds_; }
  void RecalculateBounds();
  void RecalculateNormals();
  Mesh();
  // Call after editing; the back end uploads again.
  void MarkChanged();
  // Unique among all meshes for the application's life.
  uint64_t Version() const { return version_; }
  bool HasColors() const { return !colors.empty() && colors.size() == vertices.size(); }
  // The name Get() knows it by; empty for meshes made in code.
  const std::string& ResourceName() const { return resourceName_; }

 private:
  std::string resourceName_;
  Bounds bounds_;
  uint64_t version_;
};

}  // namespace engine
