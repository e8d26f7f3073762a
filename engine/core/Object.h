#pragma once
// Base of scene objects and components, and the weak reference that reads as empty once its
// target is destroyed.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Index and generation in the live-object table.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectHandle&) const = default;
  bool IsNull() const { return generation == 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle Handle() const { return handle_; }
  // Unique for the application's life, handy as a map key.
  uint64_t InstanceId() const {
    return (static_cast<uint64_t>(handle_.generation) << 32) | handle_.index;
  }
  virtual const std::string& Name() const = 0;

  // The live object behind a handle, or null once it has gone.
  static Object* Resolve(ObjectHandle h);
  // False once the object's destructor has run: a raw pointer kept past the object's end reads
  // the mark its destructor left (checked where the engine is handed raw pointers).
  // The sanitizer's type check is off for the read: a freed object fails it by design.
  __attribute__((no_sanitize("vptr"))) bool IsLiveObject() const { return mark_ == kLiveMark; }
  static size_t LiveCount();
  // How many objects have gone so far: a list of references that held none empty when this
  // read the same holds none now.
  static uint64_t ReleasedCount();

 protected:
  // Makes every reference to this object read as empty, before its memory goes away.
  void ReleaseHandle();

 private:
  static constexpr uint32_t kLiveMark = 0x0B7EC7A1u;
  static constexpr uint32_t kDeadMark = 0xDEADDEADu;
  ObjectHandle handle_;
  bool released_ = false;
  uint32_t mark_ = kLiveMark;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : handle_(o ? o->Handle() : ObjectHandle{}) {}
  Object* GetObject() const { return Object::Resolve(handle_); }
  ObjectHandle Handle() const { return handle_; }
  void Reset() { handle_ = {}; }
  void Set(const Object* o) { handle_ = o ? o->Handle() : ObjectHandle{}; }
  explicit operator bool() const { return GetObject() != nullptr; }

 protected:
  ObjectHandle handle_;
};

// A reference to an object or component that may be destroyed. Reads as empty ("none")
// once the target has been destroyed.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

  T* Get() const {
    Object* o = GetObject();
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  operator T*() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  Ref& operator=(T* p) {
    *this = Ref(p);
    return *this;
  }
};

// A listener bound to its owner: the wrapped handler runs only while the owner lives, so an
// event that outlives a listener never calls into a destroyed one. Listeners on events of other
// objects are added through this, whether or not the owner also removes them when it goes.
template <class T, class F>
auto WhileAlive(T* owner, F handler) {
  return [owner = Ref<T>(owner), handler = std::move(handler)](auto&&... args) {
    if (owner.Get()) return handler(std::forward<decltype(args)>(args)...);
    using R = decltype(handler(std::forward<decltype(args)>(args)...));
    if constexpr (!std::is_void_v<R>) return R{};
  };
}

}  // namespace engine
