#pragma once
// Data records of an environment: its rules and look ("Environment/<EnvType name>") and its
// sub-environments (stretches with their own music, indoor look and permissions).

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "src/common/LanguageKey.h"
#include "src/common/EnvType.h"

// Weather and sky settings of an environment; textures are resource paths.
struct EnvWheather {
  std::string texture;
  float tintValue = 0;
  engine::Color tintColor = engine::Color::White();
  float aMultiplier = 1;
  bool willRain = false;
  bool willSnow = false;
  std::vector<std::string> lightmapFar;
  std::vector<std::string> lightmapNear;

  template <class A>
  void Fields(A& a) {
    a("texture", texture);
    a("tintValue", tintValue);
    a("tintColor", tintColor);
    a("aMultiplier", aMultiplier);
    a("willRain", willRain);
    a("willSnow", willSnow);
    a("lightmapFar", lightmapFar);
    a("lightmapNear", lightmapNear);
  }
};

struct Environment {
  float MinSpeed = 110;
  engine::Color MainCamBackCol = engine::Color::Black();
  EnvType envType = EnvType::Mine;
  LanguageKey envName = LanguageKey::NULL_;
  std::string sceneName;
  bool allowTurn = true;
  EnvWheather wheather;
  int minLength = 0;
  int minIntervalLength = 0;
  int maxIntervalLength = 0;
  int MinDistanceBetweenTurns = 200;
  int MaxDistanceBetweenTurns = 1000;
  int MinDistanceBetweenJunctions = 1000;
  std::vector<std::string> subScenes;
  int unlockedLevel = 0;
  std::string iconName;
  std::string texturePath;
  // Not invoked by the track.
  std::function<void()> envTransition;

  template <class A>
  void Fields(A& a) {
    a("MinSpeed", MinSpeed);
    a("MainCamBackCol", MainCamBackCol);
    a("envType", envType);
    std::string name(LanguageKeyName(envName));
    a("envName", name);
    if (a.IsReading() && !ParseLanguageKey(name, envName)) a.AddError("unknown text key " + name);
    a("sceneName", sceneName);
    a("allowTurn", allowTurn);
    a("wheather", wheather);
    a("minLength", minLength);
    a("minIntervalLength", minIntervalLength);
    a("maxIntervalLength", maxIntervalLength);
    a("MinDistanceBetweenTurns", MinDistanceBetweenTurns);
    a("MaxDistanceBetweenTurns", MaxDistanceBetweenTurns);
    a("MinDistanceBetweenJunctions", MinDistanceBetweenJunctions);
    a("subScenes", subScenes);
    a("unlockedLevel", unlockedLevel);
    a("iconName", iconName);
    a("texturePath", texturePath);
  }

  // The record at "Environment/" + the type's name, or null when it is missing (logged by the
  // caller, which knows what it means).
  static std::shared_ptr<Environment> Load(EnvType type);
  static std::shared_ptr<Environment> LoadPath(std::string_view path);
  // Makes later loads of the path answer this record (records built by tools and tests).
  static void SetRecord(const std::string& path, std::shared_ptr<Environment> record);

  static std::string_view LanguageKeyName(LanguageKey k);
  static bool ParseLanguageKey(std::string_view name, LanguageKey& out);
};

struct SubEnv {
  std::string mainMusic;
  // -1 in the data means unlimited; the track's set-up turns it into INT_MAX.
  int minLength = 0;
  int maxLength = INT_MAX;
  bool indoor = false;
  bool allowTurn = true;
  bool allowEnvEnd = false;
  bool allowFlypack = true;
  bool allowChangeSky = false;

  template <class A>
  void Fields(A& a) {
    a("mainMusic", mainMusic);
    a("minLength", minLength);
    a("maxLength", maxLength);
    a("indoor", indoor);
    a("allowTurn", allowTurn);
    a("allowEnvEnd", allowEnvEnd);
    a("allowFlypack", allowFlypack);
    a("allowChangeSky", allowChangeSky);
  }

  // Null when the resource is missing or not a JSON object.
  static std::shared_ptr<SubEnv> Load(std::string_view path);
  static void SetRecord(const std::string& path, std::shared_ptr<SubEnv> record);
};
