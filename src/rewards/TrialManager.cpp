/*
 * Picks the locked item the player may try and lends it for a run. Awake settles which manager is
 * the shared one and calls StartUp, which keeps the offer stored in the profile or has ChooseNext
 * move on. The profile holds the position in orders and the day count from the campaign start,
 * while the offer itself is a copy kept here. Begin notes the player's own selection before
 * swapping it, End or OnDisable puts it back, and SafetyNet covers a try where neither did.
 */
#include "src/rewards/TrialManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "src/meta/CharacterScreenManager.h"
#include "src/pickups/HelmetManager.h"
#include "src/profile/PlayerInfo.h"

ENGINE_DEFINE_COMPONENT(TrialManager)

namespace {
struct TrialManagerState {
  engine::Ref<TrialManager> instance;
};
// Tells Awake that the component is being made by Instance. It is true only around AddComponent,
// because Awake needs the answer during that call.
bool creatingFallback = false;
}  // namespace

TrialManager& TrialManager::Instance() {
  auto& s = engine::World::Current().Service<TrialManagerState>();
  if (!s.instance) s.instance = engine::FindObjectOfType<TrialManager>(true);
  if (!s.instance) {
    engine::GameObject* go = engine::GameObject::Create("TrialManager");
    creatingFallback = true;
    s.instance = go->AddComponent<TrialManager>();
    creatingFallback = false;
  }
  return *s.instance;
}

void TrialManager::Awake() {
  fallback_ = creatingFallback;
  if (fallback_) return;
  // The scene's manager wins over a stand-in made before the scene came in.
  engine::World::Current().Service<TrialManagerState>().instance = this;
  StartUp();
}

DateTime TrialManager::OfferEnd() const {
  // The day count is a running total from the campaign start, not the length of one offer: a start
  // on 1 January and a count of 10 give 11 January.
  return begainDateTime.AddDays(PlayerInfo::Instance().totalTrialDays());
}

bool TrialManager::OfferRuns() const {
  return OfferEnd() >= Clock::UtcNow();
}

const TrialInfo* TrialManager::At(int p) const {
  if (p < 0 || p >= static_cast<int>(orders.size())) return nullptr;
  int i = orders[p];
  // An entry outside the infos or outside the progress list is no candidate.
  if (i < 0 || i >= static_cast<int>(infos.size()) || i >= NUMBER_OF_TRIALS) return nullptr;
  return &infos[i];
}

void TrialManager::StartUp() {
  begainDateTime = DateTime::FromCivil(year, month, day);
  PlayerInfo& p = PlayerInfo::Instance();
  // Runs once per saved preferences: old progress is dropped so that this campaign begins before
  // its first position.
  if (!engine::Prefs::HasKey("NewTrialOrder1")) {
    p.currentTrialIndex(-1);
    p.totalTrialDays(0);
    engine::Prefs::SetInt("NewTrialOrder1", 1);
  }
  numberOfTrials = std::min(NUMBER_OF_TRIALS, static_cast<int>(infos.size()));
  // The configured limit may exceed what exists; a limit of 8 with 5 infos becomes at most 5. The
  // position loops below rely on this bound.
  limitNumber = std::min(limitNumber, numberOfTrials);
  int pos = p.currentTrialIndex();
  if (pos != -1 && pos < limitNumber) {
    const TrialInfo* info = At(pos);
    // The stored offer survives a restart only if its time is not over and the player has not
    // unlocked the item meanwhile.
    if (info && OfferRuns() && CheckTrialValidly(info)) {
      SetOffer(pos, *info);
      return;
    }
  }
  ChooseNext();
}

void TrialManager::SetOffer(int p, const TrialInfo& info) {
  currentTrialInfo = info;
  // The position p and the info index differ: with orders {2, 0, 1}, position 0 stores index 2.
  // The caller must have checked p through At, as there is no bounds check here.
  currentTrialIndex = orders[p];
  nothingElse = false;
}

