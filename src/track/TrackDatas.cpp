/*
 * Holds the piece type definitions and the registered environment records in one service of the
 * current world, and hands out pointers into it. The definition table is filled either from JSON
 * text, member by member up to the first bad one, or from the built-in rows, and can be written
 * back as text of the same kind. A lookup tells a table that was never filled from one that merely
 * lacks the type. Environment records are appended and searched by type, while sub-environments
 * are kept by path.
 */
#include "src/track/TrackDatas.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

// defines stays disengaged until the first load or default fill. After that it holds a map,
// perhaps an empty one, so "not loaded" and "nothing usable loaded" remain different states.
struct DatasState {
  std::optional<std::map<TrackPieceType, PieceTypeDefine>> defines;
  std::vector<std::shared_ptr<Environment>> envs;
  std::map<std::string, std::shared_ptr<SubEnv>, std::less<>> subEnvs;
};

DatasState& Datas() {
  return engine::World::Current().Service<DatasState>();
}

constexpr const char* kResource = "Text/TrackPieceTypeData";

}  // namespace

bool TrackDatas::LoadTrackPieceTypeData() {
  return LoadTrackPieceTypeDataText(engine::Resources::LoadText(kResource));
}

bool TrackDatas::LoadTrackPieceTypeDataText(const std::optional<std::string>& text) {
  DatasState& s = Datas();
  // Runs before the text is checked, so a failed reload leaves no old definitions behind. Clearing
  // destroys the entries, and pointers from an earlier FindDefineByType must not be used
  // afterwards.
  if (s.defines)
    s.defines->clear();
  else
    s.defines.emplace();
  if (!text || text->empty()) {
    engine::Log::Error(std::string("The piece type table '") + kResource + "' is missing or empty");
    return false;
  }
  // A parsed object keeps one member per name, so a repeated type name is caught while parsing:
  // the load stops where the repeat stands.
  std::set<std::string> names;
  size_t repeatAt = SIZE_MAX;
  auto watch = [&](int depth, nlohmann::ordered_json::parse_event_t event,
                   nlohmann::ordered_json& parsed) {
    // Depth 1 means the members of the outermost object; the keys of a nested object lie deeper
    // and are ignored.
    if (depth == 1 && event == nlohmann::ordered_json::parse_event_t::key) {
      std::string key = parsed.get<std::string>();
      // At the first repeat the set's size is the index the next new member would take. For the
      // keys A, B, A, C it is 2, so A and B are loaded and the loop below stops at index 2, where
      // C stands.
      if (!names.insert(key).second && repeatAt == SIZE_MAX) repeatAt = names.size();
    }
    // True keeps the element just parsed; the callback only watches and filters nothing.
    return true;
  };
  // With exceptions switched off, malformed text gives a discarded value, which the next test
  // catches.
  auto doc = nlohmann::ordered_json::parse(*text, watch, false);
  if (doc.is_discarded() || !doc.is_object() || doc.empty()) {
    engine::Log::Error(std::string("The piece type table '") + kResource +
                       "' is not a JSON object with members");
    return false;
  }
  size_t index = 0;
  for (auto it = doc.begin(); it != doc.end(); ++it, ++index) {
    auto fail = [&](const std::string& why) {
      engine::Log::Error(std::string(kResource) + ": member '" + it.key() + "': " + why);
      return false;
    };
    if (index == repeatAt) return fail("a type is named twice");
    auto type = engine::ParseEnum<TrackPieceType>(it.key());
    // ZMaxx is the filler that the default rows use where no piece type applies, so it cannot have
    // a definition of its own.
    if (!type || *type == TrackPieceType::ZMaxx) return fail("not a piece type name");
    if (!it.value().is_string()) return fail("the definition must be a text");
    // Catches two different key texts that parse to the same enum value, which comparing the names
    // would miss.
    if (s.defines->count(*type)) return fail("the type is named twice");
    PieceTypeDefine def;
    std::string why;
    // The row is stored only after it has loaded completely, so a rejected member leaves no
    // half-filled definition.
    if (!def.Load(it.value().get<std::string>(), &why)) return fail(why);
    s.defines->emplace(*type, def);
  }
  // Reached when no new name follows the repeat: for A, B, A the recorded index is 2, but the loop
  // sees only 0 and 1.
  if (repeatAt != SIZE_MAX) {
    engine::Log::Error(std::string(kResource) + ": a type is named twice");
    return false;
  }
  return true;
}

// The pointer leads into the world's table and holds until the table is refilled. A type that the
// table lacks gives null without a log message.
const PieceTypeDefine* TrackDatas::FindDefineByType(TrackPieceType type) {
  DatasState& s = Datas();
  if (!s.defines) {
    engine::Log::Error("The piece type table is asked for before it was loaded");
    return nullptr;
  }
  auto it = s.defines->find(type);
  return it == s.defines->end() ? nullptr : &it->second;
}

const std::map<TrackPieceType, PieceTypeDefine>* TrackDatas::pieceDefinesMap() {
  DatasState& s = Datas();
  return s.defines ? &*s.defines : nullptr;
}

