#pragma once
// The launch scene's start-up component. When it is created it runs the once-per-launch work
// (frame rate, ad facade, language, every data table in a fixed order, a new profile's set-up,
// launch and play-time counters, the per-day counters and the local-day reset); afterwards it
// stays for the life of the application and holds the first-environment choice and the network
// check. Its object is kept across scene loads.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "src/profile/Strings.h"
#include "src/common/EnvType.h"
#include "src/track/RobberModel.h"

class PlayerInfo;

// Lets the text format be set from scene data, by name.
inline const engine::EnumInfo& EnumInfoOf(Strings::DocumentFormat*) {
  static const engine::EnumInfo info("TXT, CSV");
  return info;
}

class GlobalInit : public engine::Component {
  ENGINE_COMPONENT(GlobalInit)

 public:
  ENGINE_NESTED_ENUM(Editorlanguage, int, english, chinese, chinese_traditional, japanese)

  // Developer switch: start in envType_debug instead of the stored first environment.
  bool debug = false;
  EnvType envType_debug = EnvType::Forest;
  // Developer switch: the network check always answers false.
  bool CheckNetwork_No = false;
  // Written by the network layer; the network check accepts it for the device's own report.
  bool internetReachability = false;
  Strings::DocumentFormat documentFormat = Strings::DocumentFormat::CSV;
  // Only the unused languageKey reads it.
  Editorlanguage LanguageKey = Editorlanguage::english;
  // Cleared by the scene picker; nothing reads it.
  bool firstLoad = true;
  // The shared pool of robber figures that robber encounters borrow (children of this object).
  std::vector<engine::Ref<RobberModel>> robbermodelList;

  template <class A>
  void Fields(A& a) {
    a("debug", debug);
    a("envType_debug", envType_debug);
    a("CheckNetwork_No", CheckNetwork_No);
    a("internetReachability", internetReachability);
    a("documentFormat", documentFormat);
    a("LanguageKey", LanguageKey);
    a("firstLoad", firstLoad);
    a("robbermodelList", robbermodelList);
  }

  // The first start-up component of the world; empty once its object is gone.
  static GlobalInit* Instance();

  // The environment of the next start: envType_debug while debug is set, else the stored
  // choice ("FirstEnv": 0 Forest, anything else Mine), else Forest for plan B and Mine
  // otherwise. Writing stores 0 for Forest and 1 for every other environment.
  EnvType firstEnvType() const;
  void firstEnvType(EnvType env);
  // Plan B ("FirstEnvPlanB" = 1) is permanent: writing false changes nothing.
  static bool PlanB();
  static void PlanB(bool on);
  // Whether "FirstEnv" is stored.
  static bool IsFirstSetFirstEnv();
  // The stored choice without the debug switch.
  static EnvType StoredFirstEnvType();

  // Whether the device (or the network layer) reports a connection; logs the answer.
  bool CheckNetwork() const;
  // ResetModel on every model of the pool, in list order (at each run's intro).
  void ResetRobberlist();
  // Hooks at two points of the day bookkeeping; they do nothing.
  void CheckSendSingleUserTime() {}
  void CheckSendDayEverageTime() {}
  // Clears the two rank-list cache flags.
  void ResetEveryDay();
  std::string languageKey() const;

  // "IS_TODYA"'s text for a local time: the year, then the day of the year, unpadded.
  static std::string TodayText(int year, int dayOfYear);

  // The analytics segments, read from the counters of the day that has just ended. A segment
  // only ever rises.
  static void PlayerSegmentRule(PlayerInfo& p);
  static void DoubleCoinSegmentRule(PlayerInfo& p);

  // Every data table, in the launch's fixed order (also for tool scenes that open the main
  // scene without the launch), and the names of those loaded so far in this world.
  static void LoadTables();
  static const std::vector<std::string>& LoadedTables();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SelectLanguage();
  void resetcutomattributedata();
  void NewPlayerSetup();
  void DayBookkeeping();
};
