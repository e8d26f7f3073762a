#pragma once
// A view into the world. Cameras draw in order of depth (lowest first); each camera's overlays
// (UI roots) are drawn right after its 3D image, in the order they were added.
//
// Screen points are pixels with the origin at the bottom-left of the screen, y up, and z the
// distance in world units in front of the camera. Viewport points run 0..1 over the camera's
// rect.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {

class OverlaySource;

ENGINE_ENUM(CameraClearFlags, int, Skybox, SolidColor, Depth, Nothing)

class Camera : public Component {
  ENGINE_COMPONENT(Camera)

 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  int cullingMask = -1;  // bit per layer
  // Per layer: renderers of that layer farther than this are not drawn; 0 uses the far plane.
  // Missing entries count as 0.
  std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
  // Cull distances measured from the camera's position instead of along its view direction.
  bool layerCullSpherical = false;
  float depth = 0;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  Rect rect{0, 0, 1, 1};       // viewport, in fractions of the screen

  template <class A>
  void Fields(A& a) {
    a("fieldOfView", fieldOfView);
    a("nearClipPlane", nearClipPlane);
    a("farClipPlane", farClipPlane);
    a("backgroundColor", backgroundColor);
    a("clearFlags", clearFlags);
    a("cullingMask", cullingMask);
    a("layerCullDistances", layerCullDistances);
    a("layerCullSpherical", layerCullSpherical);
    a("depth", depth);
    a("orthographic", orthographic);
    a("orthographicSize", orthographicSize);
    a("rect", rect);
    a("aspectOverride", aspectOverride_);
  }

  // Width over height of the camera's pixel rect unless set.
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a; }
  void ResetAspect() { aspectOverride_ = 0; }
  // The distance for a layer (0..31); 0 means the far plane.
  float LayerCullDistance(int layer) const;
  void SetLayerCullDistances(const std::vector<float>& distances);

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 worldToCameraMatrix() const;  // left-handed view, +z forward, no scale
  Matrix4x4 projectionMatrix() const;     // clip space, depth -1..1
  Matrix4x4 ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, unit direction.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // The first enabled camera tagged "MainCamera"; null when none.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order (depth, then creation).
  static std::vector<Camera*> AllCameras();

  // Overlays are not owned; a source removes itself before it goes away.
  void AddOverlay(OverlaySource* source);
  void RemoveOverlay(OverlaySource* source);
  const std::vector<OverlaySource*>& Overlays() const { return overlays_; }

 private:
  friend class FrameBuilder;
  float aspectOverride_ = 0;
  std::vector<OverlaySource*> overlays_;
  uint64_t order_ = 0;
  class RenderWorld* registry_ = nullptr;
};

}  // namespace engine