void TrackDatas::SetDefaultTrackPieceTypeData() {
  engine::Log::Info("SetDefaultTrackPieceTypeData");
  using T = TrackPieceType;
  using C = TrackPieceTypeCategory;
  struct Row {
    T type;
    bool normal, square, left, right, junction, slope;
    C category;
    T afterJunction;
    int probability;
  };
  // A type without a row here has no definition after this call, whatever was loaded before.
  const Row rows[] = {
      {T::Intro, false, false, false, false, false, false, C::kTrackPieceCategoryIntro, T::ZMaxx,
       1},
      {T::ZStaight, true, false, false, false, false, false, C::kTrackPieceCategoryNormal, T::ZMaxx,
       12},
      {T::ZTurnLeft, true, false, true, false, false, false, C::kTrackPieceCategoryNormal, T::ZMaxx,
       1},
      {T::ZTurnRight, true, false, false, true, false, false, C::kTrackPieceCategoryNormal,
       T::ZMaxx, 1},
      {T::ZJunction, true, false, false, false, true, false, C::kTrackPieceCategoryNormal,
       T::ZStaight, 1},
      {T::ZSquareTurnLeft, true, true, true, false, false, false, C::kTrackPieceCategoryNormal,
       T::ZMaxx, 1},
      {T::ZSquareTurnRight, true, true, false, true, false, false, C::kTrackPieceCategoryNormal,
       T::ZMaxx, 1},
      {T::ZSquareJunction, true, true, false, false, true, false, C::kTrackPieceCategoryNormal,
       T::ZStaight, 1},
      {T::ZSlope, true, false, false, false, false, true, C::kTrackPieceCategoryNormal, T::ZMaxx,
       1},
      {T::EnvTransition, true, false, false, false, false, false,
       C::kTrackPieceCategoryEnvironmentPortal, T::ZMaxx, 1},
      {T::SubEnvTransition, true, false, false, false, false, false,
       C::kTrackPieceCategorySubEnvironmentEndToStart, T::ZMaxx, 1},
      {T::SubEnvTransitionSlop, true, false, false, false, false, true,
       C::kTrackPieceCategorySubEnvironmentEndToStart, T::ZMaxx, 1},
      {T::Chest, true, false, false, false, false, false, C::kTrackPieceCategoryChest, T::ZMaxx, 1},
      {T::Jetpack, false, false, false, false, false, false, C::kTrackPieceCategoryJetpack,
       T::ZMaxx, 1},
      {T::Jetpacklanding, false, false, false, false, false, false,
       C::kTrackPieceCategoryJetpackLanding, T::ZMaxx, 1},
  };
  DatasState& s = Datas();
  if (s.defines)
    s.defines->clear();
  else
    s.defines.emplace();
  for (const Row& r : rows) {
    PieceTypeDefine d;
    d.pieceType = r.type;
    d.isNormal = r.normal;
    d.IsSquare = r.square;
    d.IsTurnLeft = r.left;
    d.IsTurnRight = r.right;
    d.IsJunction = r.junction;
    d.IsSlope = r.slope;
    d.TrackCategory = r.category;
    d.AfterJunctionPiece = r.afterJunction;
    // The rows have no columns for the compound parts, so both are set to the filler here.
    d.CompoundPieceMiddleType = T::ZMaxx;
    d.CompoundPieceEndType = T::ZMaxx;
    d.probability = r.probability;
    (*s.defines)[r.type] = d;
  }
}

std::string TrackDatas::TrackPieceTypeDataText() {
  // The insertion order is kept, and that is the enum order of the map, not the order of the file
  // that was loaded.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (const auto* m = pieceDefinesMap())
    for (const auto& [type, def] : *m) j[engine::EnumName(type)] = def.ToJson();
  return j.dump(2) + "\n";
}

bool TrackDatas::SaveTrackPieceTypeData() {
  const auto* m = pieceDefinesMap();
  // Without this, saving before any fill would replace the data file with an empty object.
  if (!m || m->empty()) return false;
  std::string dir = engine::Files::Join(engine::Application::DataPath(), "Text");
  engine::Files::CreateDirectories(dir);
  return engine::Files::WriteAtomic(engine::Files::Join(dir, "TrackPieceTypeData.json"),
                                    TrackPieceTypeDataText());
}

void TrackDatas::AddEnv(std::shared_ptr<Environment> env) {
  if (!env) return;
  auto& list = Datas().envs;
  // Compares the pointers, not the contents: one record is listed once, but two records of the
  // same type both stay and FindEnvData returns the earlier one.
  if (std::find(list.begin(), list.end(), env) == list.end()) list.push_back(std::move(env));
}

void TrackDatas::AddSubEnv(const std::string& path, std::shared_ptr<SubEnv> subEnv) {
  // emplace leaves an existing entry alone, so the first record for a path stays and a later one
  // is dropped.
  Datas().subEnvs.emplace(path, std::move(subEnv));
}

Environment* TrackDatas::FindEnvData(EnvType envType) {
  for (const auto& e : Datas().envs)
    if (e->envType == envType) return e.get();
  return nullptr;
}

Environment* TrackDatas::FindEnvData(int envType) {
  return FindEnvData(static_cast<EnvType>(envType));
}

const std::vector<std::shared_ptr<Environment>>& TrackDatas::envsList() {
  return Datas().envs;
}

const std::map<std::string, std::shared_ptr<SubEnv>, std::less<>>& TrackDatas::subEnvsDict() {
  return Datas().subEnvs;
}
