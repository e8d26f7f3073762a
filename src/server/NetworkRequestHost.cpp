/*
 * Awake keeps the object across scene loads, then reads the settings and the picture cache; each
 * Update steps the server clock, polls the transport and ticks the picture downloads, in that
 * order.
 */
#include "src/server/NetworkRequestHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/server/ImageManager.h"
#include "src/server/NetworkRequest.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerSettings.h"

ENGINE_DEFINE_COMPONENT(NetworkRequestHost)
void NetworkRequestHost::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  ServerSettings::LoadFile(ServerSettings::DefaultPath());
  ImageManager::Instance().Load();
}

void NetworkRequestHost::Update() {
  ServeTimeUpdate::Instance().Step();
  NetworkRequest::Instance().Transport().Poll();
  PictureDownloads::Instance().Tick(engine::Time::RealtimeSinceStartup());
}
