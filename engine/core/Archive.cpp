/*
 * Moves named fields between C++ values and JSON in either direction, with a shortcut for copying
 * one object's fields to another. An archive keeps a stack of positions in the JSON: Enter steps
 * into a named field, ValueOf reads or writes the value on top, and Leave steps back, so each
 * successful Enter needs its Leave. While reading, a wrong value is recorded with its field path
 * and reading goes on. A capturing archive puts plain top-level values into a FieldCopy as typed
 * objects and the rest into its JSON, and an applying archive takes them from there.
 */
#include "engine/core/Archive.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// The root frame points at the caller's node, which must outlive the archive. Its key is empty and
// Path leaves it out.
Archive::Archive(ReadingTag, const Json& node, RefResolver* refs) : reading_(true), refs_(refs) {
  stack_.push_back({&node, nullptr, ""});
}

Archive::Archive(WritingTag, Json& node, RefResolver* refs) : reading_(false), refs_(refs) {
  // A node that is already an object keeps its members, so writing adds to them or replaces those
  // of the same name.
  if (!node.is_object()) node = Json::object();
  stack_.push_back({nullptr, &node, ""});
}

// The same ref is source and target: the resolver writes it out and may bind it to another object
// when it reads it back.
void RefResolver::CopyRef(RefBase& ref, const TypeInfo* type) {
  Json j;
  WriteRef(ref, j);
  ReadRef(j, ref, type);
}

FieldCopy::FieldCopy() : rest(std::make_unique<Json>(Json::object())) {}

FieldCopy::~FieldCopy() {
  Clear();
}

void FieldCopy::Clear() {
  // Values were built by placement new in raw bytes, so their destructors must run by hand before
  // the storage is reused. The blocks stay allocated for the next object, while the large buffers
  // are freed.
  for (Field& f : fields) f.destroy(f.value);
  fields.clear();
  if (!rest->empty()) *rest = Json::object();
  block_ = 0;
  used_ = 0;
  large_.clear();
}

void* FieldCopy::Allocate(size_t size, size_t align) {
  // Values over 1024 bytes get a buffer of their own, with align spare bytes so that std::align
  // can move the start forward.
  if (size > kBlock / 4) {
    large_.push_back(std::make_unique<unsigned char[]>(size + align));
    void* p = large_.back().get();
    size_t space = size + align;
    return std::align(align, size, p, space);
  }
  for (;;) {
    if (block_ == blocks_.size()) blocks_.push_back(std::make_unique<unsigned char[]>(kBlock));
    // Rounds the offset up to the alignment: 13 bytes used with alignment 8 gives 16. When the
    // value does not fit, the loop moves to the next block, and an empty one has room for any size
    // that gets here.
    size_t at = (used_ + align - 1) / align * align;
    if (at + size <= kBlock) {
      used_ = at + size;
      return blocks_[block_].get() + at;
    }
    ++block_;
    used_ = 0;
  }
}

// Without a resolver copy_ stays null, because applying a typed reference needs refs_. Each field
// then goes through the JSON in rest, and the applying constructor makes the same choice.
Archive::Archive(CapturingTag, FieldCopy& copy, RefResolver* refs)
    : reading_(false), refs_(refs), copy_(refs ? &copy : nullptr) {
  stack_.push_back({nullptr, copy.rest.get(), ""});
}

// The const_cast lets one member serve both directions; applying only reads from the copy.
Archive::Archive(ApplyingTag, const FieldCopy& copy, RefResolver* refs)
    : reading_(true), refs_(refs), copy_(refs ? const_cast<FieldCopy*>(&copy) : nullptr) {
  stack_.push_back({copy.rest.get(), nullptr, ""});
}

Archive::~Archive() = default;

const FieldCopy::Field* Archive::FindCopied(std::string_view name) {
  const auto& fields = copy_->fields;
  // The reader asks in the writer's order, so the next field is nearly always the one.
  for (size_t k = 0; k < fields.size(); ++k) {
    // Wraps around: after a hit at index 2 of 3 fields, copyNext_ is 3 and the next search starts
    // at 0. A name that is not found costs a full pass and leaves copyNext_ alone.
    size_t i = (copyNext_ + k) % fields.size();
    if (fields[i].name == name) {
      copyNext_ = i + 1;
      return &fields[i];
    }
  }
  return nullptr;
}

