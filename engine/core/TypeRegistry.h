#pragma once
// Component types register their name, fields and message methods once; scene data and
// messages find them by name.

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
  bool IsAbstract() const { return !create_; }
  std::unique_ptr<Component> Create() const;
  bool IsInstance(const Component* c) const { return c && isInstance_(c); }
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
  std::string name_;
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
