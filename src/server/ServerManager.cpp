/*
 * Creates the server records of a user and copies their values into the profiles that are sent
 * out. RequestUserInformation has to run with a known server time before currentServerData is set;
 * until then the record accessors return null. serverDatas owns the records, and currentServerData
 * only points into it.
 */
#include "src/server/ServerManager.h"

#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/server/HighestScoreSystem.h"
#include "src/server/ImageManager.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"

ServerManager& ServerManager::Instance() {
  return engine::World::Current().Service<ServerManager>();
}

ServerManager* ServerManager::TryInstance() {
  engine::World* w = engine::World::TryCurrent();
  return w ? w->FindService<ServerManager>() : nullptr;
}

std::shared_ptr<engine::Texture> ServerManager::PlayerPicture() {
  ServerManager* m = TryInstance();
  ::PictureUrl* url = m ? m->PictureUrl() : nullptr;
  // An empty Value gives no picture, without asking for the image.
  return url && !url->Value().empty() ? url->Image() : nullptr;
}

void ServerManager::RequestUserInformation(PlatFormType platform, const std::string& userId) {
  ServeTimeUpdate& t = ServeTimeUpdate::Instance();
  // This test comes before the lookup, so without a server time even a known user is not selected
  // and currentServerData stays as it was.
  if (!t.ServerTimeValid()) {
    t._requestDatasAfter = true;
    return;
  }
  t._requestDatasAfter = false;
  // The lookup goes by id alone: records built for a guest are reused unchanged if the same id
  // comes back as a facebook user.
  if (auto it = serverDatas.find(userId); it != serverDatas.end()) {
    currentServerData = it->second.get();
    return;
  }
  if (platform != PlatFormType::guest && platform != PlatFormType::facebook) return;
  auto owned = std::make_unique<ServerData>();
  // The raw pointer stays valid after the move below, since the map takes over ownership and the
  // object itself stays put.
  ServerData* d = owned.get();
  d->userId = userId;
  currentServerData = d;
  serverDatas[userId] = std::move(owned);
  d->rankID_global = -1;
  FacebookManger& fb = FacebookManger::Instance();
  const bool social = platform == PlatFormType::facebook;
  if (social) {
    d->playerName = std::make_unique<::PlayerName>(userId, fb.me.name);
    // Only a social player gets this record; for a guest it stays null, so users of it must test
    // for that.
    d->facebookID = std::make_unique<::FacebookID>(userId, fb.me.id);
  } else {
    d->playerName = std::make_unique<::PlayerName>(userId);
  }
  d->countryCode = std::make_unique<::CountryCode>(userId);
  d->subscription = std::make_unique<::Subscription>(userId);
  d->playerLevel = std::make_unique<::PlayerLevel>(userId);
  // Both kinds of player keep their weekly score and place, which the own row and the lists
  // read.
  d->score_week = std::make_unique<Score>(userId, "allrank");
  d->score_vip = std::make_unique<Score>(userId, "viprank");
  d->rankID_week = std::make_unique<RankID>(userId, "allrank");
  d->rankID_vip = std::make_unique<RankID>(userId, "viprank");
  if (social)
    d->pictureUrl = std::make_unique<::PictureUrl>(userId, fb.me.picture);
  else
    d->pictureUrl = std::make_unique<::PictureUrl>(userId);
  if (PlayerInfo* p = PlayerInfo::TryInstance(); p && p->transcendByLeadborad())
    if (HighestScoreSystem* h = HighestScoreSystem::Instance()) h->Request();
  // Until this exists, UpdateMedals returns at once.
  d->medals = std::make_unique<::Medals>();
}

void ServerData::RequestPlayerName() {
  if (playerName && playerName->rule.Check()) playerName->GetStringValue();
}

void ServerData::RequestCountryCode() {
  if (countryCode && countryCode->rule.Check()) countryCode->GetStringValue();
}

void ServerData::RequestPictrueUrl() {
  if (pictureUrl && pictureUrl->rule.Check()) pictureUrl->GetStringValue();
}

void ServerData::UpdateMedals() {
  if (!medals) return;
  // A missing record leaves the profile's earlier value in place. The copies have to come before
  // the upload, which is to carry them.
  if (playerName) medals->playerName = playerName->_value;
  if (countryCode) medals->countryCode = countryCode->_value;
  if (playerLevel) medals->playerLvl = playerLevel->_value;
  if (subscription) medals->subscription = subscription->_value;
  if (pictureUrl) medals->picturlurl = pictureUrl->_value;
  if (facebookID) medals->facebookID = facebookID->_value;
  medals->UploadJsonData();
}

std::string ServerData::UpdateScoringChallengeRankInfo() {
  // Made once and then kept, so fields that are not refreshed below hold their earlier values.
  if (!scoringChallengeRankInfo) scoringChallengeRankInfo.emplace();
  HornorRankInfo& h = *scoringChallengeRankInfo;
  if (playerName) h.playerName = playerName->_value;
  h.headiconID = std::to_string(NameTools::GetHeadID());
  // Read from the manager's current user, which is this object when the call comes through
  // UpdateScoringChallengeDate.
  if (auto* c = ServerManager::Instance().CountryCode()) h.country = c->_value;
  FacebookManger& fb = FacebookManger::Instance();
  if (fb.hasMe && !fb.me.id.empty()) h.pictureUrl = fb.me.picture;
  return h.ToJsonScoringChallenge();
}

void ServerManager::UploadPlayerName(const std::string& name) {
  // Without a record the name is dropped, not kept for later.
  if (StringKeyValue* r = PlayerName()) r->UploadKeyValue_Strict(name);
}

TopRunInfo& ServerManager::GetTopRunInfo(const std::string& userId) {
  if (userId.empty()) {
    // Callers with an empty id share this one entry. It is cleared on each such call, so nothing
    // written to it lasts.
    blank_ = TopRunInfo();
    return blank_;
  }
  // An unknown id gets a fresh entry. References stay valid as others are added, because a
  // std::map does not move its elements.
  return allTopRunDatas[userId];
}
