/*
 * Marks its own game object, when it wakes, to survive scene loads.
 */
#include "src/app/KeepAcrossLoads.h"

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(KeepAcrossLoads)

void KeepAcrossLoads::Awake() {
  engine::DontDestroyOnLoad(gameObject());
}
