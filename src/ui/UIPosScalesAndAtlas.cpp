/*
 * Finds the tuning component and maps reward, unlock and skill types to sprite names. Some names
 * come from the component's configurable fields and others are fixed strings in the lookups, so
 * changing a field affects just the lookups that return it. A type that a lookup does not handle
 * gives an empty string.
 */
#include "src/ui/UIPosScalesAndAtlas.h"

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(UIPosScalesAndAtlas)

UIPosScalesAndAtlas* UIPosScalesAndAtlas::Instance() {
  static engine::Ref<UIPosScalesAndAtlas> held;
  // The search runs again while the reference is empty, so a component that appears later is
  // found, and a destroyed one is replaced.
  if (!held) held = engine::FindObjectOfType<UIPosScalesAndAtlas>(true);
  return held.Get();
}

// Unlike Instance, this gives callers a usable object in any case. The fallback is built on first
// need, keeps the initial values from the header and is never deleted, so the reference stays
// valid.
const UIPosScalesAndAtlas& UIPosScalesAndAtlas::Values() {
  if (const UIPosScalesAndAtlas* u = Instance()) return *u;
  static const UIPosScalesAndAtlas* defaults = new UIPosScalesAndAtlas();
  return *defaults;
}

std::string UIPosScalesAndAtlas::GetSprName(RewardType t) const {
  switch (t) {
    case RewardType::coins:
      return coin;
    case RewardType::keys:
      return key;
    case RewardType::headstart2000:
      return headstart2000;
    case RewardType::scorebooster:
      return scorebooster;
    default:
      return "";
  }
}

// Differs from GetSprName for coins and keys, which use fixed names here; editing the coin or key
// field does not change them.
std::string UIPosScalesAndAtlas::GetSprNameSp(RewardType t) const {
  switch (t) {
    case RewardType::coins:
      return "jinbi1";
    case RewardType::keys:
      return "diamond1";
    case RewardType::headstart2000:
      return headstart2000;
    case RewardType::scorebooster:
      return scorebooster;
    default:
      return "";
  }
}

// Coins have their own sprite here, jinbi2, while keys share diamond1 with GetSprNameSp.
std::string UIPosScalesAndAtlas::GetSprNameInWeekly(RewardType t) const {
  switch (t) {
    case RewardType::coins:
      return "jinbi2";
    case RewardType::keys:
      return "diamond1";
    case RewardType::headstart2000:
      return headstart2000;
    case RewardType::scorebooster:
      return scorebooster;
    default:
      return "";
  }
}

std::string UIPosScalesAndAtlas::GetUnlockName(Characters::UnlockType t) const {
  switch (t) {
    // Symbols have no sprite field of their own and borrow the headstart one.
    case Characters::UnlockType::symbols:
      return headstart2000;
    case Characters::UnlockType::coins:
      return coin;
    case Characters::UnlockType::keys:
      return key;
    default:
      return "";
  }
}

std::string UIPosScalesAndAtlas::GetSprNameBySkillbytype(DoubleSkillType t, bool IsIngame) const {
  switch (t) {
    case DoubleSkillType::Sprint:
      return "sprint";
    case DoubleSkillType::Shield:
      return "shield";
    case DoubleSkillType::GetGold:
      // GetGold and AddGems change with the place of use: in a run they take the configurable coin
      // and key sprites, elsewhere skill_coin and skill_gem. The other skills ignore IsIngame.
      return IsIngame ? coin : "skill_coin";
    case DoubleSkillType::AddScore:
      return "score_up";
    case DoubleSkillType::AddGems:
      return IsIngame ? key : "skill_gem";
    case DoubleSkillType::Magnet:
      return "magnet";
    case DoubleSkillType::SuperSprint:
      return "super_sprint";
  }
  return "";
}

// The same lookup for whatever skill type is current at the time of the call.
std::string UIPosScalesAndAtlas::GetSprNameBySkill(bool IsIngame) const {
  return GetSprNameBySkillbytype(ui_neighbours::CurrentSkillType(), IsIngame);
}