void TrialManager::NoOffer() {
  currentTrialInfo.reset();
  currentTrialIndex = -1;
  nothingElse = true;
  // Back to -1, so the next StartUp finds no stored offer and chooses afresh.
  PlayerInfo::Instance().currentTrialIndex(-1);
}

void TrialManager::ChooseNext() {
  if (isContinue)
    ChooseContinuous();
  else
    ChooseInterval();
}

void TrialManager::ChooseContinuous() {
  PlayerInfo& p = PlayerInfo::Instance();
  int daysSinceStart = (Clock::UtcNow().Date() - begainDateTime.Date()).Days();
  // One try for each position plus an extra one, so a round in which everything is owned ends in
  // NoOffer instead of circling for good.
  for (int tries = 1; tries <= limitNumber + 1; ++tries) {
    // Wraps at the end of the cycle: with a limit of 3, position 2 goes back to 0.
    if (p.currentTrialIndex() + 1 >= limitNumber)
      p.currentTrialIndex(0);
    else
      p.NextTrial();
    int pos = p.currentTrialIndex();
    const TrialInfo* info = At(pos);
    // In this mode the entry must lie below the limit as well as its position: with a limit of 3,
    // an entry of 4 is passed over.
    if (info && orders[pos] >= limitNumber) info = nullptr;
    if (!CheckTrialValidly(info)) continue;
    if (tries > limitNumber) break;  // a find on the extra try counts as none
    // Counted from today, so the offer gets its time however late it is chosen: 3 days picked on
    // day 10 store 13.
    p.totalTrialDays(daysSinceStart + info->days);
    SetOffer(pos, *info);
    return;
  }
  NoOffer();
}

// Replays the timetable from the stored position until a window reaches the present. With offers
// of 3 and 4 days from a count of 0, on day 5 the first window ends at 3 and has passed, the
// second ends at 7 and is chosen if its item is still locked.
void TrialManager::ChooseInterval() {
  PlayerInfo& p = PlayerInfo::Instance();
  DateTime now = Clock::UtcNow();
  int invalid = 0;
  while (invalid <= limitNumber) {
    int pos = p.NextTrial();
    const TrialInfo* info = nullptr;
    bool passed = false;
    if (pos < limitNumber) {
      info = At(pos);
      // The days are added even when the item is already owned, so owning one does not pull the
      // later windows forward.
      if (info) p.totalTrialDays(p.totalTrialDays() + info->days);
      passed = begainDateTime.AddDays(p.totalTrialDays()) < now;
    } else if (begainDateTime.AddDays(p.totalTrialDays() + intervalDays) < now) {
      p.currentTrialIndex(0);
      info = At(0);
      // A new pass starts after the pause: a count of 7, a pause of 5 and a first offer of 3 days
      // make 15.
      p.totalTrialDays(p.totalTrialDays() + (info ? info->days : 0) + intervalDays);
    } else {
      // Still in the pause: info stays null, so each such turn counts as invalid and the loop runs
      // out into NoOffer.
      passed = true;
    }
    bool valid = CheckTrialValidly(info);
    if (valid && !passed) {
      SetOffer(p.currentTrialIndex(), *info);
      return;
    }
    if (!valid) ++invalid;
  }
  NoOffer();
}

// An item qualifies while it is still locked. A theme above 0 asks about that outfit, otherwise
// the character's whole collection decides; a null entry never qualifies.
bool TrialManager::CheckTrialValidly(const TrialInfo* info) {
  if (!info) return false;
  PlayerInfo& p = PlayerInfo::Instance();
  if (info->type == TrialType::Helmet) return !HelmetManager::isHelmetUnlocked(info->helmetType);
  if (info->characterThemeId > 0)
    return !p.IsThemeUnlockedForCharacter(info->characterType, info->characterThemeId);
  return !p.IsCollectionComplete(info->characterType);
}

