#pragma once
// Static tables of the track: the piece type definitions (loaded once at start-up from
// "Text/TrackPieceTypeData") and the environment records of every track ever registered.
// The tables live in the world, so each test starts without them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/track/Environment.h"
#include "src/track/PieceTypeDefine.h"

class TrackDatas {
 public:
  // Empties (or creates) the table and fills it from the resource; false when the resource is
  // missing, empty or not a non-empty object, or a member is bad (earlier members stay).
  static bool LoadTrackPieceTypeData();
  // The same from a text (tests and tools); nullopt stands for a missing resource.
  static bool LoadTrackPieceTypeDataText(const std::optional<std::string>& text);
  // The type's definition, or null; before the first load an error and null.
  static const PieceTypeDefine* FindDefineByType(TrackPieceType type);
  // Null until the first load.
  static const std::map<TrackPieceType, PieceTypeDefine>* pieceDefinesMap();

  // Authoring: the default rows, and the table written as the data file under the assets folder.
  static void SetDefaultTrackPieceTypeData();
  static bool SaveTrackPieceTypeData();
  // The data file's text for the current table (empty object text when there is none).
  static std::string TrackPieceTypeDataText();

  static void AddEnv(std::shared_ptr<Environment> env);
  static void AddSubEnv(const std::string& path, std::shared_ptr<SubEnv> subEnv);
  static Environment* FindEnvData(EnvType envType);
  static Environment* FindEnvData(int envType);
  static const std::vector<std::shared_ptr<Environment>>& envsList();
  static const std::map<std::string, std::shared_ptr<SubEnv>, std::less<>>& subEnvsDict();
};
