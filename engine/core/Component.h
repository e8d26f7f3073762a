#pragma once
// Behaviour attached to a scene object.
//
// Lifecycle, in this order for each component:
//   Awake      once, when its object is first active in the hierarchy (at once when added to an
//              active object; scene and template data are applied before it)
//   OnEnable   each time it becomes enabled on an active object (right after Awake the first time)
//   Start      once, before its first Update: at the start of the next update pass, which also
//              runs the Start of anything enabled by another Start in the same pass
//   Update     every frame while active and enabled, in the order components were started
//   LateUpdate every frame after all Updates and the frame's routine steps
//   OnDisable  when disabled, deactivated or destroyed while enabled
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed, if it woke
// A component destroyed during a frame gets no further Update or LateUpdate in that frame.
// Application pause, focus and quit go to every component on an active object.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;
class Transform;
class Archive;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& Name() const override;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines hosted here end when this object is destroyed or deactivated, not when this
  // component is only disabled. The first step runs at once.
  Coroutine StartCoroutine(Routine routine);
  // Stops routines already started here under the same name first.
  Coroutine StartCoroutine(std::string_view name, Routine routine);
  void StopCoroutine(std::string_view name);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

  // Calls a registered method of the components on this object.
  void SendMessage(std::string_view method, const std::string& arg = {}) const;

  virtual const TypeInfo& Type() const = 0;
  // Reads or writes the registered fields.
  virtual void Serialize(Archive&) {}

  // Engine callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}

  bool IsBeingDestroyed() const { return destroyPending_; }
  bool HasStarted() const { return started_; }

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;
  void EnableNow();
  void DisableNow();
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  int updateSlot_ = -1;
  int lateSlot_ = -1;
  long lastUpdateFrame_ = -1;
  long lastLateFrame_ = -1;
  int routineCount_ = 0;
};

template <class T>
const TypeInfo& TypeRegistry::Register(std::string name) {
  TypeInfo& t = Add(std::move(name));
  if constexpr (!std::is_abstract_v<T>) {
    t.create_ = [] { return std::unique_ptr<Component>(new T()); };
  }
  t.isInstance_ = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  // A type overrides Update when &T::Update is no longer the base's member.
  t.hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  t.hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  if constexpr (requires { T::kOnePerObject; }) t.onePerObject_ = T::kOnePerObject;
  if constexpr (detail::HasMethods<T>) {
    MethodTable<T> m(t);
    T::Methods(m);
  }
  return t;
}

template <class T>
const TypeInfo* RefTargetType() {
  if constexpr (std::is_base_of_v<Component, T>) {
    return &T::StaticType();
  } else {
    return nullptr;  // a scene object
  }
}

}  // namespace engine

// In the class body: ENGINE_COMPONENT(MyType)
// In its source file, at namespace scope: ENGINE_DEFINE_COMPONENT(MyType)
// In the module's RegisterTypes function: ENGINE_REGISTER_COMPONENT(MyType);
// Registration is explicit: a scene names only the types a registration function has run for, so
// a type no function registers is missing from every program alike, not just from some link.
// Fields are listed by an optional member template: template <class A> void Fields(A& a).
#define ENGINE_COMPONENT(T)                         \
 public:                                            \
  static const ::engine::TypeInfo& StaticType();    \
  const ::engine::TypeInfo& Type() const override { \
    return StaticType();                            \
  }                                                 \
  void Serialize(::engine::Archive& a) override {   \
    ::engine::detail::SerializeFields(*this, a);    \
  }                                                 \
                                                    \
 private:

#define ENGINE_DEFINE_COMPONENT(T)                                                   \
  const ::engine::TypeInfo& T::StaticType() {                                        \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Register<T>(#T); \
    return info;                                                                     \
  }

#define ENGINE_DEFINE_COMPONENT_NAMED(T, NameText)                                         \
  const ::engine::TypeInfo& T::StaticType() {                                              \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Register<T>(NameText); \
    return info;                                                                           \
  }

// A statement: registers the type under its name (again is harmless).
#define ENGINE_REGISTER_COMPONENT(T) static_cast<void>(T::StaticType())

namespace engine::detail {
template <class T>
void SerializeFields(T& self, Archive& a) {
  if constexpr (requires { self.Fields(a); }) {
    self.Fields(a);
  }
}
}  // namespace engine::detail

#include "engine/core/GameObject.h"
