// Copies of objects with their children and components.

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// References into the copied tree point at the copy; others keep their target.
class CloneRefs : public RefResolver {
 public:
  // Maps originals to copies: game objects, their transforms and their components. It must be
  // complete before any field is copied, or a reference to a sibling created later would stay on
  // the original.
  std::unordered_map<const Object*, Object*> map;

  void WriteRef(const RefBase& ref, Json& out) override {
    ObjectHandle h = ref.Handle();
    if (!ref.GetObject()) {
      out = nullptr;
      return;
    }
    out = Json::array({h.index, h.generation});
  }
  void CopyRef(RefBase& ref, const TypeInfo*) override {
    Object* o = ref.GetObject();
    if (!o) {
      ref.Reset();
      return;
    }
    auto it = map.find(o);
    ref.Set(it != map.end() ? it->second : o);
  }
  void ReadRef(const Json& in, RefBase& ref, const TypeInfo*) override {
    if (!in.is_array() || in.size() != 2) {
      ref.Reset();
      return;
    }
    // The pair that WriteRef produced still names the original, so it is resolved first and then
    // mapped in the same way as in CopyRef.
    ObjectHandle h{in[0].get<uint32_t>(), in[1].get<uint32_t>()};
    Object* o = Object::Resolve(h);
    auto it = map.find(o);
    ref.Set(it != map.end() ? it->second : o);
  }
};

// One component and its copy, queued by CopyTree for the field pass in Instantiate.
struct Pair {
  const Component* src;
  Component* dst;
};

// Builds objects and components depth first and records them in refs and pairs, but copies no
// component fields. Instantiate does that once the whole tree exists.
GameObject* CopyTree(World& w, const GameObject* src, Scene* scene, Transform* parent,
                     CloneRefs& refs, std::vector<Pair>& pairs) {
  GameObject* dst = w.NewObject(src->Name(), scene);
  refs.map[src] = dst;
  refs.map[src->transform()] = dst->transform();
  if (parent) dst->transform()->SetParent(parent, false);
  dst->SetTag(src->Tag());
  dst->SetLayer(src->Layer());
  Transform* st = src->transform();
  dst->transform()->SetLocalPositionAndRotation(st->LocalPosition(), st->LocalRotation());
  dst->transform()->SetLocalScale(st->LocalScale());
  if (parent) dst->SetActive(src->ActiveSelf());
  for (const auto& c : src->Components()) {
    // The new object already has its own transform, mapped above, so adding another is skipped. A
    // component on its way out gets no copy and no map entry.
    if (c.get() == src->transform() || c->IsBeingDestroyed()) continue;
    Component* copy = dst->AddComponent(c->Type());
    if (!copy) continue;
    copy->SetEnabled(c->enabled());
    refs.map[c.get()] = copy;
    pairs.push_back({c.get(), copy});
  }
  for (Transform* child : st->Children())
    CopyTree(w, child->gameObject(), scene, dst->transform(), refs, pairs);
  return dst;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate was given no object");
    return nullptr;
  }
  World& w = World::Current();
  CloneRefs refs;
  std::vector<Pair> pairs;
  // Built under a switched-off root so that nothing wakes before its fields are set.
  Scene* scene = parent ? parent->gameObject()->GetScene() : w.ActiveScene();
  // Building under a holder also keeps the new objects out of the tree being walked: with a parent
  // inside the original, the recursion would otherwise meet its own copies.
  GameObject* holder = w.NewObject("__instantiate", w.TemplateScene());
  GameObject* root = CopyTree(w, original, w.TemplateScene(), holder->transform(), refs, pairs);
  // Each copy reads what its original writes; plain values pass without a JSON detour.
  FieldCopy copy;
  for (const Pair& p : pairs) {
    // The buffer is shared by all pairs, so the previous component's values must go first.
    copy.Clear();
    {
      Archive out(Capturing, copy, &refs);
      const_cast<Component*>(p.src)->Serialize(out);
    }
    Archive in(Applying, copy, &refs);
    p.dst->Serialize(in);
  }
  // Place: under the parent with the original's local pose, else at the original's world pose.
  Vector3 wp = original->transform()->Position();
  Quaternion wr = original->transform()->Rotation();
  if (parent) {
    root->transform()->SetParent(parent, false);
  } else {
    root->transform()->SetParent(nullptr, false);
    root->transform()->SetPositionAndRotation(wp, wr);
    // With no parent, local scale is world scale, so the ancestors' scale is folded in: 2 under a
    // parent scaled by 3 becomes 6.
    root->transform()->SetLocalScale(original->transform()->LossyScale());
    w.MoveToScene(root, scene);
  }
  // Both branches have moved root out of the holder by now.
  w.DestroyImmediate(holder);
  return root;
}

// Overwrites position and rotation in world space after placement, even under a parent; scale
// stays as placed.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  GameObject* go = Instantiate(original, parent);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

}  // namespace engine
