/*
 * Runs the life of scene objects: creation, attaching components, switching them on and off,
 * searching, and the transform tree. Activation flows down the tree: SetActive and SetParent work
 * out whether the parent is active and hand that to RefreshActive, which wakes, enables or
 * disables components and recurses into children. Callbacks may change the very state being
 * walked, so flags are set before a callback and tested again after it. World poses are computed
 * lazily: setters mark a subtree dirty, and reads go through UpdateWorld. World holds the object
 * list, the start and destroy queues and the coroutines.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Invariant.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Reads the mark an object's destructor leaves. The sanitizer's type check is off for the read:
// a freed object fails it by design, and the invariant reports it instead.
__attribute__((no_sanitize("vptr"))) bool Live(const Object* o) {
  return o->IsLiveObject();
}
}  // namespace

ENGINE_DEFINE_COMPONENT(Transform)

// ---------------------------------------------------------------- Component

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::Name() const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string empty;
  return gameObject_ ? gameObject_->Name() : empty;
}

const std::string& Component::Tag() const {
  return gameObject_->Tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

// Records the wish even while the object is inactive or the component not yet awake; RefreshActive
// or Attach acts on it later. onEnableCalled_ tells whether OnEnable is in force, which keeps
// OnEnable and OnDisable paired.
void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (destroyed_ || !gameObject_ || !gameObject_->ActiveInHierarchy() || !awoken_) return;
  if (on) {
    if (!onEnableCalled_) EnableNow();
  } else {
    if (onEnableCalled_) DisableNow();
  }
}

// Bookkeeping around OnEnable and OnDisable, shared by every path that switches a component.
void Component::EnableNow() {
  // Set before the callback: if OnEnable disables the component, SetEnabled sees the flag and runs
  // DisableNow, which clears it again, and the test below then keeps the component out of the
  // queues.
  onEnableCalled_ = true;
  OnEnable();
  if (!onEnableCalled_) return;  // switched off again from OnEnable
  World& w = World::Current();
  // A component that has started before goes straight back to the updaters, so it is not queued
  // for a second start.
  if (!started_)
    w.QueueStart(this);
  else
    w.AddUpdater(this);
}

// Clears the flag and leaves the updaters before OnDisable runs, so a component that enables
// itself again from there keeps its new registration.
void Component::DisableNow() {
  onEnableCalled_ = false;
  World::Current().RemoveUpdater(this);
  OnDisable();
}

Coroutine Component::StartCoroutine(Routine routine) {
  return World::Current().Routines().Start(this, {}, std::move(routine));
}

// Stops this component's routines of the same name first, so starting a name again replaces the
// old run.
Coroutine Component::StartCoroutine(std::string_view name, Routine routine) {
  auto& r = World::Current().Routines();
  r.StopNamed(this, name);
  return r.Start(this, std::string(name), std::move(routine));
}

void Component::StopCoroutine(std::string_view name) {
  World::Current().Routines().StopNamed(this, name);
}

void Component::StopCoroutine(Coroutine handle) {
  if (handle) World::Current().Routines().Stop(handle.Id());
}

void Component::StopAllCoroutines() {
  World::Current().Routines().StopAll(this);
}

void Component::SendMessage(std::string_view method, const std::string& arg) const {
  if (gameObject_) gameObject_->SendMessage(method, arg);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  World& w = World::Current();
  return w.NewObject(std::move(name), w.ActiveScene());
}

// The object is made in the parent's scene from the start, so SetParent has no scene change to
// carry out. Passing false keeps the local pose instead of the world pose.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  World& w = World::Current();
  GameObject* go =
      w.NewObject(std::move(name), parent ? parent->gameObject()->scene_ : w.ActiveScene());
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

// A layer out of range is logged and the old one stays.
void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " is outside 0..31", this);
    return;
  }
  layer_ = layer;
}

// Takes ownership of the component and wakes it at once if the object is active; otherwise Awake
// waits for RefreshActive. When a one-per-object type is already present, the new component is
// freed on return and the existing one is handed back, so callers must use the returned pointer.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
  if (!ENGINE_INVARIANT(Live(this), "AddComponent on an object that is already freed", nullptr))
    return nullptr;
  // A type that allows one per object keeps the one it has.
  const TypeInfo& type = c->Type();
  if (type.OnePerObject())
    for (const auto& have : components_)
      if (!have->destroyed_ && &have->Type() == &type) {
        ENGINE_INVARIANT(false, "A second " + type.Name() + " on '" + Name() + "', which allows one",
                         this);
        return have.get();
      }
  // Stays valid if Awake adds components and the vector grows, since the vector moves its owning
  // pointers, not the components.
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  World::NoteFindableChange();
  if (activeInHierarchy_) {
    // Set before Awake, so that a SetEnabled call inside it takes effect immediately.
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, deactivated the object, or already
    // enabled the component through SetEnabled; each case must skip this second step.
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy_ && !raw->onEnableCalled_)
      raw->EnableNow();
  }
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  auto c = type.Create();
  if (!c) {
    Log::Error("Cannot add component of abstract type " + type.Name(), this);
    return nullptr;
  }
  return Attach(std::move(c));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && type.IsInstance(c.get())) return c.get();
  return nullptr;
}

// Depth first: this object's components, then each child's subtree in sibling order. Without
// includeInactive an inactive object ends its whole branch, as nothing below it can be active.
// With firstOnly, out must be empty on entry, because a non-empty out is what stops the search.
void GameObject::CollectComponents(Match match, bool includeInactive, std::vector<Component*>& out,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyed_ || !match(c.get())) continue;
    out.push_back(c.get());
    if (firstOnly) return;
  }
  for (Transform* child : transform_->Children()) {
    child->gameObject()->CollectComponents(match, includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

// The size is read again on each pass, so a component added by a receiver gets the message too if
// it has the method.
bool GameObject::SendMessage(std::string_view method, const std::string& arg) const {
  bool any = false;
  // Index loop: a receiver may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (const auto* m = c->Type().FindMethod(method)) {
      any = true;
      (*m)(*c, arg);
    }
  }
  return any;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->Parent();
  // A root object has its scene in place of a parent: it is active just when that scene is loaded.
  bool parentActive = p ? p->gameObject()->activeInHierarchy_ : (scene_ && scene_->loaded_);
  RefreshActive(parentActive);
}

// Brings this object and its subtree in line with the parent's state, calling Awake, OnEnable and
// OnDisable where needed. An object with activeSelf_ off stays inactive under an active parent,
// and its children are then left alone.
void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  // Changed before any callback, so callbacks see the new state, a nested SetActive can reverse
  // it, and components attached meanwhile wake in Attach.
  activeInHierarchy_ = now;
  World& w = World::Current();
  if (now) {
    for (size_t i = 0; i < components_.size(); ++i) {
      if (!activeInHierarchy_) return;  // a callback switched us off again
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!activeInHierarchy_) return;
      }
      if (c->enabled_ && !c->onEnableCalled_ && !c->destroyed_) c->EnableNow();
    }
    // A copy, because callbacks may reparent children while this loop runs.
    std::vector<Transform*> kids = transform_->Children();
    for (Transform* t : kids) {
      if (!activeInHierarchy_) return;
      // A child that was moved away has already been refreshed by SetParent against its new
      // parent.
      if (t->Parent() == transform_) t->gameObject()->RefreshActive(true);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->onEnableCalled_) c->DisableNow();
      // Comes after OnDisable, so routines started there stop as well. It also covers disabled
      // components, whose routines go on running while the object is active.
      if (c->routineCount_ > 0) w.Routines().StopAll(c);
      if (activeInHierarchy_) return;  // reactivated from OnDisable
    }
    std::vector<Transform*> kids = transform_->Children();
    for (Transform* t : kids)
      if (t->Parent() == transform_) t->gameObject()->RefreshActive(false);
  }
}

// With a slash, the first part must name an active root and the rest is resolved by
// Transform::Find: "a/b/c" looks for "b/c" under root "a". If that finds nothing active, later
// roots of the same name are tried. Without a slash, the first match in the world's object list
// wins.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  World& w = World::Current();
  if (nameOrPath.find('/') != std::string_view::npos) {
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (Scene* s : w.Scenes()) {
      if (!s->IsLoaded()) continue;
      for (GameObject* r : s->RootObjects()) {
        if (r->Name() != rootName || !r->ActiveInHierarchy()) continue;
        Transform* t = r->transform()->Find(rest);
        if (t && t->gameObject()->ActiveInHierarchy()) return t->gameObject();
      }
    }
    return nullptr;
  }
  for (const auto& o : w.AllObjects())
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == nameOrPath) return o.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& o : World::Current().AllObjects())
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& o : World::Current().AllObjects())
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

void Destroy(GameObject* object) {
  if (!object) return;
  if (!ENGINE_INVARIANT(Live(object), "Destroy of an object that is already freed",
                        nullptr))
    return;
  World::Current().QueueDestroy(object);
}

void Destroy(Component* component) {
  if (!component) return;
  if (!ENGINE_INVARIANT(Live(component), "Destroy of a component that is already freed",
                        nullptr))
    return;
  // Other code uses an object's transform without a null check, so it must live as long as the
  // object.
  if (detail::IsA<Transform>(component)) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object", component);
    return;
  }
  World::Current().QueueDestroy(component);
}

// Moves the whole tree the object belongs to, since a child shares its root's scene; the root's
// other descendants are kept too.
void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform()->Root();
  World& w = World::Current();
  w.MoveToScene(root->gameObject(), w.PersistentScene());
}

std::vector<Component*> detail::FindComponents(bool (*match)(const Component*),
                                               bool includeInactive) {
  std::vector<Component*> out;
  for (const auto& o : World::Current().AllObjects()) {
    if (o->IsBeingDestroyed()) continue;
    Scene* s = o->GetScene();
    // Objects in scenes that are not loaded are left out even when inactive ones are asked for.
    if (!s || !s->IsLoaded()) continue;
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (!c->IsBeingDestroyed() && match(c.get())) out.push_back(c.get());
  }
  return out;
}

// Applies the same filters as detail::FindComponents, but tests against a type known at run time.
std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive) {
  std::vector<Component*> out;
  for (const auto& o : World::Current().AllObjects()) {
    if (o->IsBeingDestroyed()) continue;
    Scene* s = o->GetScene();
    if (!s || !s->IsLoaded()) continue;
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (!c->IsBeingDestroyed() && type.IsInstance(c.get())) out.push_back(c.get());
  }
  return out;
}

// ---------------------------------------------------------------- Transform

namespace {
// One hook shared by all transforms; it is called for those with poseWatchers_ above zero.
Transform::PoseHook gPoseHook = nullptr;
}

void Transform::SetPoseHook(PoseHook hook) {
  gPoseHook = hook;
}

void Transform::MarkDirty() {
  // A dirty transform's descendants are dirty too, so the walk can stop there.
  if (dirty_) return;
  dirty_ = true;
  // Rises when a clean transform turns dirty, not on each setter call: two moves with no read of
  // the world pose between them count once.
  ++version_;
  if (poseWatchers_ > 0 && gPoseHook) gPoseHook(this);
  for (Transform* c : children_) c->MarkDirty();
}

uint64_t Transform::Version() const {
  return version_;
}

// Brings the ancestors up to date first, then combines with the parent. A clean transform
// therefore has clean ancestors, which is the rule that lets MarkDirty stop early.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    // Kept apart from the matrix, which also carries scale, and normalized so rounding errors do
    // not build up down a deep tree.
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  // Elements 12 to 14 hold the matrix's translation.
  worldPosition_ = {world_.m[12], world_.m[13], world_.m[14]};
  dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q.Normalized();
  MarkDirty();
}

Vector3 Transform::Position() const {
  UpdateWorld();
  return worldPosition_;
}

Quaternion Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotation: 3 under a parent of 2 gives 6. Under a
// rotated, unevenly scaled parent this is an approximation.
Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ =
      parent_ ? (Quaternion::Inverse(parent_->Rotation()) * q).Normalized() : q.Normalized();
  MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(Vector3 d, bool worldSpace) {
  if (worldSpace)
    SetPosition(Position() + d);
  else
    SetPosition(Position() + TransformDirection(d));
}

// The side of the multiplication picks the axes: r on the left turns about the world's axes, r on
// the right about the transform's own.
void Transform::Rotate(Vector3 e, bool worldSpace) {
  Quaternion r = Quaternion::Euler(e);
  if (worldSpace)
    SetRotation(r * Rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

// Swings the offset from the point, then turns the object by the same angle. Half a turn about y
// around the origin takes (1, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float deg) {
  Quaternion q = Quaternion::AngleAxis(deg, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - Position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
  return children_[i];
}

// Follows the path one name at a time; ".." climbs and yields null above a root, and an empty path
// gives this transform. The first child with a matching name is taken without going back: if two
// children are called "a" and just the second has a "b", "a/b" is not found.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      if (!cur) return nullptr;
      continue;
    }
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->Name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as its own child, so SetParent's check also refuses parenting an object to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const auto& roots = gameObject()->GetScene()->RootObjects();
  for (size_t i = 0; i < roots.size(); ++i)
    if (roots[i] == gameObject()) return static_cast<int>(i);
  return 0;
}

// The index counts places after removal: moving A to 2 in A, B, C leaves B, C, and inserting at 2
// gives B, C, A. Values out of range are clamped.
void Transform::SetSiblingIndex(int i) {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    i = std::clamp(i, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + i, this);
  } else if (Scene* s = gameObject()->GetScene()) {
    auto& roots = s->roots_;
    roots.erase(std::find(roots.begin(), roots.end(), gameObject()));
    i = std::clamp(i, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + i, gameObject());
  }
}

void Transform::SetAsLastSibling() {
  // Larger than any real list, so the clamp puts it at the end.
  SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs a copy.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

// Relinks the transform, moves its subtree to the new parent's scene, restores the world pose if
// asked, and refreshes activation last, so callbacks meet the finished tree. With a null parent it
// becomes a root of the scene it is in.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent && !ENGINE_INVARIANT(Live(parent), "SetParent under a freed transform",
                                  nullptr))
    return;
  if (parent == parent_) return;
  // Such a link would close a loop, and the walks up to the root would not end.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot parent an object under itself or its descendant", this);
    return;
  }
  GameObject* go = gameObject();
  // The world pose has to be read before the links change, because it is computed through the old
  // parent.
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();
  Scene* oldScene = go->scene_;
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
  } else if (oldScene) {
    auto& roots = oldScene->roots_;
    auto it = std::find(roots.begin(), roots.end(), go);
    if (it != roots.end()) roots.erase(it);
  }
  parent_ = parent;
  Scene* newScene = parent ? parent->gameObject()->scene_ : oldScene;
  if (parent)
    parent->children_.push_back(this);
  else if (newScene)
    newScene->roots_.push_back(go);
  if (newScene != oldScene) {
    // The subtree follows its new parent's scene.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->scene_ = newScene;
      for (Transform* c : t->children_) stack.push_back(c);
    }
    // Moving out of an unloaded scene into a loaded one makes the subtree's components visible to
    // the searches.
    if (newScene && newScene->IsLoaded() && !(oldScene && oldScene->IsLoaded()))
      World::NoteFindableChange();
  }
  dirty_ = false;  // force the walk below to reach the whole subtree
  MarkDirty();
  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(wp);
      localRotation_ = (Quaternion::Inverse(parent->Rotation()) * wr).Normalized();
      Vector3 ps = parent->LossyScale();
      // Divides out the parent's scale: a world scale of 6 under a parent of 2 becomes 3. On an
      // axis where the parent's scale is 0, the world scale is stored as it is.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                     ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    // Still dirty from the walk above, so MarkDirty would return at once; clearing the flag lets
    // the version rise and the hook run with the final local pose.
    dirty_ = false;
    MarkDirty();
  }
  bool parentActive =
      parent ? parent->gameObject()->ActiveInHierarchy() : (newScene && newScene->IsLoaded());
  go->RefreshActive(parentActive);
}

}  // namespace engine
