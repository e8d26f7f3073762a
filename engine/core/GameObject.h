#pragma once
// A named scene object with a transform, tag, layer, activation and components.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene.
  static GameObject* Create(std::string name = "GameObject");
  // A new object under the given parent (local pose zero), active.
  static GameObject* Create(std::string name, Transform* parent);

  ~GameObject() override;

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* GetScene() const { return scene_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the named registered method on every component of this object that has it.
  // Returns whether any had it.
  bool SendMessage(std::string_view method, const std::string& arg = {}) const;

  // Active object by name anywhere in the loaded scenes; a path "a/b" starts from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  bool IsBeingDestroyed() const { return destroyPending_; }
  // Place among the world's objects: the order FindObjectsOfType walks them in.
  size_t WorldIndex() const { return worldIndex_; }

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, Scene* scene);
  Component* Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  using Match = bool (*)(const Component*);
  void CollectComponents(Match match, bool includeInactive, std::vector<Component*>& out,
                         bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  size_t worldIndex_ = 0;
};

// Destroys at the end of this frame (children and components too).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Copies the object with its children and components; references inside the copy point into
// the copy. Placed under parent (local pose kept) or at the root of the active scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
  if (!originalComponent) return nullptr;
  GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}
// Keeps the object's root alive across scene loads and unloads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}
std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive);
namespace detail {
std::vector<Component*> FindComponents(bool (*match)(const Component*), bool includeInactive);
// A component type that registers itself (its own ENGINE_COMPONENT): type tests go through the
// registered type ids. Others (interfaces, a subclass without its own registration) are tested
// by the language's cast.
template <class T>
concept RegisteredComponent = std::is_base_of_v<Component, T> && requires {
  T::StaticType();
} && std::is_same_v<decltype(&T::Type), const TypeInfo& (T::*)() const>;
#ifndef NDEBUG
// The registered type ids agree with the language's cast. Both answers depend on the object's
// class alone, so each class is checked once for each T: the cast is slow in the sanitized
// build, and type tests run for every component a search walks. (Objects live on one thread.)
template <class T>
void CheckIsA(const Component* c, bool is) {
  static std::vector<const std::type_info*> checked;  // sorted
  static const std::type_info* recent[64] = {};       // a look-up that usually hits
  const std::type_info* cls = &typeid(*c);
  const std::type_info*& slot = recent[(reinterpret_cast<std::uintptr_t>(cls) >> 4) & 63];
  if (slot == cls) return;
  auto at = std::lower_bound(checked.begin(), checked.end(), cls, std::less<>());
  if (at == checked.end() || *at != cls) {
    assert(is == (dynamic_cast<const T*>(c) != nullptr));
    checked.insert(at, cls);
  }
  slot = cls;
}
#endif
template <class T>
bool IsA(const Component* c) {
  if constexpr (RegisteredComponent<T>) {
    bool is = c->Type().Is(T::StaticType(), c);
#ifndef NDEBUG
    CheckIsA<T>(c, is);
#endif
    return is;
  } else {
    return dynamic_cast<const T*>(c) != nullptr;
  }
}
// The component as a T; null when it is not one.
template <class T>
T* As(Component* c) {
  if constexpr (RegisteredComponent<T>) {
    return c && IsA<T>(c) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
template <class T>
const T* As(const Component* c) {
  return As<T>(const_cast<Component*>(c));
}
}  // namespace detail

// ---- template definitions ----

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::unique_ptr<Component>(new T())));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = detail::As<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = detail::As<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  CollectComponents(&detail::IsA<T>, includeInactive, found, true);
  return found.empty() ? nullptr : detail::As<T>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  CollectComponents(&detail::IsA<T>, includeInactive, found, false);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(detail::As<T>(c));
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->Parent()) {
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  auto found = detail::FindComponents(&detail::IsA<T>, includeInactive);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(detail::As<T>(c));
  return out;
}

}  // namespace engine
