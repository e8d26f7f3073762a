/*
 * Registers the run components with the engine, one macro call per type and without any condition.
 * The types at global scope come first and those of namespace points after them, each group sorted
 * by name. The headers above supply the declarations of the types named in the calls.
 */
#include "src/run/RegisterRunTypes.h"

#include "src/run/AvatarAnimations.h"
#include "src/run/AvatarAnimationsAdditions.h"
#include "src/run/AvatarEyeAnimation.h"
#include "src/run/BoundJump.h"
#include "src/run/ChangeCharModle.h"
#include "src/run/Character.h"
#include "src/run/CharacterAnimationControl.h"
#include "src/run/CharacterAudio.h"
#include "src/run/CharacterCustomization.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterModelSample.h"
#include "src/run/CharacterRendering.h"
#include "src/run/CharacterRenderingEffects.h"
#include "src/run/CharacterScaler.h"
#include "src/run/CharacterSheet.h"
#include "src/run/CharacterState.h"
#include "src/run/CharacterStats.h"
#include "src/run/Collectable.h"
#include "src/run/CustomizeControl.h"
#include "src/run/Die.h"
#include "src/run/FallRendering.h"
#include "src/run/Flypack.h"
#include "src/run/FollowZ.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/HillAttachPickup.h"
#include "src/run/HillRendering.h"
#include "src/run/InitAssets.h"
#include "src/run/InitMaterials.h"
#include "src/run/LoopMode.h"
#include "src/run/OrderMode.h"
#include "src/run/PaticlesHelper.h"
#include "src/run/Point.h"
#include "src/run/PointAnimationCtrl.h"
#include "src/run/PointConstraint.h"
#include "src/run/PointList.h"
#include "src/run/PointStepCreate.h"
#include "src/run/PointStepCreateCharacter.h"
#include "src/run/PointStepIdel.h"
#include "src/run/PointStepIdelLoopRandomAnimation.h"
#include "src/run/PointStepMove.h"
#include "src/run/PointStepMoveAnimation.h"
#include "src/run/PointStepMoveRandomAnimation.h"
#include "src/run/PointStepMoveTo.h"
#include "src/run/PointStepPlayOnce.h"
#include "src/run/PointStepPlayerAvatarAnimation.h"
#include "src/run/PointStepSample.h"
#include "src/run/PointStepVariableMove.h"
#include "src/run/PointStepWait.h"
#include "src/run/PointStepWaitUntil.h"
#include "src/run/PointsManager.h"
#include "src/run/RandomMode.h"
#include "src/run/Revive.h"
#include "src/run/RunnerAnimation.h"
#include "src/run/Running.h"
#include "src/run/Sky.h"
#include "src/run/Sprint.h"
#include "src/run/StageMenuDriver.h"
#include "src/run/StageMenuSequence.h"
#include "src/run/SyncPositionHelper.h"
#include "src/run/TimeLineAudioCtrl.h"
#include "src/run/TimeLineCtl.h"
#include "src/run/TramcarPickup.h"
#include "src/run/TramcarRendering.h"
#include "src/run/TraversingCity.h"
#include "src/run/TriggerEventTimeLine.h"
#include "src/run/Tutorial.h"
#include "src/run/WallWalking.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterRunTypes() {
  ENGINE_REGISTER_COMPONENT(AvatarAnimations);
  ENGINE_REGISTER_COMPONENT(AvatarAnimationsAdditions);
  ENGINE_REGISTER_COMPONENT(AvatarEyeAnimation);
  ENGINE_REGISTER_COMPONENT(BoundJump);
  // No header above carries this type's name, so its declaration arrives through one of the
  // others; a search by file name will not find it.
  ENGINE_REGISTER_COMPONENT(CameraCulling);
  ENGINE_REGISTER_COMPONENT(ChangeCharModle);
  ENGINE_REGISTER_COMPONENT(Character);
  ENGINE_REGISTER_COMPONENT(CharacterAnimationControl);
  ENGINE_REGISTER_COMPONENT(CharacterAudio);
  ENGINE_REGISTER_COMPONENT(CharacterCustomization);
  // Also has no header of its own name in the includes, like CharacterModelSampleFactory,
  // JetPackCloud and SpeedStripes below.
  ENGINE_REGISTER_COMPONENT(CharacterHead);
  ENGINE_REGISTER_COMPONENT(CharacterModel);
  ENGINE_REGISTER_COMPONENT(CharacterModelSample);
  // PointsManager reaches this factory through its Instance to build the character models it
  // spawns, and spawns nothing when there is none.
  ENGINE_REGISTER_COMPONENT(CharacterModelSampleFactory);
  ENGINE_REGISTER_COMPONENT(CharacterRendering);
  ENGINE_REGISTER_COMPONENT(CharacterRenderingEffects);
  ENGINE_REGISTER_COMPONENT(CharacterScaler);
  ENGINE_REGISTER_COMPONENT(CharacterSheet);
  ENGINE_REGISTER_COMPONENT(CharacterState);
  ENGINE_REGISTER_COMPONENT(CharacterStats);
  ENGINE_REGISTER_COMPONENT(Collectable);
  ENGINE_REGISTER_COMPONENT(CustomizeControl);
  ENGINE_REGISTER_COMPONENT(Die);
  ENGINE_REGISTER_COMPONENT(FallRendering);
  ENGINE_REGISTER_COMPONENT(Flypack);
  ENGINE_REGISTER_COMPONENT(FollowZ);
  ENGINE_REGISTER_COMPONENT(Game);
  ENGINE_REGISTER_COMPONENT(GameCamera);
  ENGINE_REGISTER_COMPONENT(HillAttachPickup);
  ENGINE_REGISTER_COMPONENT(HillRendering);
  ENGINE_REGISTER_COMPONENT(InitAssets);
  ENGINE_REGISTER_COMPONENT(InitMaterials);
  ENGINE_REGISTER_COMPONENT(JetPackCloud);
  ENGINE_REGISTER_COMPONENT(LoopMode);
  ENGINE_REGISTER_COMPONENT(OrderMode);
  ENGINE_REGISTER_COMPONENT(PaticlesHelper);
  // The base class of the steps is registered in its own right, besides the steps derived from it
  // at the end of the list.
  ENGINE_REGISTER_COMPONENT(Point);
  ENGINE_REGISTER_COMPONENT(PointAnimationCtrl);
  ENGINE_REGISTER_COMPONENT(PointConstraint);
  ENGINE_REGISTER_COMPONENT(PointList);
  // The actor component that walks through a PointList; the points:: types below are the steps it
  // calls.
  ENGINE_REGISTER_COMPONENT(PointsManager);
  // RandomMode derives from StageMenuSequence yet stands before it: the order follows the names,
  // not the inheritance.
  ENGINE_REGISTER_COMPONENT(RandomMode);
  ENGINE_REGISTER_COMPONENT(Revive);
  ENGINE_REGISTER_COMPONENT(RunnerAnimation);
  ENGINE_REGISTER_COMPONENT(Running);
  ENGINE_REGISTER_COMPONENT(Sky);
  ENGINE_REGISTER_COMPONENT(SpeedStripes);
  ENGINE_REGISTER_COMPONENT(Sprint);
  ENGINE_REGISTER_COMPONENT(StageMenuDriver);
  ENGINE_REGISTER_COMPONENT(StageMenuSequence);
  ENGINE_REGISTER_COMPONENT(SyncPositionHelper);
  ENGINE_REGISTER_COMPONENT(TimeLineAudioCtrl);
  ENGINE_REGISTER_COMPONENT(TimeLineCtl);
  ENGINE_REGISTER_COMPONENT(TramcarPickup);
  ENGINE_REGISTER_COMPONENT(TramcarRendering);
  ENGINE_REGISTER_COMPONENT(TraversingCity);
  ENGINE_REGISTER_COMPONENT(TriggerEventTimeLine);
  ENGINE_REGISTER_COMPONENT(Tutorial);
  ENGINE_REGISTER_COMPONENT(WallWalking);
  // The step types need the points:: prefix because this function lies outside that namespace.
  // Their headers add PointStep to the class name, so PointStepCreate.h goes with points::Create
  // and PointStepWaitUntil.h with points::WaitUntil. The prefix also keeps short names such as
  // Move and Wait apart from names at global scope.
  ENGINE_REGISTER_COMPONENT(points::Create);
  ENGINE_REGISTER_COMPONENT(points::CreateCharacter);
  ENGINE_REGISTER_COMPONENT(points::Idel);
  ENGINE_REGISTER_COMPONENT(points::IdelLoopRandomAnimation);
  ENGINE_REGISTER_COMPONENT(points::Move);
  ENGINE_REGISTER_COMPONENT(points::MoveAnimation);
  ENGINE_REGISTER_COMPONENT(points::MoveRandomAnimation);
  ENGINE_REGISTER_COMPONENT(points::MoveTo);
  ENGINE_REGISTER_COMPONENT(points::PlayOnce);
  ENGINE_REGISTER_COMPONENT(points::PlayerAvatarAnimation);
  ENGINE_REGISTER_COMPONENT(points::Sample);
  ENGINE_REGISTER_COMPONENT(points::VariableMove);
  ENGINE_REGISTER_COMPONENT(points::Wait);
  ENGINE_REGISTER_COMPONENT(points::WaitUntil);
}
