#pragma once
// Field-by-name serialisation over JSON. A record or component lists its fields once:
//   template <class A> void Fields(A& a) { a("speed", speed); a("target", target); }
// and the same list reads scene data, writes records and copies templates.

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class TypeInfo;
class GameObject;
class Component;

// Turns references into JSON and back; resolution may be deferred until every object exists.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual void WriteRef(const RefBase& ref, Json& out) = 0;
  // type is null for a reference to a scene object, else the component type wanted.
  virtual void ReadRef(const Json& in, RefBase& ref, const TypeInfo* type) = 0;
  // A reference copied from one object to another: what writing it and reading it back gives.
  virtual void CopyRef(RefBase& ref, const TypeInfo* type);
};

template <class T>
concept HasFields = requires(T& t, class Archive& a) {
  t.Fields(a);
};

template <class T>
const TypeInfo* RefTargetType();

struct ReadingTag {};
struct WritingTag {};
struct CapturingTag {};
struct ApplyingTag {};
inline constexpr ReadingTag Reading{};
inline constexpr WritingTag Writing{};
inline constexpr CapturingTag Capturing{};
inline constexpr ApplyingTag Applying{};

// Value types that a write and a read give back unchanged, so a copy may skip the JSON between.
template <class T>
struct PlainCopy
    : std::bool_constant<
          std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, unsigned> ||
          std::is_same_v<T, long> || std::is_same_v<T, long long> ||
          std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned long long> ||
          std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
          std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
          std::is_same_v<T, Color> || std::is_same_v<T, Json>> {};
template <class T>
struct PlainCopy<Ref<T>> : std::true_type {};
template <class T>
struct PlainCopy<std::vector<T>> : PlainCopy<T> {};

// The fields one object writes, kept as typed values for another object of its type to read:
// the copy of a template without a JSON detour. What is not a plain value goes through `rest`.
// Values live in blocks kept across Clear, so copying one component after another allocates
// little.
class FieldCopy {
 public:
  struct Field {
    std::string name;
    const void* type;  // the value's C++ type, as a tag
    void* value;
    void (*destroy)(void*);
    // Writes the value as JSON, for a reader that asks for it as another type.
    void (*write)(class Archive&, std::string_view, const void*);
  };
  FieldCopy();
  ~FieldCopy();
  FieldCopy(const FieldCopy&) = delete;
  FieldCopy& operator=(const FieldCopy&) = delete;
  // Empty again, for the next object.
  void Clear();
  template <class T>
  T* Make(const T& value) {
    return new (Allocate(sizeof(T), alignof(T))) T(value);
  }
  std::vector<Field> fields;
  std::unique_ptr<Json> rest;  // an object

 private:
  void* Allocate(size_t size, size_t align);
  static constexpr size_t kBlock = 4096;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  size_t block_ = 0, used_ = 0;                          // the block in use and its bytes taken
  std::vector<std::unique_ptr<unsigned char[]>> large_;  // values over a block
};

class Archive {
 public:
  // Reads fields from node; missing fields keep their values.
  Archive(ReadingTag, const Json& node, RefResolver* refs = nullptr);
  // Writes fields into node (made an object).
  Archive(WritingTag, Json& node, RefResolver* refs = nullptr);
  // Writes an object's fields into copy: plain values as they are, the rest as JSON.
  Archive(CapturingTag, FieldCopy& copy, RefResolver* refs);
  // Reads fields from copy as Reading would from the JSON of the same fields.
  Archive(ApplyingTag, const FieldCopy& copy, RefResolver* refs);
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool IsReading() const { return reading_; }
  bool IsWriting() const { return !reading_; }
  // Problems met while reading, each naming the field path.
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Ok() const { return errors_.empty(); }

  template <class T>
  void operator()(std::string_view name, T& value) {
    if constexpr (PlainCopy<T>::value) {
      if (copy_ && stack_.size() == 1) {
        if (!reading_) return Capture(name, value);
        if (Apply(name, value)) return;
      }
    }
    if (Enter(name)) {
      ValueOf(value);
      Leave();
    }
  }
  template <class T>
  void operator()(std::string_view name, const T& value) {
    // Writing only: a computed value.
    if constexpr (PlainCopy<T>::value) {
      if (!reading_ && copy_ && stack_.size() == 1) return Capture(name, value);
    }
    if (!reading_ && Enter(name)) {
      T copy = value;
      ValueOf(copy);
      Leave();
    }
  }

  // Values at the current position.
  void ValueOf(bool& v);
  void ValueOf(int& v);
  void ValueOf(unsigned& v);
  void ValueOf(long& v);
  void ValueOf(long long& v);
  void ValueOf(unsigned long& v);
  void ValueOf(unsigned long long& v);
  void ValueOf(float& v);
  void ValueOf(double& v);
  void ValueOf(std::string& v);
  void ValueOf(Vector2& v);
  void ValueOf(Vector3& v);
  void ValueOf(Vector4& v);
  void ValueOf(Quaternion& v);
  void ValueOf(Color& v);
  void ValueOf(Rect& v);
  void ValueOf(Json& v);
  void ValueOf(std::vector<bool>& v);

