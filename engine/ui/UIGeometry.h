#pragma once
// Triangles of one widget in its local units, before they are placed on the screen.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct UIGeometry {
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;

  void Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  uint32_t AddVertex(Vector3 p, Vector2 uv, Color c) {
    positions.push_back(p);
    uvs.push_back(uv);
    colors.push_back(c);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // Corners bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const Vector3 (&p)[4], const Vector2 (&uv)[4], Color c) {
    uint32_t a = AddVertex(p[0], uv[0], c), b = AddVertex(p[1], uv[1], c);
    uint32_t d = AddVertex(p[2], uv[2], c), e = AddVertex(p[3], uv[3], c);
    indices.insert(indices.end(), {a, b, d, a, d, e});
  }
  // An axis-aligned rectangle with its uv rectangle; uv y grows with the texture's rows.
  void AddRect(float x0, float y0, float x1, float y1, float u0, float vTop, float u1,
               float vBottom, Color c) {
    const Vector3 p[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    const Vector2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    AddQuad(p, uv, c);
  }
  // A convex polygon as a fan.
  void AddFan(const std::vector<Vector3>& p, const std::vector<Vector2>& uv, Color c) {
    if (p.size() < 3) return;
    uint32_t first = static_cast<uint32_t>(positions.size());
    for (size_t i = 0; i < p.size(); ++i) AddVertex(p[i], uv[i], c);
    for (uint32_t i = 1; i + 1 < p.size(); ++i)
      indices.insert(indices.end(), {first, first + i, first + i + 1});
  }
};

// Texture v of a point a given fraction down from the image's top row. Images hold their top
// row first and v follows the rows.
inline float ImageV(float fractionFromTop) {
  return fractionFromTop;
}

// What a widget may need to know while it fills its geometry.
struct UIFillContext {
  float pixelScale = 1;  // screen pixels per UI unit
};

}  // namespace engine::ui
