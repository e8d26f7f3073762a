#pragma once
// Things that draw: the base Renderer with its material slots, and the mesh pair MeshFilter
// (which mesh) + MeshRenderer (how). Scene data:
//   {"type": "MeshFilter", "fields": {"mesh": "box"}}
//   {"type": "MeshRenderer", "fields": {"materials": ["Rock", "Materials/Moss"]}}
//
// Materials are shared unless a renderer asks for its own: material() and materials() copy the
// shared ones on first use; the copies belong to the renderer and go when it is destroyed or
// its slots are replaced. A renderer whose object hears "OnBecameVisible" and
// "OnBecameInvisible" (registered methods) is told when it starts or stops being drawn by any
// camera.
//
// A renderer tells the world's registry when it is enabled and disabled (OnEnable, OnDisable):
// a type deriving from it that overrides those calls the base's.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Material;
class Mesh;
class Archive;
class RenderWorld;
class FrameBuilder;

class Renderer : public Component {
  ENGINE_COMPONENT(Renderer)

 public:
  Renderer();
  ~Renderer() override;

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0; null when there is none.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // Slot 0 as this renderer's own copy, made on first use; null when the slot is empty.
  std::shared_ptr<Material> material();
  // Every slot as this renderer's own copy.
  std::vector<std::shared_ptr<Material>> materials();
  // Takes the material as this renderer's own for slot 0.
  void SetMaterial(std::shared_ptr<Material> material);
  // Resource names ("Rock" or "Materials/Rock"); a missing one leaves its slot empty.
  void SetMaterialNames(const std::vector<std::string>& names);

  // Plain switches; nothing casts shadows yet.
  bool castShadows = true;
  bool receiveShadows = true;
  int lightmapIndex = -1;  // entry of LightmapSettings::lightmaps; -1 none
  Vector4 lightmapScaleOffset{1, 1, 0, 0};
  int sortingOrder = 0;  // among transparent renderers of one queue, lower draws first

  // World-space box around what it draws.
  Bounds bounds() const;
  virtual Bounds LocalBounds() const { return {}; }
  // What it draws; null when nothing.
  virtual Mesh* GetMesh() const { return nullptr; }
  // Drawn by some camera in the last drawn frame.
  bool isVisible() const { return visible_; }

  template <class A>
  void Fields(A& a) {
    SerializeMaterials(a);
    a("castShadows", castShadows);
    a("receiveShadows", receiveShadows);
    a("lightmapIndex", lightmapIndex);
    a("lightmapScaleOffset", lightmapScaleOffset);
    a("sortingOrder", sortingOrder);
  }

  // Drawing back ends.
  void SetVisible(bool visible);
  uint64_t Order() const { return order_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RendererRegistry;
  friend class FrameBuilder;
  void SerializeMaterials(Archive& a);
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // the slot holds this renderer's own copy
  bool visible_ = false;
  uint64_t order_ = 0;
  RenderWorld* registry_ = nullptr;
  int places_[3] = {-1, -1, -1};  // in the registry's lists
  long seenFrame_ = -1;           // the last frame a camera took it
};

class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter)

 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // A primitive or mesh resource name; unknown names leave no mesh (and an error log).
  void SetMeshName(const std::string& name);

  template <class A>
  void Fields(A& a) {
    SerializeMesh(a);
  }

 private:
  void SerializeMesh(Archive& a);
  std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)

 public:
  // The mesh of the MeshFilter on the same object.
  Mesh* GetMesh() const override;
  Bounds LocalBounds() const override;

 private:
  mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
