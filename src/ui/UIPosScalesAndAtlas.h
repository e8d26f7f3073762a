/*
 * Declares the values with built-in defaults and registers them by name, so that stored data can
 * replace them. Fields passes each member to an archive under the member's own name. Readers that
 * use Values get the placed component's settings or these defaults through the same members, while
 * the name lookups turn game types into sprite names on top of them.
 */
#pragma once
// The UI's tuning values: poses of the 3D previews, tutorial finger placements, chest glow
// colours, sprite names and the free video reward. One scene component, read through Instance.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "src/profile/Characters.h"
#include "src/common/RewardType.h"
#include "src/common/RunTypes.h"

// The data members are public and carry no checks, so a changed value reaches readers as it is. A
// new value needs a member here and a line in Fields below.
class UIPosScalesAndAtlas : public engine::Component {
  ENGINE_COMPONENT(UIPosScalesAndAtlas)

 public:
  using V3 = engine::Vector3;
  using C = engine::Color;
  // The preview poses come in threes: local position, scale and rotation. The initial values apply
  // wherever stored data does not replace them.
  V3 characterScreenCharacterModelLocalPos{0, -40, 0},
      characterScreenCharacterModelLocalScl{22, 22, 22},
      characterScreenCharacterModelLocalRot{0, 180, 0};
  // The one pose here that is tilted on all three axes; the others turn around y alone.
  V3 helmetScreenCharacterModelLocalPos{0, 0, 0}, helmetScreenCharacterModelLocalScl{22, 22, 22},
      helmetScreenCharacterModelLocalRot{20, 154.5f, 358};
  V3 celebrationCharacterUnlockCharacterModelLocalPos{0, 0, 0},
      celebrationCharacterUnlockCharacterModelLocalScl{22, 22, 22},
      celebrationCharacterUnlockCharacterModelLocalRot{0, 180, 0};
  // Turned to 60 on y, where the other character poses use 180, and placed 90 units down.
  V3 celebrationHighScoreCharacterModelLocalPos{0, -90, 0},
      celebrationHighScoreCharacterModelLocalScl{22, 22, 22},
      celebrationHighScoreCharacterModelLocalRot{0, 60, 0};
  // The try and daily poses start out identical but are separate members, so one can be tuned
  // without moving the other.
  V3 tryCharacterModelLocalPos{0, -100, 0}, tryCharacterModelLocalScl{18, 18, 18},
      tryCharacterModelLocalRot{0, 180, 0};
  V3 dailyCharacterModelLocalPos{0, -100, 0}, dailyCharacterModelLocalScl{18, 18, 18},
      dailyCharacterModelLocalRot{0, 180, 0};

  // The menu's tutorial finger: below and beside the button, its tip on the button's edge.
  V3 mainScreenPlayFingerOffset{200, -50, 0};
  // Each finger offset is paired with a rotation around z, and both are passed on separately, so a
  // change of placement usually means tuning the two together.
  float mainScreenPlayFingerRotZ = 0;
  V3 mainScreenChestFingerOffset{-70, -62, 0};
  float mainScreenChestFingerRotZ = -30;
  V3 mainScreenTaskFingerOffset{-62, -58, 0};
  float mainScreenTaskFingerRotZ = -30;
  // The chest and task popups start with the same finger placement, held separately so that they
  // can diverge.
  V3 chestPopupButtoneFingerOffset{119, -37, 0};
  float chestPopupButtoneFingerRotZ = 0;
  V3 taskPopupButtoneFingerOffset{119, -37, 0};
  float taskPopupButtoneFingerRotZ = 0;
  // These two point down at their buttons from above: y is positive here, unlike in the menu
  // placements.
  V3 ingameUIHeadStartFingerOffset{0, 212, 0};
  float ingameUIHeadStartFingerRotZ = 100;
  V3 ingameUIScoreboostFingerOffset{-66, 194, 0};
  float ingameUIScoreboostFingerRotZ = 120;

  V3 characterScreenSelectedButtonPos{0, -145, 0};
  // The chest effects' colours by chest kind: shine, glow, and the range of the sparkles.
  C shineColor_gold{1, 0.85f, 0.3f}, glowColor_gold{1, 0.7f, 0.2f},
      xxStartUpColor_gold{1, 0.95f, 0.5f}, xxStartDownColor_gold{1, 0.6f, 0.1f};
  // The spelling "sliver" is part of the registered key, so correcting it in the code alone would
  // cut the link to data stored under the old name.
  C shineColor_sliver{0.75f, 0.85f, 1}, glowColor_sliver{0.4f, 0.6f, 1},
      xxStartUpColor_sliver{0.9f, 0.95f, 1}, xxStartDownColor_sliver{0.4f, 0.65f, 1};
  C shineColor_normal{1, 0.8f, 0.5f}, glowColor_normal{0.9f, 0.6f, 0.3f},
      xxStartUpColor_normal{1, 0.9f, 0.6f}, xxStartDownColor_normal{0.9f, 0.55f, 0.25f};
  C shineColor_free{0.6f, 1, 0.6f}, glowColor_free{0.3f, 0.85f, 0.4f},
      xxStartUpColor_free{0.8f, 1, 0.7f}, xxStartDownColor_free{0.3f, 0.8f, 0.4f};
  C shineColor_view{0.85f, 0.65f, 1}, glowColor_view{0.6f, 0.4f, 1},
      xxStartUpColor_view{0.95f, 0.8f, 1}, xxStartDownColor_view{0.55f, 0.35f, 1};
  C shineColor_game{1, 0.85f, 0.55f}, glowColor_game{0.8f, 0.8f, 0.9f},
      xxStartUpColor_game{1, 0.95f, 0.7f}, xxStartDownColor_game{0.75f, 0.75f, 0.9f};
  // Defaults for the sprite names that the lookups return. Since they are fields, another atlas
  // can be used by changing data instead of code.
  std::string coin = "jinbi";
  std::string key = "diamond";
  std::string headstart2000 = "headstart2000";
  std::string scorebooster = "scorebooster";
  // The {0} is a placeholder for a slot's number or name; nothing in this class fills it in.
  std::string slotFormat = "AX_slot{0}";
  // Unlike the other colours, these have no value here and start as whatever Color's default
  // constructor gives.
  C dayLblActive, dayLblInactive;
  // Amounts for the two kinds of free view reward, coins and gems; both can be replaced by stored
  // data.
  int freeViewCoinReward = 400;
  int freeViewGemReward = 2;

