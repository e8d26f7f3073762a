/*
 * Turns a piece type record into JSON text and back. ToJson writes every field under a fixed key,
 * and Load parses the text and passes each field by reference to a Reader, which looks up the key,
 * checks the kind of value and writes the field only when it fits. The keys in the two methods
 * must stay the same, since a key that Load does not find is passed over without an error.
 */
#include "src/track/PieceTypeDefine.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Reads fields one by one from a parsed object and remembers the first failure. It refers to the
// JSON without owning it, so the document must outlive it.
struct Reader {
  const ordered_json& j;
  std::string error;

  const ordered_json* Find(const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  }
  // Keeps the first message only; later reads still run, so fields after a bad one are still
  // filled in.
  void Fail(const char* key, const char* what) {
    if (error.empty()) error = std::string("\"") + key + "\" " + what;
  }
  void Bool(const char* key, bool& v) {
    if (const auto* e = Find(key)) {
      if (e->is_boolean())
        v = e->get<bool>();
      else
        Fail(key, "must be true or false");
    }
  }
  // Takes whole numbers written either way: 3 and 3.0 both give 3, while 3.5 is refused.
  bool IntValue(const ordered_json& e, long long& out) {
    if (e.is_number_integer()) {
      out = e.get<long long>();
      return true;
    }
    if (e.is_number_float()) {
      double d = e.get<double>();
      if (d == static_cast<double>(static_cast<long long>(d))) {
        out = static_cast<long long>(d);
        return true;
      }
    }
    return false;
  }
  void Int(const char* key, int& v) {
    if (const auto* e = Find(key)) {
      long long x;
      // The range test is done on the wide value before narrowing, so 2147483648 is reported
      // instead of wrapping to a negative int.
      if (IntValue(*e, x) && x >= INT32_MIN && x <= INT32_MAX)
        v = static_cast<int>(x);
      else
        Fail(key, "must be a 32-bit integer");
    }
  }
  template <class E>
  bool EnumValue(const ordered_json& e, E& out) {
    long long x;
    // A number outside the enumeration is refused here, and out keeps its old value.
    if (!IntValue(e, x) || !engine::IsDefined(static_cast<E>(x))) return false;
    out = static_cast<E>(x);
    return true;
  }
  template <class E>
  void Enum(const char* key, E& v) {
    if (const auto* e = Find(key))
      if (!EnumValue(*e, v)) Fail(key, "must be a value of its enumeration");
  }
  void List(const char* key, std::optional<std::vector<TrackPieceType>>& v) {
    const auto* e = Find(key);
    if (!e) return;
    // An explicit null clears the list, an empty array gives a present but empty list, and a
    // missing key leaves the list as it was.
    if (e->is_null()) {
      v.reset();
      return;
    }
    if (!e->is_array()) return Fail(key, "must be a list of type values");
    // Filled aside and moved in at the end, so one bad element leaves the old list whole.
    std::vector<TrackPieceType> out;
    for (const auto& x : *e) {
      TrackPieceType t;
      if (!EnumValue(x, t)) return Fail(key, "must be a list of type values");
      out.push_back(t);
    }
    v = std::move(out);
  }
};

// An absent list becomes null, which Reader::List turns back into an absent one.
ordered_json ListJson(const std::optional<std::vector<TrackPieceType>>& v) {
  if (!v) return nullptr;
  ordered_json a = ordered_json::array();
  for (TrackPieceType t : *v) a.push_back(static_cast<int>(t));
  return a;
}

}  // namespace

std::string PieceTypeDefine::ToJson() const {
  ordered_json j;
  j["pieceType"] = static_cast<int>(pieceType);
  j["isNormal"] = isNormal;
  j["IsSquare"] = IsSquare;
  j["IsTurnLeft"] = IsTurnLeft;
  j["IsTurnRight"] = IsTurnRight;
  j["IsJunction"] = IsJunction;
  j["IsSlope"] = IsSlope;
  j["TrackCategory"] = static_cast<int>(TrackCategory);
  j["AfterJunctionPiece"] = static_cast<int>(AfterJunctionPiece);
  j["CompoundPieceMiddleType"] = static_cast<int>(CompoundPieceMiddleType);
  j["CompoundPieceEndType"] = static_cast<int>(CompoundPieceEndType);
  j["CompoundPieceMinMiddleCount"] = CompoundPieceMinMiddleCount;
  j["CompoundPieceMaxMiddleCount"] = CompoundPieceMaxMiddleCount;
  j["PrePieces"] = ListJson(PrePieces);
  j["PostPieces"] = ListJson(PostPieces);
  j["probability"] = probability;
  return j.dump();
}

bool PieceTypeDefine::Load(std::string_view text, std::string* error) {
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value,
  // tested next.
  ordered_json j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "the definition is not a JSON object";
    return false;
  }
  Reader r{j, {}};
  r.Enum("pieceType", pieceType);
  r.Bool("isNormal", isNormal);
  r.Bool("IsSquare", IsSquare);
  r.Bool("IsTurnLeft", IsTurnLeft);
  r.Bool("IsTurnRight", IsTurnRight);
  r.Bool("IsJunction", IsJunction);
  r.Bool("IsSlope", IsSlope);
  r.Enum("TrackCategory", TrackCategory);
  r.Enum("AfterJunctionPiece", AfterJunctionPiece);
  r.Enum("CompoundPieceMiddleType", CompoundPieceMiddleType);
  r.Enum("CompoundPieceEndType", CompoundPieceEndType);
  r.Int("CompoundPieceMinMiddleCount", CompoundPieceMinMiddleCount);
  r.Int("CompoundPieceMaxMiddleCount", CompoundPieceMaxMiddleCount);
  r.List("PrePieces", PrePieces);
  r.List("PostPieces", PostPieces);
  r.Int("probability", probability);
  if (!r.error.empty()) {
    if (error) *error = r.error;
    return false;
  }
  return true;
}
