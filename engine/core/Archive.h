#pragma once
// Field-by-name serialisation over JSON. A record or component lists its fields once:
//   template <class A> void Fields(A& a) { a("speed", speed); a("target", target); }
// and the same list reads scene data, writes records and copies templates.

#include <cstdint>
#include <functional>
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
};

template <class T>
concept HasFields = requires(T& t, class Archive& a) {
  t.Fields(a);
};

template <class T>
const TypeInfo* RefTargetType();

struct ReadingTag {};
struct WritingTag {};
inline constexpr ReadingTag Reading{};
inline constexpr WritingTag Writing{};

class Archive {
 public:
  // Reads fields from node; missing fields keep their values.
  Archive(ReadingTag, const Json& node, RefResolver* refs = nullptr);
  // Writes fields into node (made an object).
  Archive(WritingTag, Json& node, RefResolver* refs = nullptr);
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
    if (Enter(name)) {
      ValueOf(value);
      Leave();
    }
  }
  template <class T>
  void operator()(std::string_view name, const T& value) {
    // Writing only: a computed value.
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
