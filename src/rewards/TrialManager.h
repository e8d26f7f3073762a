#pragma once
// The trial schedule: a campaign of offers (a locked character, outfit or helmet for some
// days) configured on the manager's scene object. At start the current offer is kept while it
// runs and is still not owned, otherwise the next one is chosen, in continuous mode (the
// positions in a cycle) or in interval mode (one pass, then a pause of intervalDays). Begin and
// End wrap one try of the offer in a run; the profile counts its progress. A scene without the
// manager gets one with no campaign on first use, which offers nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/TypeRegistry.h"
#include "src/profile/Helmets.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/TrialInfo.h"

class TrialManager : public engine::Component {
  ENGINE_COMPONENT(TrialManager)

 public:
  static constexpr int NUMBER_OF_TRIALS = kNumberOfTrials;
  static TrialManager& Instance();

  std::vector<TrialInfo> infos;
  std::vector<int> orders;
  int year = 2026, month = 1, day = 1;
  bool isContinue = true;
  int limitNumber = 0;
  int intervalDays = 0;

  template <class A>
  void Fields(A& a) {
    a("infos", infos);
    a("orders", orders);
    a("year", year);
    a("month", month);
    a("day", day);
    a("isContinue", isContinue);
    a("limitNumber", limitNumber);
    a("intervalDays", intervalDays);
  }

  DateTime begainDateTime;
  std::optional<TrialInfo> currentTrialInfo;
  // The info index (orders[p]) of the offer, the index of its progress value; -1 without one.
  int currentTrialIndex = -1;
  bool IsTestChar = false, IsTestHelm = false;
  Characters::CharacterType preCharacter = Characters::CharacterType::slick;
  int preCharacterSkin = 0;
  Helmets::HelmType preHelmet = Helmets::HelmType::normal;
  bool preUseTryRole = false;
  bool nothingElse = false;
  int numberOfTrials = NUMBER_OF_TRIALS;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  int CurrentTrialIndex() const { return currentTrialIndex; }
  // The start-up choice: keeps the running offer or chooses the next one.
  void StartUp();
  void ChooseNext();
  void Begin();
  void End();
  // The end of the offer: the campaign start plus the profile's day count.
  DateTime OfferEnd() const;
  // The offer still runs at the current UTC time.
  bool OfferRuns() const;

  bool IsCurrentCharacterTrial(Characters::CharacterType type, int themeIndex) const;
  bool IsCurrentHelmetTrial(Helmets::HelmType type) const;
  bool HasTrialCharacter(Characters::CharacterType type) const;
  bool HasHelmetTrial(Helmets::HelmType type) const;
  static bool CheckTrialValidly(const TrialInfo* info);
  // Undoes a trial selection left behind by an interrupted try.
  void SafetyNet();

 private:
  // infos[orders[p]], or null when p or the entry is out of bounds.
  const TrialInfo* At(int p) const;
  void SetOffer(int p, const TrialInfo& info);
  void NoOffer();
  void ChooseContinuous();
  void ChooseInterval();
  void Restore(bool viaScreen);
  bool fallback_ = false;
};
