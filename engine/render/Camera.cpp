/*
 * Places a camera in the world's list of cameras and converts points between world, viewport and
 * screen space. Everything on the screen side starts from pixelRect, which gives the pixel size,
 * then the aspect, then the projection. Screen conversions go through viewport space, and rays are
 * built from two unprojected points. The static lookups read the same list that the constructor
 * joins, so a camera created without a current render world is not found by them.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Camera)

Camera::Camera() {
  registry_ = RenderWorld::Current();
  // The registry is kept so that the destructor leaves the same list joined here, whichever world
  // is current by then.
  if (registry_) {
    registry_->cameras.Add(this);
    order_ = registry_->nextOrder++;
  }
}

Camera::~Camera() {
  if (registry_) registry_->cameras.Remove(this);
}

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  int h = pixelHeight();
  // A rect that rounds to zero pixels high gives 1, which avoids a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::LayerCullDistance(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return 0;
  return layerCullDistances[layer];
}

void Camera::SetLayerCullDistances(const std::vector<float>& d) {
  layerCullDistances = d;
  // Short lists are padded with 0, meaning the far plane, and entries past 32 are dropped.
  layerCullDistances.resize(32, 0.0f);
}

Rect Camera::pixelRect() const {
  float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  // Edges are clamped rather than the size, so x = -0.25 with width 1 leaves 0 to 0.75 of the
  // screen.
  float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  return {x0 * sw, y0 * sh, std::max(0.0f, x1 - x0) * sw, std::max(0.0f, y1 - y0) * sh};
}

int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().height));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Transform* t = transform();
  // Unit scale keeps the object's own scale out of the view.
  return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  float n = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, so the depth range is never empty.
  float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, n, f);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Matrix4x4 view = worldToCameraMatrix();
  Vector3 v = view.MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4{v.x, v.y, v.z, 1};
  float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  // z stays the view distance instead of clip depth, which is what ViewportToWorldPoint needs to
  // reverse this.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1, z = vp.z;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, z};
  } else {
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // With a field of view of 60, aspect 2 and z = 10, viewport (1, 0.5) gives nx = 1, ny = 0, t ≈
    // 0.577 and local ≈ (11.55, 0, 10).
    local = {nx * z * t * aspect(), ny * z * t, z};
  }
  Transform* tr = transform();
  return tr->Position() + tr->Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
  Vector3 a = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  // One unit deeper at the same viewport point, so b - a follows the line of sight in both
  // projections.
  Vector3 b = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1});
  return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::main() {
  RenderWorld* r = RenderWorld::Current();
  if (!r) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : r->cameras.items) {
    if (!c->IsActiveAndEnabled() || c->IsBeingDestroyed() || !c->CompareTag("MainCamera")) continue;
    // The lowest creation order wins, whatever the order of the list.
    if (!best || c->order_ < best->order_) best = c;
  }
  return best;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  RenderWorld* r = RenderWorld::Current();
  if (!r) return out;
  for (Camera* c : r->cameras.items)
    if (c->IsActiveAndEnabled() && !c->IsBeingDestroyed()) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // Creation order settles equal depths, since std::sort does not keep ties in place.
    return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
  });
  return out;
}

void Camera::AddOverlay(OverlaySource* source) {
  if (!source || std::find(overlays_.begin(), overlays_.end(), source) != overlays_.end()) return;
  overlays_.push_back(source);
}

void Camera::RemoveOverlay(OverlaySource* source) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), source), overlays_.end());
}

}  // namespace engine