  template <ReflectedEnum E>
  void ValueOf(E& v) {
    if (reading_) {
      long long raw;
      if (ReadEnum(InfoOf<E>(), raw)) v = static_cast<E>(raw);
    } else {
      WriteEnum(InfoOf<E>(), static_cast<long long>(v));
    }
  }

  template <class T>
  void ValueOf(std::vector<T>& v) {
    if (reading_) {
      size_t n;
      if (!ReadArraySize(n)) return;
      v.clear();
      v.resize(n);
      for (size_t i = 0; i < n; ++i) {
        EnterIndex(i);
        ValueOf(v[i]);
        Leave();
      }
    } else {
      BeginWriteArray();
      for (auto& e : v) {
        EnterAppend();
        ValueOf(e);
        Leave();
      }
    }
  }

  template <class T>
  void ValueOf(Ref<T>& r) {
    ValueOfRef(r, RefTargetType<T>());
  }

  // Other value types (resource handles such as sound clips) bring a free function
  // ArchiveValue(Archive&, T&), found by argument-dependent lookup.
  template <class T>
  requires requires(Archive& a, T& v) { ArchiveValue(a, v); }
  void ValueOf(T& v) { ArchiveValue(*this, v); }

  template <HasFields T>
  void ValueOf(T& rec) {
    if (reading_ && !CurrentIsObject()) {
      AddError("expected an object");
      return;
    }
    if (!reading_) BeginWriteObject();
    rec.Fields(*this);
  }

  void AddError(std::string_view what);
  // Name used in error texts (usually the file).
  void SetSource(std::string source) { source_ = std::move(source); }

 private:
  template <class T>
  static const void* TypeTag() {
    static const char tag = 0;
    return &tag;
  }
  template <class T>
  static void Destroy(void* v) {
    static_cast<T*>(v)->~T();
  }
  template <class T>
  static void WriteField(Archive& a, std::string_view name, const void* v) {
    a(name, *static_cast<const T*>(v));
  }
  template <class T>
  void Capture(std::string_view name, const T& value) {
    // A name written again replaces the value, as it would in JSON.
    for (FieldCopy::Field& old : copy_->fields)
      if (old.name == name) {
        old.destroy(old.value);
        old = {std::move(old.name), TypeTag<T>(), copy_->Make(value), &Destroy<T>, &WriteField<T>};
        return;
      }
    copy_->fields.push_back(
        {std::string(name), TypeTag<T>(), copy_->Make(value), &Destroy<T>, &WriteField<T>});
  }
  // False when the field was not kept as a plain value (it may be in the JSON rest).
  template <class T>
  bool Apply(std::string_view name, T& value) {
    const FieldCopy::Field* f = FindCopied(name);
    if (!f) return false;
    if (f->type != TypeTag<T>()) {
      ApplyAsJson(*f, [&](Archive& in) { in(name, value); });
      return true;
    }
    value = *static_cast<const T*>(f->value);
    CopyRefs(value);
    return true;
  }
  template <class T>
  void CopyRefs(T& value) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
      refs_->CopyRef(value, RefTargetTypeOf(value));
    } else if constexpr (requires {
                           value.begin();
                           typename T::value_type;
                         } &&
                         !std::is_same_v<T, std::string> && !std::is_same_v<T, Json>) {
      if constexpr (!std::is_same_v<typename T::value_type, bool>)
        for (auto& e : value) CopyRefs(e);
    }
  }
  template <class U>
  static const TypeInfo* RefTargetTypeOf(const Ref<U>&) {
    return RefTargetType<U>();
  }
  const FieldCopy::Field* FindCopied(std::string_view name);
  void ApplyAsJson(const FieldCopy::Field& f, const std::function<void(Archive&)>& read);

  bool Enter(std::string_view name);
  void EnterIndex(size_t i);
  void EnterAppend();
  void Leave();
  bool ReadArraySize(size_t& n);
  void BeginWriteArray();
  void BeginWriteObject();
  bool CurrentIsObject() const;
  bool ReadEnum(const EnumInfo& info, long long& out);
  void WriteEnum(const EnumInfo& info, long long value);
  void ValueOfRef(RefBase& r, const TypeInfo* type);
  std::string Path() const;

  bool reading_;
  RefResolver* refs_;
  FieldCopy* copy_ = nullptr;  // capturing or applying
  size_t copyNext_ = 0;        // where the next applied field is looked for first
  struct Frame {
    const Json* in;
    Json* out;
    std::string key;
  };
  std::vector<Frame> stack_;
  std::vector<std::string> errors_;
  std::string source_;
};

// Record serialisation by field name.
std::string WriteRecordText(const std::function<void(Archive&)>& fill, int indent);
bool ReadRecordText(std::string_view text, const std::function<void(Archive&)>& fill);

template <HasFields T>
std::string ToJson(const T& record, int indent = -1) {
  return WriteRecordText([&](Archive& a) { a.ValueOf(const_cast<T&>(record)); }, indent);
}

// Fills the record's fields present in the text; false (and an error log) when the text
// is not JSON or a field has the wrong kind of value.
template <HasFields T>
bool FromJsonOverwrite(std::string_view text, T& record) {
  return ReadRecordText(text, [&](Archive& a) { a.ValueOf(record); });
}

}  // namespace engine