// Serves a reader that wants another type than the captured one, such as an int 3 read as a float.
// The field is written alone into a temporary object and read back under the same name, so the
// usual conversions and checks apply. Errors are copied over because the inner archive ends here.
void Archive::ApplyAsJson(const FieldCopy::Field& f, const std::function<void(Archive&)>& read) {
  Json j = Json::object();
  {
    Archive out(Writing, j, refs_);
    f.write(out, f.name, f.value);
  }
  Archive in(Reading, j, refs_);
  in.SetSource(source_);
  read(in);
  for (const std::string& e : in.Errors()) errors_.push_back(e);
}

std::string Archive::Path() const {
  std::string p;
  for (size_t i = 1; i < stack_.size(); ++i) {
    // Indexes join without a dot, as in waves[2].speed.
    if (!p.empty() && stack_[i].key[0] != '[') p += '.';
    p += stack_[i].key;
  }
  return p;
}

void Archive::AddError(std::string_view what) {
  std::string msg;
  if (!source_.empty()) msg += source_ + ": ";
  msg += "field '" + Path() + "': " + std::string(what);
  errors_.push_back(msg);
}

bool Archive::Enter(std::string_view name) {
  Frame& top = stack_.back();
  if (reading_) {
    if (!top.in || !top.in->is_object()) return false;
    auto it = top.in->find(name);
    // A missing field is no error: the caller skips it and the value stays as it was.
    if (it == top.in->end()) return false;
    stack_.push_back({&*it, nullptr, std::string(name)});
  } else {
    if (!top.out->is_object()) *top.out = Json::object();
    Json& child = (*top.out)[std::string(name)];
    stack_.push_back({nullptr, &child, std::string(name)});
  }
  return true;
}

void Archive::EnterIndex(size_t i) {
  const Json* in = stack_.back().in;
  stack_.push_back({&(*in)[i], nullptr, "[" + std::to_string(i) + "]"});
}

void Archive::EnterAppend() {
  Json* out = stack_.back().out;
  // Appending may move the list's elements, so the previous element must be left before the next
  // is entered.
  out->push_back(Json());
  stack_.push_back({nullptr, &out->back(), "[" + std::to_string(out->size() - 1) + "]"});
}

void Archive::Leave() {
  stack_.pop_back();
}

bool Archive::ReadArraySize(size_t& n) {
  const Json* in = stack_.back().in;
  // Null reads as an empty list. On any other kind the callers return before touching their
  // vector.
  if (in->is_null()) {
    n = 0;
    return true;
  }
  if (!in->is_array()) {
    AddError("expected a list");
    return false;
  }
  n = in->size();
  return true;
}

void Archive::BeginWriteArray() {
  *stack_.back().out = Json::array();
}
void Archive::BeginWriteObject() {
  if (!stack_.back().out->is_object()) *stack_.back().out = Json::object();
}
bool Archive::CurrentIsObject() const {
  return stack_.back().in->is_object();
}

namespace {
template <class I>
bool ReadInteger(const Json& j, I& v) {
  if (j.is_number_integer()) {
    if constexpr (std::is_signed_v<I>) {
      long long x = j.get<long long>();
      // A large unsigned number would wrap when taken as long long: 9223372036854775808 becomes
      // negative and could pass the range test below, so it is compared unsigned first.
      if (j.is_number_unsigned() &&
          j.get<unsigned long long>() >
              static_cast<unsigned long long>(std::numeric_limits<I>::max()))
        return false;
      if (x < static_cast<long long>(std::numeric_limits<I>::min()) ||
          x > static_cast<long long>(std::numeric_limits<I>::max()))
        return false;
      v = static_cast<I>(x);
    } else {
      // JSON built in code can hold a signed number, so the sign is tested before the unsigned
      // conversion would wrap it.
      if (!j.is_number_unsigned()) {
        if (j.get<long long>() < 0) return false;
      }
      unsigned long long x = j.get<unsigned long long>();
      if (x > static_cast<unsigned long long>(std::numeric_limits<I>::max())) return false;
      v = static_cast<I>(x);
    }
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Whole floats are accepted, so 3.0 reads as 3 while 2.5 is refused.
    if (!std::isfinite(d) || d != std::floor(d)) return false;
    if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d > static_cast<double>(std::numeric_limits<I>::max()))
      return false;
    v = static_cast<I>(d);
    return true;
  }
  return false;
}

