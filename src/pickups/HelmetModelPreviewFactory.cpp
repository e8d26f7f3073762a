/*
 * Indexes the scene's helmet lists by name and by kind on waking, then builds preview models on
 * request from the name index. The look-ups hold copies, so a change to the lists takes effect
 * only after Index runs again.
 */
#include "src/pickups/HelmetModelPreviewFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/run/SceneInstance.h"

ENGINE_DEFINE_COMPONENT(HelmetModelPreviewFactory)

HelmetModelPreviewFactory* HelmetModelPreviewFactory::Instance() {
  return SceneInstance<HelmetModelPreviewFactory>();
}

void HelmetModelPreviewFactory::Awake() {
  SetSceneInstance(this);
  Index();
}

void HelmetModelPreviewFactory::Index() {
  // Cleared first, so a second run does not report every entry as a repeat.
  name2setup.clear();
  helmetThatMatchHelmType.clear();
  for (const HelmetModelMenuData& h : helmets)
    if (!name2setup.emplace(h.name, h).second)
      engine::Log::Error("Helmet model set " + h.name + " is listed twice", this);
  for (const HelmetSelection& s : HelmetSelector)
    if (!helmetThatMatchHelmType.emplace(s.helmType, s.helmetPrefab).second)
      engine::Log::Error("There are more helmets assigned to the helmet selection", this);
}

std::string HelmetModelPreviewFactory::ModelNameOf(Helmets::HelmType type) {
  const Helmets::Helm* h = Helmets::helmData().Find(type);
  return h ? h->helmModelName : std::string();
}

engine::GameObject* HelmetModelPreviewFactory::GetHelmetModelForScroll(const std::string& name,
                                                                       Helmets::HelmType) {
  auto it = name2setup.find(name);
  if (it == name2setup.end()) return nullptr;
  const HelmetModelMenuData& d = it->second;
  const std::string& path = d.helmetPrefabInScroll.empty() ? d.helmetPrefab : d.helmetPrefabInScroll;
  if (path.empty() || !engine::Resources::Exists(path)) {
    engine::Log::Error("Helmet model set " + name + " has no template at '" + path + "'", this);
    return nullptr;
  }
  // The turn and the height go on the model under this root, which leaves the root's own transform
  // free for the caller.
  engine::GameObject* root = engine::GameObject::Create("Helmet: " + name);
  engine::GameObject* model = engine::Resources::Instantiate(path, root->transform());
  if (!model) {
    engine::Destroy(root);
    return nullptr;
  }
  engine::Transform* t = model->transform();
  t->SetLocalRotation(GetHelmetDefaultRotation(name));
  engine::Vector3 p = t->LocalPosition();
  // The height adds to the template's own: 0.5 with a menuYPos of 0.2 gives 0.7.
  t->SetLocalPosition({p.x, p.y + d.menuYPos, p.z});
  return root;
}

engine::Quaternion HelmetModelPreviewFactory::GetHelmetDefaultRotation(const std::string& name) const {
  auto it = name2setup.find(name);
  if (it == name2setup.end()) return engine::Quaternion::Euler({194, 110.5f, 180});
  // The half turn is the right-hand factor, so it is made about the model's own up axis before the
  // set's angles apply.
  return engine::Quaternion::Euler(it->second.eulerAngles) *
         engine::Quaternion::Euler({0, 180, 0});
}
