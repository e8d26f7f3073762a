/*
 * Adding a modifier starts a fresh routine on it, and each update steps the current routine of
 * every unpaused modifier in list order until that routine reports its end. Removal happens after
 * the stepping loop, so the list holds its order while steps run. A step may itself call back into
 * the list, which is why updates count their depth and replaced routines are parked. Reset is the
 * one call that empties the list at once.
 */
#include "src/run/CharacterAttachmentCollection.h"

#include <algorithm>

#include "src/run/RunHooks.h"

CharacterAttachmentCollection::CharacterAttachmentCollection() {
  const RunHooks& hooks = RunHooks::Instance();
  coinMagnet_ = hooks.CoinMagnetPowerup();
  doubleScoreMultiplier_ = hooks.DoubleScorePowerup();
  shield_ = hooks.ShieldPowerup();
}

void CharacterAttachmentCollection::Add(ICharacterAttachment* modifier) {
  if (!modifier) return;
  if (IsActive(modifier))
    modifier->Reset();
  else
    modifiers.push_back(modifier);
  // The modifier's old routine may be the one running now (a modifier that re-adds itself).
  if (updating_ > 0)
    retired_.push_back(std::make_unique<engine::Routine>(std::move(modifier->Current())));
  // During an update the old routine has already been moved to retired_, so this assignment can't
  // destroy code that is still executing.
  modifier->Current(modifier->Begain());
}

void CharacterAttachmentCollection::Update() {
  if (modifiers.empty()) return;
  deadModifiers.clear();
  ++updating_;
  // A modifier appended by a step lies beyond this count and first runs in the next update; the
  // second bound in the loop covers a step that shortens the list, as Reset does.
  size_t count = modifiers.size();
  for (size_t i = 0; i < count && i < modifiers.size(); ++i) {
    ICharacterAttachment* m = modifiers[i];
    if (m->Paused()) continue;
    if (!m->Current().Step()) deadModifiers.push_back(m);
  }
  --updating_;
  for (ICharacterAttachment* m : deadModifiers) {
    // The search may find nothing, because a step can have reset the list after the modifier was
    // noted as finished.
    auto it = std::find(modifiers.begin(), modifiers.end(), m);
    if (it != modifiers.end()) modifiers.erase(it);
  }
  if (updating_ == 0) retired_.clear();
}

void CharacterAttachmentCollection::Stop() {
  for (ICharacterAttachment* m : modifiers) m->Stop(StopFlag::STOP);
}

void CharacterAttachmentCollection::StopWithNoEnding() {
  for (ICharacterAttachment* m : modifiers) m->Stop(StopFlag::STOP_NO_ENDING);
}

void CharacterAttachmentCollection::PauseInFlypackMode() {
  for (ICharacterAttachment* m : modifiers)
    if (m->ShouldPauseInFlypack()) m->Pause();
}

void CharacterAttachmentCollection::Resume() {
  for (ICharacterAttachment* m : modifiers) m->Resume();
}

void CharacterAttachmentCollection::Pause() {
  for (ICharacterAttachment* m : modifiers) m->Pause();
}

void CharacterAttachmentCollection::Reset() {
  for (ICharacterAttachment* m : modifiers) m->Reset();
  modifiers.clear();
}

bool CharacterAttachmentCollection::IsActive(const ICharacterAttachment* modifier) const {
  return std::find(modifiers.begin(), modifiers.end(), modifier) != modifiers.end();
}
