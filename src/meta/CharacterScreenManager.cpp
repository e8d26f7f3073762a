/*
 * Holds which character is on show and runs a purchase in two halves: the request raises a flag
 * and goes to PurchaseHandler, and the success or failure answer lowers it again. A success then
 * passes through SelectCharacter, the two events, the popup queue, the trial offer and the task
 * count before the profile is saved.
 */
#include "src/meta/CharacterScreenManager.h"

#include "engine/core/World.h"
#include "src/meta/CharacterScreen.h"
#include "src/meta/UIModelController.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/PurchaseHandler.h"
#include "src/profile/TasksManager.h"
#include "src/profile/ProfileHooks.h"
#include "src/ui/UIScreenController.h"

CharacterScreenManager& CharacterScreenManager::Instance() {
  return engine::World::Current().Service<CharacterScreenManager>();
}

// The first read stores the profile's character in _shown, so a later change of the profile's
// character does not show up here until the setter is called.
Characters::CharacterType CharacterScreenManager::currenCharacterShown() {
  if (!_shown) _shown = PlayerInfo::Instance().currentCharacter();
  return *_shown;
}

void CharacterScreenManager::InitCharacters() {
  // Cleared first so that a second call rebuilds the list and does not append duplicates.
  _characterList.clear();
  // A kind without a record still gets its cell (the screen logs it).
  for (Characters::CharacterType t : Characters::characterOrder()) {
    const Characters::Model* m = Characters::characterData().Find(t);
    _characterList.emplace_back(t, m ? *m : Characters::Model{});
  }
}

void CharacterScreenManager::SelectCharacter(Characters::CharacterType type, int themeIndex) {
  UIModelController::SelectCharacterForPlay(type, themeIndex);
  // Set before the event, because listeners run inside the next call and may read it.
  CharacterScreen::forceCenterOnCurrentlySelectedCharacter = true;
  _onCharacterSelected();
}

int CharacterScreenManager::GetLastSelectedThemeForCharacterType(Characters::CharacterType type) {
  int i = PlayerInfo::Instance().GetIndexForLastSelectedTheme(type);
  // An index whose lookup gives null falls back to 0, so callers can use the result without
  // testing it.
  return CharacterThemes::GetThemeForCharacter(type, i) ? i : 0;
}

void CharacterScreenManager::PurchaseCharacter(Characters::CharacterType type, int themeIndex) {
  if (_purchaseInProgress) return;
  // Raised before the request: if the shop answered inside the call, a flag set afterwards would
  // make the success be ignored and then block later purchases.
  _purchaseInProgress = true;
  PurchaseHandler::Instance().PurchaseCharacter(type, themeIndex, false, nullptr);
}

void CharacterScreenManager::CharacterPurchaseSuccessful(Characters::CharacterType type,
                                                         int themeIndex) {
  if (!_purchaseInProgress) return;
  // Lowered before the events, so a listener may start the next purchase.
  _purchaseInProgress = false;
  // If the event tests false, neither the selection nor the event happens, but the popup, task and
  // save steps below still do.
  if (_onCharacterUnlocked) {
    SelectCharacter(type, themeIndex);
    _onCharacterUnlocked(type, themeIndex);
  }
  if (UIScreenController* ui = UIScreenController::Instance()) {
    ui->AddToPRForCharacter(type, themeIndex);
    ui->QueueUnlockCharacterChest();
  }
  std::optional<TrialInfo>* trial = ProfileHooks::Instance().CurrentTrialInfo();
  // The offer ends only if both character and outfit match; buying outfit 1 leaves a trial of
  // outfit 2 in place.
  if (trial && *trial && (*trial)->type == TrialType::Character &&
      (*trial)->characterType == type && (*trial)->characterThemeId == themeIndex)
    trial->reset();
  PlayerInfo& profile = PlayerInfo::Instance();
  // Outfit 0 is the character itself and does not count towards the outfit task.
  if (themeIndex >= 1)
    TasksManager::Instance().PlayerDidThis(TaskTarget::UnlockSkinTimes, profile.GetLockSkinNum(),
                                           -1);
  profile.SaveIfDirty();
}

void CharacterScreenManager::CharacterPurchaseFailure() {
  _purchaseInProgress = false;
}

engine::Event<>::Id CharacterScreenManager::AddOnCharacterUnlockedListener(
    std::function<void(Characters::CharacterType, int)> handler) {
  return _onCharacterUnlocked.Add(std::move(handler));
}

void CharacterScreenManager::RemoveOnCharacterUnlockedListener(engine::Event<>::Id id) {
  _onCharacterUnlocked.Remove(id);
}

engine::Event<>::Id CharacterScreenManager::AddOnShownCharacterSelectedListener(
    std::function<void()> handler) {
  return _onCharacterSelected.Add(std::move(handler));
}

void CharacterScreenManager::RemoveOnShownCharacterSelectedListener(engine::Event<>::Id id) {
  _onCharacterSelected.Remove(id);
}