// A list must have exactly n numbers, but an object may leave names out, and those entries of out
// keep what the caller put there. A failure can leave out half filled, so callers work on a
// temporary array and assign from it on success.
bool ReadFloats(const Json& j, float* out, int n, const char* const* names) {
  if (j.is_array()) {
    if (static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    for (int i = 0; i < n; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end()) continue;
      if (!it->is_number()) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

void WriteFloats(Json& j, const float* v, int n) {
  j = Json::array();
  for (int i = 0; i < n; ++i) j.push_back(v[i]);
}
const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};
const char* const kRect[] = {"x", "y", "width", "height"};
}  // namespace

// ReadInteger assigns just on success, so a refused number leaves v unchanged.
#define ARCHIVE_INTEGER(T)                                                                  \
  void Archive::ValueOf(T& v) {                                                             \
    if (reading_) {                                                                         \
      if (!ReadInteger(*stack_.back().in, v)) AddError("expected a whole number in range"); \
    } else {                                                                                \
      *stack_.back().out = v;                                                               \
    }                                                                                       \
  }
ARCHIVE_INTEGER(int)
ARCHIVE_INTEGER(unsigned)
ARCHIVE_INTEGER(long)
ARCHIVE_INTEGER(long long)
ARCHIVE_INTEGER(unsigned long)
ARCHIVE_INTEGER(unsigned long long)
#undef ARCHIVE_INTEGER

void Archive::ValueOf(bool& v) {
  if (!reading_) {
    *stack_.back().out = v;
    return;
  }
  const Json& j = *stack_.back().in;
  // Whole numbers count too: 0 is false and 2 is true, but 1.0 is an error.
  if (j.is_boolean())
    v = j.get<bool>();
  else if (j.is_number_integer())
    v = j.get<long long>() != 0;
  else
    AddError("expected true or false");
}

void Archive::ValueOf(float& v) {
  if (!reading_) {
    *stack_.back().out = v;
    return;
  }
  const Json& j = *stack_.back().in;
  if (j.is_number())
    v = j.get<float>();
  else
    AddError("expected a number");
}

void Archive::ValueOf(double& v) {
  if (!reading_) {
    *stack_.back().out = v;
    return;
  }
  const Json& j = *stack_.back().in;
  if (j.is_number())
    v = j.get<double>();
  else
    AddError("expected a number");
}

void Archive::ValueOf(std::string& v) {
  if (!reading_) {
    *stack_.back().out = v;
    return;
  }
  const Json& j = *stack_.back().in;
  if (j.is_string())
    v = j.get<std::string>();
  else if (j.is_null())
    v.clear();
  else
    AddError("expected a text");
}

void Archive::ValueOf(Vector2& v) {
  // Starts from the current value, so an object holding just y changes y and keeps x.
  float f[2] = {v.x, v.y};
  if (reading_) {
    if (!ReadFloats(*stack_.back().in, f, 2, kXYZW)) return AddError("expected [x, y]");
    v = {f[0], f[1]};
  } else {
    WriteFloats(*stack_.back().out, f, 2);
  }
}

void Archive::ValueOf(Vector3& v) {
  float f[3] = {v.x, v.y, v.z};
  if (reading_) {
    if (!ReadFloats(*stack_.back().in, f, 3, kXYZW)) return AddError("expected [x, y, z]");
    v = {f[0], f[1], f[2]};
  } else {
    WriteFloats(*stack_.back().out, f, 3);
  }
}

void Archive::ValueOf(Vector4& v) {
  float f[4] = {v.x, v.y, v.z, v.w};
  if (reading_) {
    if (!ReadFloats(*stack_.back().in, f, 4, kXYZW)) return AddError("expected [x, y, z, w]");
    v = {f[0], f[1], f[2], f[3]};
  } else {
    WriteFloats(*stack_.back().out, f, 4);
  }
}

void Archive::ValueOf(Quaternion& q) {
  if (!reading_) {
    float f[4] = {q.x, q.y, q.z, q.w};
    WriteFloats(*stack_.back().out, f, 4);
    return;
  }
  // Three numbers are Euler degrees (how scene data is authored), four a quaternion.
  const Json& j = *stack_.back().in;
  if (j.is_array() && j.size() == 3) {
    float e[3];
    if (!ReadFloats(j, e, 3, kXYZW)) return AddError("expected Euler degrees [x, y, z]");
    q = Quaternion::Euler(e[0], e[1], e[2]);
    return;
  }
  float f[4] = {q.x, q.y, q.z, q.w};
  if (!ReadFloats(j, f, 4, kXYZW)) return AddError("expected [x, y, z] degrees or [x, y, z, w]");
  // Normalising turns [0, 0, 0, 2] into [0, 0, 0, 1], so reading back can differ from what was
  // written. Quaternion is not a PlainCopy type and goes through JSON when copied.
  q = Quaternion(f[0], f[1], f[2], f[3]).Normalized();
}

void Archive::ValueOf(Color& c) {
  if (!reading_) {
    float f[4] = {c.r, c.g, c.b, c.a};
    WriteFloats(*stack_.back().out, f, 4);
    return;
  }
  const Json& j = *stack_.back().in;
  if (j.is_string()) {
    if (!Color::TryParseHex(j.get<std::string>(), c)) AddError("expected a colour \"rrggbb\"");
    return;
  }
  // Alpha starts at 1 instead of the current value, so a colour given without it becomes opaque.
  // Reading {"r": 1} into (0.2, 0.3, 0.4, 0.5) gives (1, 0.3, 0.4, 1).
  float f[4] = {c.r, c.g, c.b, 1.0f};
  if (j.is_array() && j.size() == 3) {
    if (!ReadFloats(j, f, 3, kRGBA)) return AddError("expected [r, g, b, a]");
  } else if (!ReadFloats(j, f, 4, kRGBA)) {
    return AddError("expected [r, g, b, a]");
  }
  c = {f[0], f[1], f[2], f[3]};
}

void Archive::ValueOf(Rect& r) {
  float f[4] = {r.x, r.y, r.width, r.height};
  if (reading_) {
    if (!ReadFloats(*stack_.back().in, f, 4, kRect)) return AddError("expected [x, y, w, h]");
    r = {f[0], f[1], f[2], f[3]};
  } else {
    WriteFloats(*stack_.back().out, f, 4);
  }
}

void Archive::ValueOf(Json& v) {
  if (reading_)
    v = *stack_.back().in;
  else
    *stack_.back().out = v;
}

void Archive::ValueOf(std::vector<bool>& v) {
  if (reading_) {
    size_t n;
    if (!ReadArraySize(n)) return;
    v.assign(n, false);
    for (size_t i = 0; i < n; ++i) {
      EnterIndex(i);
      // The elements of vector<bool> are packed bits with no bool& to pass on, hence the local. A
      // bad element records an error and stays false.
      bool b = false;
      ValueOf(b);
      v[i] = b;
      Leave();
    }
  } else {
    BeginWriteArray();
    for (bool b : v) stack_.back().out->push_back(b);
  }
}

bool Archive::ReadEnum(const EnumInfo& info, long long& out) {
  const Json& j = *stack_.back().in;
  if (j.is_string()) {
    auto v = info.Parse(j.get<std::string>());
    if (!v) {
      AddError("unknown name \"" + j.get<std::string>() + "\"");
      return false;
    }
    out = *v;
    return true;
  }
  // A number is taken without checking that the enum has a name for it. This lets values that
  // WriteEnum could not name be read back.
  if (j.is_number_integer()) {
    out = j.get<long long>();
    return true;
  }
  AddError("expected a name");
  return false;
}

void Archive::WriteEnum(const EnumInfo& info, long long value) {
  auto name = info.NameOf(value);
  if (name.empty())
    *stack_.back().out = value;
  else
    *stack_.back().out = std::string(name);
}

void Archive::ValueOfRef(RefBase& r, const TypeInfo* type) {
  // With no resolver, as in the record functions below, references are written as null, and
  // reading null leaves r unchanged.
  if (!refs_) {
    if (reading_) {
      if (!stack_.back().in->is_null()) AddError("references cannot be read here");
    } else {
      *stack_.back().out = nullptr;
    }
    return;
  }
  if (reading_)
    refs_->ReadRef(*stack_.back().in, r, type);
  else
    refs_->WriteRef(r, *stack_.back().out);
}

std::string WriteRecordText(const std::function<void(Archive&)>& fill, int indent) {
  Json j = Json::object();
  {
    Archive a(Writing, j);
    fill(a);
  }
  return DumpJson(j, indent);
}

// Bad JSON returns false before fill runs. A wrong field also gives false, but the fields that did
// read correctly have already been stored in the record.
bool ReadRecordText(std::string_view text, const std::function<void(Archive&)>& fill) {
  auto parsed = ParseJson(text, "record");
  if (!parsed) return false;
  Archive a(Reading, *parsed);
  fill(a);
  for (const auto& e : a.Errors()) Log::Error(e);
  return a.Ok();
}

}  // namespace engine
