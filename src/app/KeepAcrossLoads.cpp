#include "src/app/KeepAcrossLoads.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(KeepAcrossLoads)

void KeepAcrossLoads::Awake() {
  engine::DontDestroyOnLoad(gameObject());
}
