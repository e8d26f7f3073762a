#pragma once
// What one frame draws, camera by camera, in drawing order: culled and sorted renderers and
// particle systems (as camera-facing quads), the overlay batches and the full-screen effect. Built
// from the world by FrameBuilder and handed to a back end (OpenGL, or the null one that only
// records).

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Lighting.h"

namespace engine {

class GameObject;
class Renderer;
class Mesh;
class Material;

struct DrawItem {
  GameObject* object = nullptr;
  Renderer* renderer = nullptr;  // null for particles
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  Matrix4x4 world;
  Color lightTint = Color::White();  // lightmap set and entry
  float depth = 0;                   // along the camera's view
  int queue = 2000;
};

struct CameraPass {
  Camera* camera = nullptr;
  Rect viewport;  // pixels, bottom-left origin
  Matrix4x4 view, projection;
  Vector3 position, forward;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background;
  std::vector<DrawItem> items;  // opaque first (by queue, then batched), then transparent
                                // (by queue, far to near)
  DrawList2D overlay;
  const Material* effect = nullptr;
  int particleMeshes = 0;  // of RenderFrame::dynamicMeshes used by this pass
};

struct FrameLight {
  bool on = false;
  Vector3 direction{0, -1, 0};  // the way the light travels
  Color color = Color::White();
  float intensity = 1;
};

struct RenderFrame {
  int width = 0, height = 0;
  RenderSettingsData settings;
  FrameLight light;
  std::vector<CameraPass> passes;
  // Geometry made for this frame (particle billboards), reused from frame to frame.
  std::vector<std::shared_ptr<Mesh>> dynamicMeshes;
};

class FrameBuilder {
 public:
  // The current world's cameras at the given screen size; also updates renderers' visibility.
  static void Build(RenderFrame& out, int width, int height);
  // Drawn for empty material slots.
  static const Material* MissingMaterial();
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
};

}  // namespace engine