// Needs a matching End before the next Begin, since a second call would note the trial item as the
// player's own selection. Without an offer it does nothing.
void TrialManager::Begin() {
  if (!currentTrialInfo) return;
  PlayerInfo& p = PlayerInfo::Instance();
  if (currentTrialInfo->type == TrialType::Helmet) {
    IsTestHelm = true;
    preHelmet = p.currentHelmet();
    p.currentHelmet(currentTrialInfo->helmetType);
  } else {
    IsTestChar = true;
    preCharacter = p.currentCharacter();
    preCharacterSkin = p.currentThemeIndex();
    CharacterScreenManager::Instance().SelectCharacter(currentTrialInfo->characterType,
                                                       currentTrialInfo->characterThemeId);
  }
}

// End passes true, to go through the character screen and save; OnDisable passes false and writes
// the profile fields directly without saving here. Each flag is cleared as it is handled, so an
// OnDisable after End changes nothing.
void TrialManager::Restore(bool viaScreen) {
  PlayerInfo* p = PlayerInfo::TryInstance();
  if (!p) return;
  if (IsTestChar) {
    IsTestChar = false;
    preUseTryRole = true;
    if (viaScreen) {
      CharacterScreenManager::Instance().SelectCharacter(preCharacter, preCharacterSkin);
    } else {
      p->currentCharacter(preCharacter);
      p->currentThemeIndex(preCharacterSkin);
    }
    if (viaScreen) p->SaveIfDirty();
  }
  if (IsTestHelm) {
    IsTestHelm = false;
    preUseTryRole = true;
    p->currentHelmet(preHelmet);
    if (viaScreen) p->SaveIfDirty();
  }
}

void TrialManager::End() {
  Restore(true);
}

void TrialManager::OnDisable() {
  Restore(false);
}

void TrialManager::OnEnable() {
  SafetyNet();
}

// Compares the selected character and helmet with the items in orders and falls back to the
// default when a match is not unlocked. It looks at the whole list, not just the positions below
// the limit, and stops after the first correction.
void TrialManager::SafetyNet() {
  PlayerInfo& p = PlayerInfo::Instance();
  for (int i : orders) {
    if (i < 0 || i >= static_cast<int>(infos.size())) continue;
    const TrialInfo& info = infos[i];
    if (info.type == TrialType::Character) {
      if (info.characterType != p.currentCharacter() ||
          info.characterThemeId != p.currentThemeIndex())
        continue;
      // The theme index is already 0 in this match, so only the character is replaced; the outfit
      // case below has to reset both.
      if (info.characterThemeId == 0 && !p.IsCollectionComplete(info.characterType)) {
        p.currentCharacter(Characters::CharacterType::slick);
        return;
      }
      if (info.characterThemeId > 0 &&
          !p.IsThemeUnlockedForCharacter(info.characterType, info.characterThemeId)) {
        p.currentCharacter(Characters::CharacterType::slick);
        p.currentThemeIndex(0);
        return;
      }
    } else if (info.helmetType == p.currentHelmet()) {
      if (!HelmetManager::isHelmetUnlocked(info.helmetType))
        p.currentHelmet(Helmets::HelmType::normal);
      return;
    }
  }
}

bool TrialManager::IsCurrentCharacterTrial(Characters::CharacterType type, int themeIndex) const {
  return currentTrialInfo && currentTrialInfo->type == TrialType::Character &&
         currentTrialInfo->characterType == type &&
         currentTrialInfo->characterThemeId == themeIndex;
}

bool TrialManager::IsCurrentHelmetTrial(Helmets::HelmType type) const {
  return currentTrialInfo && currentTrialInfo->type == TrialType::Helmet &&
         currentTrialInfo->helmetType == type;
}

// Asks whether the campaign contains the character at all: outfit, ownership and the current offer
// play no part, unlike in IsCurrentCharacterTrial.
bool TrialManager::HasTrialCharacter(Characters::CharacterType type) const {
  for (int p = 0; p < limitNumber; ++p)
    if (const TrialInfo* i = At(p);
        i && i->type == TrialType::Character && i->characterType == type)
      return true;
  return false;
}

bool TrialManager::HasHelmetTrial(Helmets::HelmType type) const {
  for (int p = 0; p < limitNumber; ++p)
    if (const TrialInfo* i = At(p); i && i->type == TrialType::Helmet && i->helmetType == type)
      return true;
  return false;
}
