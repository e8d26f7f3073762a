#pragma once
// Component types register their name, fields and message methods once; scene data and
// messages find them by name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Archive;

class TypeInfo {
 public:
  using Method = std::function<void(Component&, const std::string&)>;

  const std::string& Name() const { return name_; }
  // Dense, in the order of registration.
  int Id() const { return id_; }
  bool IsAbstract() const { return !create_; }
  std::unique_ptr<Component> Create() const;
  // The component is of this type or of one deriving from it.
  bool IsInstance(const Component* c) const;
  // For a component whose Type() is this: whether it is also of the type `base` (itself or
  // an ancestor). A bit test in a mask by type id; each type's mask is filled from the first
  // component asked about, once per type registered since.
  bool Is(const TypeInfo& base, const Component* self) const {
    if (base.id_ >= maskSize_) Extend(self);
    return (mask_[static_cast<size_t>(base.id_) >> 6] >> (base.id_ & 63)) & 1u;
  }
  bool HasUpdate() const { return hasUpdate_; }
  bool HasLateUpdate() const { return hasLateUpdate_; }
  // An object holds at most one of this type (the class says `static constexpr bool
  // kOnePerObject = true;`).
  bool OnePerObject() const { return onePerObject_; }
  const Method* FindMethod(std::string_view name) const;

 private:
  friend class TypeRegistry;
  template <class T>
  friend class MethodTable;
  void Extend(const Component* self) const;
  std::string name_;
  int id_ = 0;
  mutable int maskSize_ = 0;  // type ids the mask answers for
  mutable std::vector<uint64_t> mask_;
  std::function<std::unique_ptr<Component>()> create_;
  bool (*isInstance_)(const Component*) = nullptr;
  bool hasUpdate_ = false;
  bool hasLateUpdate_ = false;
  bool onePerObject_ = false;
  std::unordered_map<std::string, Method> methods_;
};

// Methods callable by name (native answers, clip events): m.Add("AdCallBack", &T::AdCallBack).
template <class T>
class MethodTable {
 public:
  explicit MethodTable(TypeInfo& info) : info_(info) {}
  void Add(std::string name, void (T::*fn)(const std::string&)) {
    info_.methods_[std::move(name)] = [fn](Component& c, const std::string& arg) {
      (static_cast<T&>(c).*fn)(arg);
    };
  }
  void Add(std::string name, void (T::*fn)()) {
    info_.methods_[std::move(name)] = [fn](Component& c, const std::string&) {
      (static_cast<T&>(c).*fn)();
    };
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
  // By id; null past the last.
  static const TypeInfo* ById(int id);
  static int Count();

  template <class T>
  static const TypeInfo& Register(std::string name);

 private:
  static TypeInfo& Add(std::string name);
};

namespace detail {
template <class T>
concept HasMethods = requires(MethodTable<T>& m) {
  T::Methods(m);
};
}  // namespace detail

}  // namespace engine
