/*
 * Implements the material slots, world registration and scene data of renderers and mesh filters.
 * A renderer joins the registry of the world that is current at its construction and reports
 * enabling, disabling and visibility to that same registry until it is destroyed. Its slots live
 * in two vectors of equal length, the materials and a flag telling whether the renderer owns its
 * copy, and the setters update both. MeshRenderer finds its mesh through the MeshFilter beside it,
 * and bounds() carries that mesh's box into world space.
 */
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LiveAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Renderer)
ENGINE_DEFINE_COMPONENT(MeshFilter)
ENGINE_DEFINE_COMPONENT(MeshRenderer)

namespace {

// Gives the axis-aligned box around the transformed one: each world extent sums the local extents
// weighted by the absolute values of a matrix row, so no corner has to be transformed. A quarter
// turn about z takes extents (1, 2, 3) to (2, 1, 3).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  Vector3 c = m.MultiplyPoint3x4(local.center);
  Vector3 e;
  for (int r = 0; r < 3; ++r)
    e[r] = std::fabs(m.At(r, 0)) * local.extents.x + std::fabs(m.At(r, 1)) * local.extents.y +
           std::fabs(m.At(r, 2)) * local.extents.z;
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

// A slot as written into copies and scene data: its resource name, or a live number for one
// made in code, or null.
Json WriteAsset(const std::shared_ptr<Material>& m) {
  if (!m) return nullptr;
  if (!m->ResourcePath().empty()) return m->ResourcePath();
  return Json{{"live", LiveAssets<Material>::Name(m)}};
}

}  // namespace

Renderer::Renderer() {
  // Kept for the destructor, as another world may be current by then; without a world it stays
  // null and order_ stays 0.
  registry_ = RenderWorld::Current();
  if (registry_) {
    registry_->renderers.Add(this);
    order_ = registry_->nextOrder++;
  }
}

Renderer::~Renderer() {
  if (registry_) registry_->renderers.Remove(this);
}

void Renderer::OnEnable() {
  if (registry_) registry_->renderers.SetEnabled(this, true);
}

void Renderer::OnDisable() {
  if (registry_) registry_->renderers.SetEnabled(this, false);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

// Copies once for each assignment, since the flag is then set; later calls return the same copy,
// and replacing the slot clears the flag again.
std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  if (!owned_[0]) {
    materials_[0] = materials_[0]->Copy();
    owned_[0] = true;
  }
  return materials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i] && !owned_[i]) {
      materials_[i] = materials_[i]->Copy();
      owned_[i] = true;
    }
  }
  return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // Slot 0 exists by now, as SetSharedMaterial adds it when the list was empty; a null material is
  // not marked as owned.
  owned_[0] = materials_[0] != nullptr;
}

void Renderer::SetMaterialNames(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<Material>> list;
  for (const auto& n : names) list.push_back(n.empty() ? nullptr : Material::Load(n));
  SetSharedMaterials(std::move(list));
}

void Renderer::SerializeMaterials(Archive& a) {
  Json j;
  if (a.IsWriting()) {
    j = Json::array();
    for (const auto& m : materials_) j.push_back(WriteAsset(m));
    a("materials", j);
    return;
  }
  a("materials", j);
  // Null leaves the present slots alone, while an empty list clears them.
  if (j.is_null()) return;
  if (!j.is_array()) {
    a.AddError("materials must be a list of material names");
    return;
  }
  std::vector<std::shared_ptr<Material>> list;
  for (const auto& e : j) {
    if (e.is_string()) {
      list.push_back(Material::Load(e.get<std::string>()));
    } else if (e.is_object() && e.contains("live") && e["live"].is_number_unsigned()) {
      list.push_back(LiveAssets<Material>::Find(e["live"].get<uint64_t>()));
    } else {
      // An entry of another form still takes up a slot, so the materials after it keep their
      // places.
      list.push_back(nullptr);
    }
  }
  SetSharedMaterials(std::move(list));
}

Bounds Renderer::bounds() const {
  return TransformBounds(LocalBounds(), transform()->LocalToWorldMatrix());
}

void Renderer::SetVisible(bool v) {
  if (visible_ == v) return;
  // Set before the message goes out, so a handler that asks isVisible() gets the new state.
  visible_ = v;
  if (registry_) registry_->renderers.SetVisible(this, v);
  if (GameObject* go = gameObject()) go->SendMessage(v ? "OnBecameVisible" : "OnBecameInvisible");
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
}

void MeshFilter::SetMeshName(const std::string& name) {
  mesh_ = name.empty() ? nullptr : Mesh::Get(name);
}

void MeshFilter::SerializeMesh(Archive& a) {
  Json j;
  if (a.IsWriting()) {
    if (!mesh_)
      j = nullptr;
    else if (!mesh_->ResourceName().empty())
      j = mesh_->ResourceName();
    else
      j = Json{{"live", LiveAssets<Mesh>::Name(mesh_)}};
    a("mesh", j);
    return;
  }
  a("mesh", j);
  if (j.is_string()) {
    SetMeshName(j.get<std::string>());
  } else if (j.is_object() && j.contains("live") && j["live"].is_number_unsigned()) {
    mesh_ = LiveAssets<Mesh>::Find(j["live"].get<uint64_t>());
  } else if (!j.is_null()) {
    a.AddError("mesh must be a mesh name");
  }
}

Mesh* MeshRenderer::GetMesh() const {
  MeshFilter* f = filter_.Get();
  // The object is searched only while the cached reference gives null, so a filter added later is
  // still found.
  if (!f) {
    f = GetComponent<MeshFilter>();
    filter_ = f;
  }
  return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
  Mesh* m = GetMesh();
  return m ? m->GetBounds() : Bounds();
}

}  // namespace engine
