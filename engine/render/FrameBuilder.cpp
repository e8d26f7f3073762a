/*
 * Turns the current world into a RenderFrame: its render settings, one directional light and a
 * pass per camera with sorted draw items and overlay batches. Renderers and particle systems are
 * gathered once, then culled by the layers, frustum and distance limits of one camera after
 * another. Renderers that survive are stamped with the world's frame number, and after the last
 * camera those stamps decide which visibility changes are reported. Overlays run once their
 * camera's items are complete, because they may move objects that a later camera reads.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleMaterial.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

struct Plane {
  float a, b, c, d;
};

// Takes the six planes from the rows of a projection-view matrix: a point is inside when -w <= x,
// y, z <= w, so row 3 plus or minus row i gives a value that is negative outside. The planes are
// not normalised, so their values have the right sign but are no distances.
void FrustumPlanes(const Matrix4x4& m, Plane (&out)[6]) {
  for (int i = 0; i < 3; ++i) {
    for (int s = 0; s < 2; ++s) {
      float sign = s == 0 ? 1.0f : -1.0f;
      out[i * 2 + s] = {m.At(3, 0) + sign * m.At(i, 0), m.At(3, 1) + sign * m.At(i, 1),
                        m.At(3, 2) + sign * m.At(i, 2), m.At(3, 3) + sign * m.At(i, 3)};
    }
  }
}

// Compares the centre's plane value with the box's reach towards the plane. For the plane x + 5
// and a box at x = -7, extent 1 gives -2 + 1 = -1, which is outside, while extent 3 gives -2 + 3 =
// 1 and is kept. Both sums scale with the plane, so it needs no normalising.
bool Outside(const Plane (&planes)[6], const Bounds& b) {
  for (const Plane& p : planes) {
    float s = p.a * b.center.x + p.b * b.center.y + p.c * b.center.z + p.d;
    float r =
        b.extents.x * std::fabs(p.a) + b.extents.y * std::fabs(p.b) + b.extents.z * std::fabs(p.c);
    if (s + r < 0) return true;
  }
  return false;
}

bool Transparent(const DrawItem& d) {
  return d.queue > 2500;
}

// Camera-facing quads for every live particle, in world space; false when none is in view.
bool BuildParticles(const ParticleSystem& ps, Vector3 right, Vector3 up, Vector3 eye, Mesh& mesh,
                    Bounds& bounds) {
  // The mesh may still hold quads from an earlier frame or from a system that was culled, so it is
  // emptied first. False means that no particle had life and size left; the view itself is tested
  // by the caller.
  const auto& parts = ps.Particles();
  mesh.vertices.clear();
  mesh.normals.clear();
  mesh.uv.clear();
  mesh.colors.clear();
  mesh.triangles.clear();
  Matrix4x4 toWorld = ps.SimulationToWorld();
  bool stretch = ps.renderer.renderMode == ParticleSystemRenderMode::Stretch;
  bool first = true;
  for (const Particle& p : parts) {
    if (p.remainingLifetime <= 0) continue;
    float size = p.GetCurrentSize(ps);
    if (size <= 0) continue;
    Color c = p.GetCurrentColor(ps);
    Vector3 pos = toWorld.MultiplyPoint3x4(p.position);
    Vector3 r = right * (size * 0.5f), u = up * (size * 0.5f);
    // A stretched quad lies along the velocity and turns its width to the eye: size 1 at speed 10
    // gives a half length of 0.5 + 0.5 = 1 and a half width of 0.5. A particle that hardly moves,
    // or flies straight at the eye, has no usable axis or side and keeps the square quad.
    if (stretch) {
      Vector3 v = toWorld.MultiplyVector(p.velocity);
      float speed = v.Magnitude();
      if (speed > 1e-4f) {
        Vector3 axis = v / speed;
        Vector3 side = Vector3::Cross(axis, eye - pos).Normalized();
        if (side.SqrMagnitude() > 0) {
          u = axis * (size * 0.5f + speed * 0.05f);
          r = side * (size * 0.5f);
        }
      }
    }
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    const Vector3 corners[4] = {pos - r - u, pos - r + u, pos + r + u, pos + r - u};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Vector3 facing = (eye - pos).Normalized();
    for (int k = 0; k < 4; ++k) {
      mesh.vertices.push_back(corners[k]);
      mesh.normals.push_back(facing);
      mesh.uv.push_back(uvs[k]);
      mesh.colors.push_back(c);
      if (first) {
        bounds = Bounds(corners[k], Vector3::Zero());
        first = false;
      } else {
        bounds.Encapsulate(corners[k]);
      }
    }
    mesh.triangles.insert(mesh.triangles.end(),
                          {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh.RecalculateBounds();
  return !mesh.triangles.empty();
}

// Place of a component on its object.
size_t ComponentPlace(const Component* c) {
  const auto& all = c->gameObject()->Components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == c) return i;
  return all.size();
}

}  // namespace

const Material* FrameBuilder::MissingMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto x = std::make_shared<Material>("Unlit");
    x->name = "Missing";
    x->SetColor("_Color", Color(1, 0, 1, 1));
    return x;
  }();
  return m.get();
}

void FrameBuilder::Build(RenderFrame& out, int width, int height) {
  out.width = width;
  out.height = height;
  out.passes.clear();
  RenderWorld* rw = RenderWorld::Current();
  if (!rw) return;
  ++rw->frame;
  out.settings = rw->settings;

  out.light = FrameLight{};
  for (Light* l : rw->lights.items) {
    // The brightest light wins and the first one met wins a tie: intensities 1, 1.5, 1.5 select
    // the second. The check of out.light.on lets even a light of intensity 0 be taken when there
    // is no other.
    if (!l->IsActiveAndEnabled() || l->type != LightType::Directional) continue;
    if (out.light.on && l->intensity <= out.light.intensity) continue;
    out.light = {true, l->Direction(), l->color, l->intensity};
  }

  // Only enabled renderers and ticking particle systems can draw; the registries keep them, so
  // the frame never walks the object tree nor the parked pool pieces.
  const long frame = rw->frame;
  std::vector<Renderer*> seen;
  std::vector<ParticleSystem*> systems;
  if (const AnimationSystem* anim = AnimationSystem::Find())
    anim->ForEachParticleSystem([&](ParticleSystem* ps) {
      GameObject* go = ps->gameObject();
      if (ps->IsActiveAndEnabled() && !ps->IsBeingDestroyed() && !go->IsBeingDestroyed() &&
          go->GetScene() && go->GetScene()->IsLoaded() && ps->particleCount() > 0)
        systems.push_back(ps);
    });
  // In the order of the world's objects, as a walk of the objects would find them.
  std::sort(systems.begin(), systems.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
    if (a->gameObject() != b->gameObject())
      return a->gameObject()->WorldIndex() < b->gameObject()->WorldIndex();
    return ComponentPlace(a) < ComponentPlace(b);
  });
  // What can draw, gathered once for every camera with what culling reads: thousands of
  // renderers can be enabled with few in view, each spread over its own renderer, game object,
  // filter and transform, so the walk waits on memory. Each is visited once a frame, not again
  // for every camera.
  struct Candidate {
    Renderer* renderer;
    Mesh* mesh;
    int layer;
    // Points at the matrix itself rather than holding a copy, so it is read only while posesFresh
    // holds.
    const Matrix4x4* world;
    Bounds bounds;
  };
  static thread_local std::vector<Candidate> candidates;
  candidates.clear();
  // Each renderer's record, then its object's, then its transform's are asked for from memory a
  // few renderers before they are read, so the walk waits on several at once, not one by one.
  const std::vector<Renderer*>& enabled = rw->renderers.Enabled();
  // At i = 4 the loop asks for renderer 16, the object of renderer 12 and the transform of
  // renderer 8, reading records that were asked for at i = 0. Prefetching a null address does not
  // fault, but ahead->transform() reads the object, hence the null test.
  constexpr size_t kAhead = 4;
  const size_t count = enabled.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 3 * kAhead < count) __builtin_prefetch(enabled[i + 3 * kAhead]);
    if (i + 2 * kAhead < count) __builtin_prefetch(enabled[i + 2 * kAhead]->gameObject());
    if (i + kAhead < count)
      if (const GameObject* ahead = enabled[i + kAhead]->gameObject())
        __builtin_prefetch(ahead->transform());
    Renderer* r = enabled[i];
    if (!r->IsActiveAndEnabled() || r->IsBeingDestroyed()) continue;
    Mesh* mesh = r->GetMesh();
    if (!mesh || mesh->triangles.empty()) continue;
    GameObject* go = r->gameObject();
    candidates.push_back(
        {r, mesh, go->Layer(), &go->transform()->LocalToWorldMatrix(), r->bounds()});
  }
  // Counts the pooled meshes taken in the whole build, not per camera: quads face one camera, so
  // two cameras need two meshes for one system.
  size_t dynamicUsed = 0;
  bool posesFresh = true;
  for (Camera* cam : Camera::AllCameras()) {
    CameraPass& pass = out.passes.emplace_back();
    pass.camera = cam;
    pass.viewport = cam->pixelRect();
    pass.view = cam->worldToCameraMatrix();
    pass.projection = cam->projectionMatrix();
    pass.position = cam->transform()->Position();
    pass.forward = cam->transform()->Forward();
    pass.clearFlags = cam->clearFlags;
    pass.background = cam->backgroundColor;
    for (ImageEffect* fx : cam->GetComponents<ImageEffect>()) {
      if (fx->enabled() && fx->material) {
        pass.effect = fx->material.get();
        break;
      }
    }
    Plane planes[6];
    FrustumPlanes(pass.projection * pass.view, planes);

    for (const Candidate& can : candidates) {
      Renderer* r = can.renderer;
      Mesh* mesh = can.mesh;
      int layer = can.layer;
      if (!((static_cast<unsigned>(cam->cullingMask) >> layer) & 1u)) continue;
      // An overlay built for an earlier camera may have moved things: then they are read anew.
      const Matrix4x4& world = posesFresh ? *can.world : r->transform()->LocalToWorldMatrix();
      Bounds b = posesFresh ? can.bounds : r->bounds();
      if (Outside(planes, b)) continue;
      float depth = Vector3::Dot(b.center - pass.position, pass.forward);
      float limit = cam->LayerCullDistance(layer);
      // A limit of 0 or less means no distance culling. The spherical test measures from the eye
      // in all directions, the other only along the view direction, so turning the camera changes
      // its result.
      if (limit > 0) {
        float d = cam->layerCullSpherical ? Vector3::Distance(b.center, pass.position) : depth;
        if (d > limit) continue;
      }
      if (r->seenFrame_ != frame) {
        r->seenFrame_ = frame;
        seen.push_back(r);
      }
      const auto& mats = r->sharedMaterials();
      int subs = mesh->SubMeshCount();
      // Without materials there is still one slot, drawn with the missing material. Two parts and
      // three materials draw parts 0, 1, 1; two parts and one material draw only part 0.
      int slots = std::max<int>(1, static_cast<int>(mats.size()));
      Color tint = LightmapSettings::TintFor(r->lightmapIndex);
      for (int i = 0; i < slots; ++i) {
        DrawItem d;
        d.object = r->gameObject();
        d.renderer = r;
        d.mesh = mesh;
        d.subMesh = std::min(i, subs - 1);  // extra slots draw the last part again
        const Material* m = i < static_cast<int>(mats.size()) ? mats[i].get() : nullptr;
        d.material = m ? m : MissingMaterial();
        d.world = world;
        d.lightTint = tint;
        d.depth = depth;
        d.queue = d.material->renderQueue;
        pass.items.push_back(d);
      }
    }

    for (ParticleSystem* ps : systems) {
      int layer = ps->gameObject()->Layer();
      if (!((static_cast<unsigned>(cam->cullingMask) >> layer) & 1u)) continue;
      // The pool grows but its meshes stay put behind shared pointers, so items that already point
      // at one remain valid. A slot is taken only further down, at the increment: a system that is
      // empty or culled leaves its mesh to the next.
      if (dynamicUsed == out.dynamicMeshes.size()) {
        out.dynamicMeshes.push_back(std::make_shared<Mesh>());
        out.dynamicMeshes.back()->name = "particles";
      }
      Mesh& mesh = *out.dynamicMeshes[dynamicUsed];
      Bounds b;
      if (!BuildParticles(*ps, cam->transform()->Right(), cam->transform()->Up(), pass.position,
                          mesh, b))
        continue;
      if (Outside(planes, b)) continue;
      float depth = Vector3::Dot(b.center - pass.position, pass.forward);
      float limit = cam->LayerCullDistance(layer);
      if (limit > 0) {
        float d = cam->layerCullSpherical ? Vector3::Distance(b.center, pass.position) : depth;
        if (d > limit) continue;
      }
      ++dynamicUsed;
      ++pass.particleMeshes;
      // The world matrix is left at its default, since the quads are already in world space.
      DrawItem d;
      d.object = ps->gameObject();
      d.mesh = &mesh;
      d.material = ParticleDrawMaterial(*ps);
      d.depth = depth;
      d.queue = d.material->renderQueue;
      pass.items.push_back(d);
    }

    std::stable_sort(pass.items.begin(), pass.items.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                       // Opaque items go first, then lower queues. Among transparent ones the
                       // sorting order decides, then the farther item, since blending needs what
                       // lies behind to be drawn already.
                       bool ta = Transparent(a), tb = Transparent(b);
                       if (ta != tb) return tb;
                       if (a.queue != b.queue) return a.queue < b.queue;
                       if (ta) {
                         int oa = a.renderer ? a.renderer->sortingOrder : 0;
                         int ob = b.renderer ? b.renderer->sortingOrder : 0;
                         if (oa != ob) return oa < ob;
                         return a.depth > b.depth;
                       }
                       // Opaque: alike draws next to each other so the back end can instance.
                       if (a.material->GetShader() != b.material->GetShader())
                         return a.material->GetShader() < b.material->GetShader();
                       // Pointer order has no meaning of its own; it only brings equal materials
                       // and meshes together. Among full equals the nearest comes first.
                       if (a.material != b.material) return a.material < b.material;
                       if (a.mesh != b.mesh) return a.mesh < b.mesh;
                       if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
                       return a.depth < b.depth;
                     });

    for (OverlaySource* src : cam->Overlays()) {
      src->BuildDrawList(pass.overlay, width, height);
      posesFresh = false;
    }
  }

  // Visibility changes: those drawn now that were not, and those no longer drawn, told in the
  // order of the registry. Callbacks may add or remove renderers, so they run on a copy.
  std::vector<Renderer*> changed;
  // If A and B were visible and this build saw B and C, then C is told true and A false, while B
  // hears nothing.
  for (Renderer* r : seen)
    if (!r->isVisible()) changed.push_back(r);
  for (Renderer* r : rw->renderers.Visible())
    if (r->seenFrame_ != frame) changed.push_back(r);
  std::sort(changed.begin(), changed.end(), [](const Renderer* a, const Renderer* b) {
    return RendererRegistry::Place(a) < RendererRegistry::Place(b);
  });
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  changes.reserve(changed.size());
  // The outcome is fixed before the first callback runs, and the Ref lets a renderer destroyed by
  // an earlier callback be skipped.
  for (Renderer* r : changed) changes.push_back({Ref<Renderer>(r), r->seenFrame_ == frame});
  for (auto& [ref, v] : changes)
    if (Renderer* r = ref.Get()) r->SetVisible(v);
}

}  // namespace engine
