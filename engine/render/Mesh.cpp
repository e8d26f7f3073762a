/*
 * Builds triangle meshes, either from code for the named primitives or from JSON text, and keeps
 * the ones requested by name. Mesh::Get looks in a process-wide table first, then tries the
 * primitives, then a resource file, and stores only what succeeded. The shape functions push
 * corners through Builder, which appends vertices and settles the winding, while FromJson checks
 * its lists against each other before filling a mesh. Both ways end in RecalculateBounds, which
 * needs the vertices to be complete. Versions come from one counter shared by all meshes.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;

// Adds geometry and keeps every triangle clockwise seen from outside, whatever order the
// corners were listed in: the outward direction decides.
class Builder {
 public:
  explicit Builder(Mesh& m) : m_(m) {}
  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    m_.vertices.push_back(p);
    m_.normals.push_back(n);
    m_.uv.push_back(uv);
    return static_cast<uint32_t>(m_.vertices.size() - 1);
  }
  // The cross product of the two edges is compared with outward, and b and c trade places when
  // they disagree. For the plane, edges (0, 0, 1) and (1, 0, 1) give (0, 1, 0), which agrees with
  // up, so the order stays. The three indices must already come from Vertex.
  void Tri(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    Vector3 pa = m_.vertices[a], pb = m_.vertices[b], pc = m_.vertices[c];
    if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    m_.triangles.insert(m_.triangles.end(), {a, b, c});
  }
  // Corners in order around the face.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // Each face gets four vertices of its own, so neighbouring faces keep separate normals and
    // hard edges. The split runs along a to c, so the corners must go round the face without
    // crossing; either direction will do, since Tri turns each half.
    uint32_t i0 = Vertex(a, n, {0, 0}), i1 = Vertex(b, n, {0, 1}), i2 = Vertex(c, n, {1, 1}),
             i3 = Vertex(d, n, {1, 0});
    Tri(i0, i1, i2, n);
    Tri(i0, i2, i3, n);
  }
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
    uint32_t i0 = Vertex(a, n, {0, 0}), i1 = Vertex(b, n, {0, 1}), i2 = Vertex(c, n, {1, 0});
    Tri(i0, i1, i2, n);
  }

 private:
  Mesh& m_;
};

// Six faces of four vertices each: 24 vertices and 36 indices.
void Box(Mesh& m) {
  Builder b(m);
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float s : {-1.0f, 1.0f}) {
      Vector3 n;
      n[axis] = s;
      // The two axes that span the face, taken cyclically: for axis 1 (y) they are 2 (z) and 0
      // (x).
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vector3 c[4];
      const float du[4] = {-h, -h, h, h}, dv[4] = {-h, h, h, -h};
      for (int i = 0; i < 4; ++i) {
        c[i][axis] = s * h;
        c[i][u] = du[i];
        c[i][v] = dv[i];
      }
      b.Quad(c[0], c[1], c[2], c[3], n);
    }
  }
}

void PlaneMesh(Mesh& m) {
  Builder b(m);
  b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
}

void Quad(Mesh& m) {
  Builder b(m);
  b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
}

void Wedge(Mesh& m) {
  Builder b(m);
  const float h = 0.5f;
  b.Quad({-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {0, -1, 0});  // bottom
  b.Quad({-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}, {0, 0, 1});       // high back
  // The ramp climbs along (0, 1, 1); (0, 1, -1) is perpendicular to it and points up and to the
  // front.
  Vector3 slope = Vector3(0, 1, -1).Normalized();
  b.Quad({-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}, slope);
  b.Triangle({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-1, 0, 0});
  b.Triangle({h, -h, -h}, {h, -h, h}, {h, h, h}, {1, 0, 0});
}

// Each side segment has four vertices with radial normals. Neighbours repeat the same normal at
// their common edge, so the side shades as round although it is flat between the edges.
void Cylinder(Mesh& m, int segments) {
  Builder b(m);
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    Vector3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
    // The last segment ends at u = 1 rather than wrapping to 0, so the texture does not run
    // backwards across the seam.
    float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
    uint32_t v0 = b.Vertex({n0.x * r, -h, n0.z * r}, n0, {u0, 0});
    uint32_t v1 = b.Vertex({n0.x * r, h, n0.z * r}, n0, {u0, 1});
    uint32_t v2 = b.Vertex({n1.x * r, h, n1.z * r}, n1, {u1, 1});
    uint32_t v3 = b.Vertex({n1.x * r, -h, n1.z * r}, n1, {u1, 0});
    Vector3 out = (n0 + n1).Normalized();
    b.Tri(v0, v1, v2, out);
    b.Tri(v0, v2, v3, out);
  }
  // The caps repeat the rim positions because their normals point along y, not outwards. Their uv
  // maps the disc into the unit square around (0.5, 0.5).
  for (float s : {-1.0f, 1.0f}) {
    Vector3 n(0, s, 0);
    uint32_t c = b.Vertex({0, s * h, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
      float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
      uint32_t p0 = b.Vertex({std::cos(a0) * r, s * h, std::sin(a0) * r}, n,
                             {0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f});
      uint32_t p1 = b.Vertex({std::cos(a1) * r, s * h, std::sin(a1) * r}, n,
                             {0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f});
      b.Tri(c, p0, p1, n);
    }
  }
}

void Cone(Mesh& m, int segments) {
  Builder b(m);
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, am = (a0 + a1) / 2;
    // The side moves in by 0.5 while it rises by 1, so its normal has a y part of 0.5 for a
    // horizontal part of 1. That equals r only because the height is 1; another height would need
    // radius divided by height.
    Vector3 n0 = Vector3(std::cos(a0), r, std::sin(a0)).Normalized();
    Vector3 n1 = Vector3(std::cos(a1), r, std::sin(a1)).Normalized();
    Vector3 nm = Vector3(std::cos(am), r, std::sin(am)).Normalized();
    uint32_t p0 = b.Vertex({std::cos(a0) * r, -h, std::sin(a0) * r}, n0, {0, 0});
    uint32_t p1 = b.Vertex({std::cos(a1) * r, -h, std::sin(a1) * r}, n1, {1, 0});
    // The tip is repeated for each segment with the normal of the segment's middle angle, as no
    // single normal would suit all sides.
    uint32_t tip = b.Vertex({0, h, 0}, nm, {0.5f, 1});
    b.Tri(p0, tip, p1, nm);
  }
  Vector3 down(0, -1, 0);
  uint32_t c = b.Vertex({0, -h, 0}, down, {0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    uint32_t p0 = b.Vertex({std::cos(a0) * r, -h, std::sin(a0) * r}, down, {0, 0});
    uint32_t p1 = b.Vertex({std::cos(a1) * r, -h, std::sin(a1) * r}, down, {1, 0});
    b.Tri(c, p0, p1, down);
  }
}

// A sphere of radius 0.5; with stretch > 0 the upper half moves up and the lower half down by
// it, which makes a capsule.
void Sphere(Mesh& m, int rings, int segments, float stretch) {
  Builder b(m);
  const float r = 0.5f;
  std::vector<uint32_t> idx;
  // Rings run from the south pole (0) to the north pole (rings); with a stretch the equator
  // appears twice so the straight part gets its own vertices.
  int half = rings / 2;
  std::vector<std::pair<float, float>> lats;  // (latitude, y offset)
  for (int j = 0; j <= rings; ++j) {
    float lat = -kPi / 2 + kPi * j / rings;
    // The equator row goes with the lower half here; the extra row pushed below repeats it for the
    // upper half. With 12 rings a sphere has 13 rows and a capsule 14.
    float off = j < half ? -stretch : (j > half ? stretch : -stretch);
    lats.push_back({lat, off});
    if (j == half && stretch > 0) lats.push_back({lat, stretch});
  }
  int rows = static_cast<int>(lats.size());
  // The full height, used to spread v from 0 at the bottom to 1 at the top. A capsule with stretch
  // 0.5 is 2 high, so its lower equator at y = -0.5 gets (-0.5 + 1) / 2 = 0.25.
  float total = 1 + 2 * stretch;
  for (int j = 0; j < rows; ++j) {
    auto [lat, off] = lats[j];
    // One column more than there are segments: the last repeats the first position with u = 1.
    // Each row therefore takes segments + 1 entries in idx, which the lookups below rely on.
    for (int i = 0; i <= segments; ++i) {
      float lon = 2 * kPi * i / segments;
      Vector3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
      Vector3 p = n * r + Vector3(0, off, 0);
      idx.push_back(b.Vertex(p, n, {static_cast<float>(i) / segments, (p.y + total / 2) / total}));
    }
  }
  for (int j = 0; j + 1 < rows; ++j) {
    for (int i = 0; i < segments; ++i) {
      // The cell's corners: a and d lie on the lower row, bb and c on the row above, with c and d
      // one column further.
      uint32_t a = idx[j * (segments + 1) + i], c = idx[(j + 1) * (segments + 1) + i + 1];
      uint32_t bb = idx[(j + 1) * (segments + 1) + i], d = idx[j * (segments + 1) + i + 1];
      Vector3 centre = (m.vertices[a] + m.vertices[c]) * 0.5f;
      // Outward is measured from the nearest point of the inner axis, which runs from -stretch to
      // stretch on y. A capsule cell centred at y = 0.9 subtracts 0.5, while one on the straight
      // part subtracts its own y and points sideways.
      Vector3 out =
          centre -
          Vector3(0, centre.y > 0 ? std::min(centre.y, stretch) : std::max(centre.y, -stretch), 0);
      if (out.SqrMagnitude() < 1e-8f) out = m.normals[a];
      // At the poles a whole row falls on one point, so one triangle of each cell there has no
      // area. Comparing squared distances drops it: a, c, d at the south pole and a, bb, c at the
      // north.
      if ((m.vertices[a] - m.vertices[bb]).SqrMagnitude() > 1e-10f &&
          (m.vertices[a] - m.vertices[c]).SqrMagnitude() > 1e-10f &&
          (m.vertices[bb] - m.vertices[c]).SqrMagnitude() > 1e-10f)
        b.Tri(a, bb, c, out);
      if ((m.vertices[a] - m.vertices[c]).SqrMagnitude() > 1e-10f &&
          (m.vertices[a] - m.vertices[d]).SqrMagnitude() > 1e-10f &&
          (m.vertices[c] - m.vertices[d]).SqrMagnitude() > 1e-10f)
        b.Tri(a, c, d, out);
    }
  }
}

struct MeshCache {
  std::unordered_map<std::string, std::shared_ptr<Mesh>> byName;
};

// Built on first use. The table holds a shared_ptr to each mesh, so an entry stays alive even when
// no caller keeps it.
MeshCache& MeshStore() {
  static MeshCache c;
  return c;
}

// Appends the numbers under key to out. A missing key succeeds and leaves out empty, so the caller
// decides what is required; a length that is no multiple of stride fails, such as 10 numbers for
// positions in threes.
bool Floats(const Json& doc, const char* key, size_t stride, std::vector<float>& out,
            std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_array() || it->size() % stride != 0) {
    error = std::string(key) + " must be a flat list in groups of " + std::to_string(stride);
    return false;
  }
  out.reserve(it->size());
  for (const auto& v : *it) {
    if (!v.is_number()) {
      error = std::string(key) + " holds a value that is not a number";
      return false;
    }
    out.push_back(v.get<float>());
  }
  return true;
}

}  // namespace

namespace {
uint64_t NextMeshVersion() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : version_(NextMeshVersion()) {}

// Takes the next shared number instead of adding one to its own. With meshes at versions 1 and 2,
// editing the first gives 3, so it cannot be mistaken for the second.
void Mesh::MarkChanged() {
  version_ = NextMeshVersion();
}

bool Mesh::IsPrimitiveName(std::string_view n) {
  for (const char* p :
       {"box", "cube", "plane", "quad", "cylinder", "sphere", "capsule", "cone", "wedge"})
    if (n == p) return true;
  return false;
}

// Each call builds a new mesh outside the table, so the caller may edit it without touching the
// one Get shares.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(std::string_view n) {
  if (!IsPrimitiveName(n)) return nullptr;
  auto m = std::make_shared<Mesh>();
  m->name = std::string(n);
  if (n == "box" || n == "cube") Box(*m);
  if (n == "plane") PlaneMesh(*m);
  if (n == "quad") Quad(*m);
  if (n == "wedge") Wedge(*m);
  if (n == "cylinder") Cylinder(*m, 24);
  if (n == "cone") Cone(*m, 24);
  if (n == "sphere") Sphere(*m, 12, 24, 0);
  if (n == "capsule") Sphere(*m, 12, 24, 0.5f);
  m->RecalculateBounds();
  return m;
}

// The table is keyed by the exact text asked for, so "Rock" and "Meshes/Rock" have separate
// entries. Failures are not stored: the next call searches again and logs again.
std::shared_ptr<Mesh> Mesh::Get(std::string_view nameOrPath) {
  MeshCache& c = MeshStore();
  std::string key(nameOrPath);
  auto it = c.byName.find(key);
  if (it != c.byName.end()) return it->second;
  std::shared_ptr<Mesh> m = CreatePrimitive(key);
  if (!m) {
    // Only a name without a slash gets the Meshes folder put before it. Primitive names were tried
    // first, so "box" gives the built-in shape even if a file has that name.
    std::string path = key.find('/') == std::string::npos ? "Meshes/" + key : key;
    auto text = Resources::FindFile(path) ? Resources::LoadText(path) : std::nullopt;
    if (!text) {
      Log::Error("Mesh '" + key + "' was not found");
      return nullptr;
    }
    std::string error;
    m = FromJson(*text, error);
    if (!m) {
      Log::Error("Mesh '" + key + "' cannot be read: " + error);
      return nullptr;
    }
    m->name = path.substr(path.find_last_of('/') + 1);
  }
  m->resourceName_ = key;
  c.byName[key] = m;
  return m;
}

std::shared_ptr<Mesh> Mesh::FromJson(std::string_view text, std::string& error) {
  // The last argument turns exceptions off; bad text comes back as a discarded value and is tested
  // for below.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  std::vector<float> pos, nrm, uvs, col;
  if (!Floats(doc, "positions", 3, pos, error) || !Floats(doc, "normals", 3, nrm, error) ||
      !Floats(doc, "uvs", 2, uvs, error) || !Floats(doc, "colors", 4, col, error))
    return nullptr;
  size_t n = pos.size() / 3;
  if (n == 0) {
    error = "no positions";
    return nullptr;
  }
  // Optional lists may be empty, but otherwise must match the positions: 4 vertices need 12 normal
  // numbers, 8 for uvs and 16 for colors. The loop below indexes all of them by vertex without
  // further checks.
  if ((!nrm.empty() && nrm.size() / 3 != n) || (!uvs.empty() && uvs.size() / 2 != n) ||
      (!col.empty() && col.size() / 4 != n)) {
    error = "normals, uvs and colors must have one entry per position";
    return nullptr;
  }
  auto m = std::make_shared<Mesh>();
  for (size_t i = 0; i < n; ++i) {
    m->vertices.push_back({pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]});
    if (!nrm.empty()) m->normals.push_back({nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]});
    // Missing uvs become zeros, so uv has an entry for each vertex, while missing colors stay
    // empty.
    m->uv.push_back(uvs.empty() ? Vector2{} : Vector2{uvs[2 * i], uvs[2 * i + 1]});
    if (!col.empty())
      m->colors.push_back({col[4 * i], col[4 * i + 1], col[4 * i + 2], col[4 * i + 3]});
  }
  auto idx = doc.find("indices");
  if (idx == doc.end() || !idx->is_array() || idx->empty() || idx->size() % 3 != 0) {
    error = "indices must be a non-empty list of triangles";
    return nullptr;
  }
  for (const auto& v : *idx) {
    // Negative and fractional numbers fail the unsigned test. The range is tested at 64 bits,
    // before the cast to 32 could shorten a large value into a valid one.
    if (!v.is_number_unsigned() || v.get<uint64_t>() >= n) {
      error = "an index is not a vertex number";
      return nullptr;
    }
    m->triangles.push_back(static_cast<uint32_t>(v.get<uint64_t>()));
  }
  if (auto sub = doc.find("submeshes"); sub != doc.end()) {
    if (!sub->is_array()) {
      error = "submeshes must be a list of [first, count]";
      return nullptr;
    }
    for (const auto& s : *sub) {
      if (!s.is_array() || s.size() != 2 || !s[0].is_number_unsigned() ||
          !s[1].is_number_unsigned()) {
        error = "submeshes must be a list of [first, count]";
        return nullptr;
      }
      uint64_t first = s[0].get<uint64_t>(), count = s[1].get<uint64_t>();
      // Both numbers count indices, not triangles, and must be multiples of 3 to begin and end on
      // a whole triangle. [4, 3] is refused because 4 falls inside the second triangle.
      if (first % 3 || count % 3 || first + count > m->triangles.size()) {
        error = "a submesh lies outside the triangles";
        return nullptr;
      }
      m->subMeshes.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
    }
  }
  // Needs the triangles, so it can only run after the indices are read. The file's winding decides
  // which way these normals point.
  if (m->normals.empty()) m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

// Without submeshes, any i gives the whole mesh. With them, an i outside the list gives a range
// with count 0.
Mesh::SubMesh Mesh::GetSubMesh(int i) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(triangles.size())};
  if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
  return subMeshes[i];
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box: x values from 2 to 5 give 2 to 5,
  // not 0 to 5.
  Vector3 mn = vertices[0], mx = vertices[0];
  for (const auto& v : vertices) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_ = Bounds::FromMinMax(mn, mx);
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3());
  // Steps by whole triangles and ignores leftovers: of 7 indices the last is not used. Triangles
  // naming a missing vertex are skipped, as the vectors are public and may be edited to disagree.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The cross product's length is twice the triangle's area, so large triangles weigh more in
    // the sum. Vertices shared by several triangles come out smooth; a hard edge needs repeated
    // vertices.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // A vertex with no usable triangle, or whose sums cancel out, gets up instead of a division by
  // zero.
  for (auto& n : normals) n = n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::Up();
  MarkChanged();
}

}  // namespace engine
