#pragma once
// The run's list of active modifiers, each stepped once a frame while the game runs. A modifier
// whose routine ends leaves the list. Stopping is cooperative: Stop only sets each modifier's
// flag, and the modifier leaves at the next step in which its routine sees it.

#include <memory>
#include <vector>

#include "src/run/ICharacterAttachment.h"
#include "src/run/TimedPowerups.h"

class CharacterAttachmentCollection {
 public:
  CharacterAttachmentCollection();

  // Listed already: Reset; otherwise appended. Either way a new routine becomes current.
  void Add(ICharacterAttachment* modifier);
  void Update();
  void Stop();
  void StopWithNoEnding();
  void PauseInFlypackMode();
  void Resume();
  void Pause();
  void Reset();
  bool IsActive(const ICharacterAttachment* modifier) const;

  // The world's timed power-ups, as RunHooks hands them over when the list is made (none).
  RunCoinMagnet* CoinMagnet() const { return coinMagnet_; }
  ICharacterAttachment* DoubleScoreMultiplier() const { return doubleScoreMultiplier_; }
  RunShield* Shield() const { return shield_; }

  // Modifiers are single instances that live as long as the game scene, so plain pointers.
  std::vector<ICharacterAttachment*> modifiers;
  std::vector<ICharacterAttachment*> deadModifiers;

 private:
  RunCoinMagnet* coinMagnet_ = nullptr;
  ICharacterAttachment* doubleScoreMultiplier_ = nullptr;
  RunShield* shield_ = nullptr;
  // Routines replaced while they may be running; freed once the step is over.
  std::vector<std::unique_ptr<engine::Routine>> retired_;
  int updating_ = 0;
};