  // Declared here and defined below the class. The body has to stay in this header, because a
  // template is instantiated where it is used.
  template <class A>
  void Fields(A& a);

  // The component of the loaded scene, found once.
  static UIPosScalesAndAtlas* Instance();
  // The placed tuning values, or the built-in ones when none is placed.
  static const UIPosScalesAndAtlas& Values();

  // The three reward lookups accept the same types and differ in the sprites for coins and keys.
  std::string GetSprName(RewardType targettype) const;
  std::string GetSprNameSp(RewardType targettype) const;
  std::string GetSprNameInWeekly(RewardType targettype) const;
  std::string GetUnlockName(Characters::UnlockType targettype) const;
  // IsIngame matters for the gold and gem skills alone, which have one sprite for the run and
  // another for menus.
  std::string GetSprNameBySkillbytype(DoubleSkillType doubleskilltype, bool IsIngame) const;
  std::string GetSprNameBySkill(bool IsIngame) const;
};

// A member left out of this list would keep its initial value whatever the data says, without an
// error.
template <class A>
void UIPosScalesAndAtlas::Fields(A& a) {
// The macro turns the member's name into its key: UIPSA(coin) becomes a("coin", coin). Renaming a
// member therefore also renames its key, and data under the old key no longer reaches it.
#define UIPSA(f) a(#f, f)
  UIPSA(characterScreenCharacterModelLocalPos);
  UIPSA(characterScreenCharacterModelLocalScl);
  UIPSA(characterScreenCharacterModelLocalRot);
  UIPSA(helmetScreenCharacterModelLocalPos);
  UIPSA(helmetScreenCharacterModelLocalScl);
  UIPSA(helmetScreenCharacterModelLocalRot);
  UIPSA(celebrationCharacterUnlockCharacterModelLocalPos);
  UIPSA(celebrationCharacterUnlockCharacterModelLocalScl);
  UIPSA(celebrationCharacterUnlockCharacterModelLocalRot);
  UIPSA(celebrationHighScoreCharacterModelLocalPos);
  UIPSA(celebrationHighScoreCharacterModelLocalScl);
  UIPSA(celebrationHighScoreCharacterModelLocalRot);
  UIPSA(tryCharacterModelLocalPos);
  UIPSA(tryCharacterModelLocalScl);
  UIPSA(tryCharacterModelLocalRot);
  UIPSA(dailyCharacterModelLocalPos);
  UIPSA(dailyCharacterModelLocalScl);
  UIPSA(dailyCharacterModelLocalRot);
  UIPSA(mainScreenPlayFingerOffset);
  UIPSA(mainScreenPlayFingerRotZ);
  UIPSA(mainScreenChestFingerOffset);
  UIPSA(mainScreenChestFingerRotZ);
  UIPSA(mainScreenTaskFingerOffset);
  UIPSA(mainScreenTaskFingerRotZ);
  UIPSA(chestPopupButtoneFingerOffset);
  UIPSA(chestPopupButtoneFingerRotZ);
  UIPSA(taskPopupButtoneFingerOffset);
  UIPSA(taskPopupButtoneFingerRotZ);
  UIPSA(ingameUIHeadStartFingerOffset);
  UIPSA(ingameUIHeadStartFingerRotZ);
  UIPSA(ingameUIScoreboostFingerOffset);
  UIPSA(ingameUIScoreboostFingerRotZ);
  UIPSA(characterScreenSelectedButtonPos);
  UIPSA(shineColor_gold);
  UIPSA(glowColor_gold);
  UIPSA(xxStartUpColor_gold);
  UIPSA(xxStartDownColor_gold);
  UIPSA(shineColor_sliver);
  UIPSA(glowColor_sliver);
  UIPSA(xxStartUpColor_sliver);
  UIPSA(xxStartDownColor_sliver);
  UIPSA(shineColor_normal);
  UIPSA(glowColor_normal);
  UIPSA(xxStartUpColor_normal);
  UIPSA(xxStartDownColor_normal);
  UIPSA(shineColor_free);
  UIPSA(glowColor_free);
  UIPSA(xxStartUpColor_free);
  UIPSA(xxStartDownColor_free);
  UIPSA(shineColor_view);
  UIPSA(glowColor_view);
  UIPSA(xxStartUpColor_view);
  UIPSA(xxStartDownColor_view);
  UIPSA(shineColor_game);
  UIPSA(glowColor_game);
  UIPSA(xxStartUpColor_game);
  UIPSA(xxStartDownColor_game);
  UIPSA(coin);
  UIPSA(key);
  UIPSA(headstart2000);
  UIPSA(scorebooster);
  UIPSA(slotFormat);
  UIPSA(dayLblActive);
  UIPSA(dayLblInactive);
  UIPSA(freeViewCoinReward);
  UIPSA(freeViewGemReward);
#undef UIPSA
}
