#pragma once
// Screen-space triangles for overlays (the UI), drawn after the 3D scene of the camera they
// belong to. Positions are in pixels, origin at the bottom-left of the screen, y up.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
class Material;
class Camera;

struct Vertex2D {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct DrawBatch2D {
  std::shared_ptr<Texture> texture;    // null draws untextured (white)
  std::shared_ptr<Material> material;  // null uses the default UI shader
  // Soft clipping: pixels outside clipRect are cut, fading over clipSoftness pixels inside its
  // edges. A clip rect with zero width or height clips nothing.
  Rect clipRect;
  Vector2 clipSoftness;
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;  // triangles
  const void* owner = nullptr;    // the widget or panel that made the batch (tests, hit tests)
  int renderQueue = 3000;
};

struct DrawList2D {
  std::vector<DrawBatch2D> batches;
  void Clear() { batches.clear(); }
};

// Something that draws over a camera's image (a UI root). Registered with the camera.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  // Appends this frame's batches; screen size in pixels.
  virtual void BuildDrawList(DrawList2D& out, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine
