/*
 * Hands the component types of the pickups folder to the engine, one macro call for each type. The
 * macro takes the bare class name, so the header that defines the class has to be among the
 * includes. The calls use no results from one another, and nothing is returned. The list mixes
 * track pickups and triggers with coin, effect and skill button components.
 */
#include "src/pickups/RegisterPickupsTypes.h"

#include "src/pickups/CharSkillUI.h"
#include "src/pickups/CharSkillUICtl.h"
#include "src/pickups/Coin.h"
#include "src/pickups/CoinPlacements.h"
#include "src/pickups/CoinPool.h"
#include "src/pickups/EffectClip.h"
#include "src/pickups/EffectFlowLightForTex.h"
#include "src/pickups/EffectFlowLoightForMesh.h"
#include "src/pickups/FlowLightForSprite.h"
#include "src/pickups/HelmetModelPreviewFactory.h"
#include "src/pickups/IPickup.h"
#include "src/pickups/PickupEffects.h"
#include "src/pickups/SpawnUpgrade.h"
#include "src/pickups/SpecialPickups.h"
#include "src/pickups/TransltionPickup.h"
#include "src/pickups/UseSkill.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterPickupsTypes() {
  // Names run in plain character order, capitals before small letters, which is why IPickup stands
  // before InAirCoinsManager. Keeping to it makes a doubled or dropped entry easy to spot.
  ENGINE_REGISTER_COMPONENT(BoundJumpCoinManager);
  ENGINE_REGISTER_COMPONENT(BoundJumpCoins);
  ENGINE_REGISTER_COMPONENT(BoundJumpPickup);
  ENGINE_REGISTER_COMPONENT(ChangeSkyPickup);
  ENGINE_REGISTER_COMPONENT(CharSkillUI);
  ENGINE_REGISTER_COMPONENT(CharSkillUICtl);
  ENGINE_REGISTER_COMPONENT(ChestPickup);
  ENGINE_REGISTER_COMPONENT(Coin);
  ENGINE_REGISTER_COMPONENT(CoinJumpCurve);
  ENGINE_REGISTER_COMPONENT(CoinLine);
  ENGINE_REGISTER_COMPONENT(CoinLineManager);
  ENGINE_REGISTER_COMPONENT(CoinMagnetPickup);
  ENGINE_REGISTER_COMPONENT(CoinPlaceholder);
  ENGINE_REGISTER_COMPONENT(CoinPool);
  // CollectablePickup, the base class of this one, has no entry: its Collect is pure virtual, so
  // no object of it can be created.
  ENGINE_REGISTER_COMPONENT(CollectPickup);
  ENGINE_REGISTER_COMPONENT(CollectUpgrade);
  ENGINE_REGISTER_COMPONENT(DoubleScoreMultiplierPickup);
  ENGINE_REGISTER_COMPONENT(EffectClip);
  ENGINE_REGISTER_COMPONENT(EffectFlowLightForTex);
  ENGINE_REGISTER_COMPONENT(EffectFlowLoightForMesh);
  ENGINE_REGISTER_COMPONENT(FlowLightForSprite);
  ENGINE_REGISTER_COMPONENT(FlypackPickup);
  ENGINE_REGISTER_COMPONENT(ForceMoveMidPickup);
  ENGINE_REGISTER_COMPONENT(ForceMovePickup);
  ENGINE_REGISTER_COMPONENT(GemPickup);
  ENGINE_REGISTER_COMPONENT(Glow);
  ENGINE_REGISTER_COMPONENT(HelmetModelPreviewFactory);
  ENGINE_REGISTER_COMPONENT(IPickup);
  ENGINE_REGISTER_COMPONENT(InAirCoinsManager);
  ENGINE_REGISTER_COMPONENT(MovingCoin);
  ENGINE_REGISTER_COMPONENT(OutCtlPickup);
  ENGINE_REGISTER_COMPONENT(ParticleFollow);
  ENGINE_REGISTER_COMPONENT(PickupParticles);
  ENGINE_REGISTER_COMPONENT(PickupRotate);
  ENGINE_REGISTER_COMPONENT(PickupSuperChest);
  ENGINE_REGISTER_COMPONENT(RevertFOVPickup);
  ENGINE_REGISTER_COMPONENT(SetParticleZVelo);
  ENGINE_REGISTER_COMPONENT(ShieldPickup);
  // SpawnUpgradeManager has no entry beside its spawn point because it is a plain class held as a
  // world service, not a component.
  ENGINE_REGISTER_COMPONENT(SpawnUpgrade);
  ENGINE_REGISTER_COMPONENT(SpringJumpPickup);
  ENGINE_REGISTER_COMPONENT(SprintPickup);
  ENGINE_REGISTER_COMPONENT(SuperChestPickup);
  ENGINE_REGISTER_COMPONENT(SuperShoesPickup);
  ENGINE_REGISTER_COMPONENT(TransltionPickup);
  ENGINE_REGISTER_COMPONENT(UseSkill);
}
