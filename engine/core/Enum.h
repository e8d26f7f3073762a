#pragma once
// Enumerations whose value names are data (save keys, table keys, scene names). Declare with
//   ENGINE_ENUM(EnvType, int, Mine, Forest, Rock, Snow, None)          // namespace scope
//   ENGINE_NESTED_ENUM(CharacterType, int, slick, ...)                  // inside a class
// Explicit values ("Foo = 5") are allowed; later names count on from there.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class EnumInfo {
 public:
  struct Entry {
    long long value;
    std::string name;
  };
  explicit EnumInfo(std::string_view declaration);

  const std::vector<Entry>& Entries() const { return entries_; }
  // The declared name of a value; empty when the value has none.
  std::string_view NameOf(long long value) const;
  // Exact letter case unless ignoreCase is set.
  std::optional<long long> Parse(std::string_view name, bool ignoreCase = false) const;
  bool IsDefined(long long value) const { return !NameOf(value).empty(); }

 private:
  std::vector<Entry> entries_;
  bool contiguous_ = true;  // values are 0..n-1 in order
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* e) {
  { EnumInfoOf(e) } -> std::same_as<const EnumInfo&>;
};

template <ReflectedEnum E>
const EnumInfo& InfoOf() {
  return EnumInfoOf(static_cast<E*>(nullptr));
}

template <ReflectedEnum E>
std::string EnumName(E value) {
  return std::string(InfoOf<E>().NameOf(static_cast<long long>(value)));
}

template <ReflectedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
  auto v = InfoOf<E>().Parse(name, ignoreCase);
  if (!v) return std::nullopt;
  return static_cast<E>(*v);
}

template <ReflectedEnum E>
bool IsDefined(E value) {
  return InfoOf<E>().IsDefined(static_cast<long long>(value));
}

// All declared values in declaration order.
template <ReflectedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> out;
  for (const auto& e : InfoOf<E>().Entries()) out.push_back(static_cast<E>(e.value));
  return out;
}

}  // namespace engine

#define ENGINE_ENUM(Name, Underlying, ...)              \
  enum class Name : Underlying { __VA_ARGS__ };         \
  inline const ::engine::EnumInfo& EnumInfoOf(Name*) {  \
    static const ::engine::EnumInfo info(#__VA_ARGS__); \
    return info;                                        \
  }

#define ENGINE_NESTED_ENUM(Name, Underlying, ...)       \
  enum class Name : Underlying { __VA_ARGS__ };         \
  friend const ::engine::EnumInfo& EnumInfoOf(Name*) {  \
    static const ::engine::EnumInfo info(#__VA_ARGS__); \
    return info;                                        \
  }
