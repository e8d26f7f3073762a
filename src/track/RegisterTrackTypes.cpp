/*
 * Registers the component types of the track folder with the engine, one macro line per type, in a
 * single call with no conditions or state. The includes above the function supply the class
 * definitions that the macro lines name. Plain types such as Node, PieceTypeDefine and RobberHooks
 * are absent because they are not components: they are held by a pointer, by value or as a world
 * service.
 */
#include "src/track/RegisterTrackTypes.h"

#include "src/track/Activators.h"
#include "src/track/AnimationAndEventTrigger.h"
#include "src/track/CheckPoint.h"
#include "src/track/FadeShowFadeHide.h"
#include "src/track/KickedInFly.h"
#include "src/track/MeshLightmapSetting.h"
#include "src/track/Mirror.h"
#include "src/track/MovingO.h"
#include "src/track/MovingRobberWeapon.h"
#include "src/track/MovingTrain.h"
#include "src/track/MovingWood.h"
#include "src/track/OnTriggerObject.h"
#include "src/track/Randomizer.h"
#include "src/track/RendererActivatorManager.h"
#include "src/track/RobberModel.h"
#include "src/track/RobberTrigger.h"
#include "src/track/SelectorOffset.h"
#include "src/track/SerializedLightmapSetting.h"
#include "src/track/Track.h"
#include "src/track/TrackController.h"
#include "src/track/TrackObject.h"
#include "src/track/TrackPiece.h"
#include "src/track/TrackPieceData.h"
#include "src/track/TriggerO.h"
#include "src/track/Tunnel.h"
#include "src/track/TunnelActivator.h"
#include "src/track/VisibleObject.h"
#include "src/track/Wall.h"
#include "src/track/WaterBoard.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterTrackTypes() {
  // The lines run in alphabetical order of the type name, capitals before small letters, which is
  // why AnimationEvents stands before AnimationsActivator. As the list is generated, a type added
  // by hand here lasts only until the generator next writes the file.
  ENGINE_REGISTER_COMPONENT(AnimationActivator);
  ENGINE_REGISTER_COMPONENT(AnimationAndEventTrigger);
  ENGINE_REGISTER_COMPONENT(AnimationEvents);
  ENGINE_REGISTER_COMPONENT(AnimationsActivator);
  ENGINE_REGISTER_COMPONENT(CheckPoint);
  ENGINE_REGISTER_COMPONENT(FadeShowFadeHide);
  ENGINE_REGISTER_COMPONENT(FlagObject);
  ENGINE_REGISTER_COMPONENT(GuangQiaoController);
  ENGINE_REGISTER_COMPONENT(KickedInFly);
  ENGINE_REGISTER_COMPONENT(MeshLightmapSetting);
  ENGINE_REGISTER_COMPONENT(Mirror);
  ENGINE_REGISTER_COMPONENT(MovingAnimal);
  ENGINE_REGISTER_COMPONENT(MovingO);
  ENGINE_REGISTER_COMPONENT(MovingOCrocodile);
  ENGINE_REGISTER_COMPONENT(MovingRobberWeapon);
  ENGINE_REGISTER_COMPONENT(MovingTrain);
  ENGINE_REGISTER_COMPONENT(MovingWood);
  ENGINE_REGISTER_COMPONENT(OnTriggerObject);
  ENGINE_REGISTER_COMPONENT(ParticleActivator);
  // Only the three concrete choosers are listed. Their base, Randomizer, has a pure virtual
  // PerformRandomizer, so no object of it can be made.
  ENGINE_REGISTER_COMPONENT(RandomizerHold);
  ENGINE_REGISTER_COMPONENT(RandomizerOne);
  ENGINE_REGISTER_COMPONENT(RandomizerTarget);
  ENGINE_REGISTER_COMPONENT(RendererActivator);
  // RendererActivatorManager::Instance() also creates this type from code when the scene has none.
  ENGINE_REGISTER_COMPONENT(RendererActivatorManager);
  ENGINE_REGISTER_COMPONENT(RenderersActivator);
  ENGINE_REGISTER_COMPONENT(RobberModel);
  ENGINE_REGISTER_COMPONENT(RobberTrigger);
  ENGINE_REGISTER_COMPONENT(SelectorOffset);
  ENGINE_REGISTER_COMPONENT(SerializedLightmapSetting);
  ENGINE_REGISTER_COMPONENT(SoundActivator);
  ENGINE_REGISTER_COMPONENT(Track);
  ENGINE_REGISTER_COMPONENT(TrackController);
  ENGINE_REGISTER_COMPONENT(TrackObject);
  ENGINE_REGISTER_COMPONENT(TrackPiece);
  ENGINE_REGISTER_COMPONENT(TrackPieceData);
  ENGINE_REGISTER_COMPONENT(TriggerO);
  ENGINE_REGISTER_COMPONENT(TriggerOAnimation);
  ENGINE_REGISTER_COMPONENT(TriggerOMoveOCrocodile);
  ENGINE_REGISTER_COMPONENT(Tunnel);
  ENGINE_REGISTER_COMPONENT(TunnelActivator);
  ENGINE_REGISTER_COMPONENT(VisibleObject);
  ENGINE_REGISTER_COMPONENT(Wall);
  ENGINE_REGISTER_COMPONENT(WaterBoard);
}
