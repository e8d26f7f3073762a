/*
 * Registers component types of the app folder with the engine in one call, one line per type in
 * alphabetical order. The list is generated, so a hand edit lasts only until the generator runs
 * again. Components under src/app/menu, such as EmailLine, are not in it.
 */
#include "src/app/RegisterAppTypes.h"

#include "src/app/AdStrategy.h"
#include "src/app/AnimationCtrl.h"
#include "src/app/AudioPlayer.h"
#include "src/app/AudioSoundRecycle.h"
#include "src/app/CoroutineC.h"
#include "src/app/DelayInvoke.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/KeepAcrossLoads.h"
#include "src/app/Notification.h"
#include "src/app/OrbisSdkListener.h"
#include "src/app/RenderQueueModifier.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterAppTypes() {
  ENGINE_REGISTER_COMPONENT(AdStrategy);
  ENGINE_REGISTER_COMPONENT(AnimationCtrl);
  ENGINE_REGISTER_COMPONENT(AudioPlayer);
  ENGINE_REGISTER_COMPONENT(AudioSoundRecycle);
  ENGINE_REGISTER_COMPONENT(CoroutineC);
  ENGINE_REGISTER_COMPONENT(DelayInvoke);
  // No include bears this type's name, unlike the other ten.
  ENGINE_REGISTER_COMPONENT(DesktopVideoCard);
  ENGINE_REGISTER_COMPONENT(KeepAcrossLoads);
  ENGINE_REGISTER_COMPONENT(Notification);
  ENGINE_REGISTER_COMPONENT(OrbisSdkListener);
  ENGINE_REGISTER_COMPONENT(RenderQueueModifier);
}
