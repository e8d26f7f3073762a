#include "src/server/ServerManager.h"

#include "engine/core/World.h"
#include "src/server/ImageManager.h"
#include "src/server/ServeTimeUpdate.h"

ServerManager& ServerManager::Instance() {
  return engine::World::Current().Service<ServerManager>();
}

void ServerManager::RequestUserInformation(PlatFormType platform, const std::string& userId) {
  ServeTimeUpdate& t = ServeTimeUpdate::Instance();
  if (!t.ServerTimeValid()) {
    t._requestDatasAfter = true;
    return;
  }
  t._requestDatasAfter = false;
  if (auto it = serverDatas.find(userId); it != serverDatas.end()) {
    currentServerData = it->second.get();
    return;
  }
  if (platform != PlatFormType::guest && platform != PlatFormType::facebook) return;
  auto d = std::make_unique<ServerData>();
  d->userId = userId;
  d->playerName = std::make_unique<StringRecord>("playerName", "Network_PlayerName_", userId,
                                                 NameTools::SetRandomName(),
                                                 [this] { OnPlayerNameChange(); });
  d->countryCode = std::make_unique<StringRecord>("countryCode", "Network_CountryCode_", userId,
                                                  "NotSet", [this] { OnCountryCodeChange(); });
  d->pictureUrl = std::make_unique<StringRecord>("pictureUrl", "Network_PictureUrl_", userId, "",
                                                 nullptr);
  d->score_week = std::make_unique<Score>(userId, "allrank");
  d->score_vip = std::make_unique<Score>(userId, "viprank");
  d->rankID_week = std::make_unique<RankID>(userId, "allrank");
  d->rankID_vip = std::make_unique<RankID>(userId, "viprank");
  currentServerData = d.get();
  serverDatas[userId] = std::move(d);
}

void ServerManager::UploadPlayerName(const std::string& name) {
  if (StringRecord* r = PlayerName()) r->UploadKeyValue_Strict(name);
}

TopRunInfo& ServerManager::GetTopRunInfo(const std::string& userId) {
  if (userId.empty()) {
    blank_ = TopRunInfo();
    return blank_;
  }
  return allTopRunDatas[userId];
}
