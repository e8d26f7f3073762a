#pragma once
// The server-data facade: the current user's synchronised records (none until
// RequestUserInformation has run with a known server time), the change events the screens
// follow, and the board entries the lists fill, by user id.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/server/NetworkConnect.h"
#include "src/server/ScoringChallengeData.h"
#include "src/server/SynchronisedRecords.h"
#include "src/server/TopRun.h"

struct ServerData {
  std::string userId;
  std::unique_ptr<::FacebookID> facebookID;
  std::unique_ptr<::PlayerName> playerName;
  std::unique_ptr<::CountryCode> countryCode;
  std::unique_ptr<::Subscription> subscription;
  std::unique_ptr<::PlayerLevel> playerLevel;
  std::unique_ptr<Score> score_week, score_vip;
  std::unique_ptr<RankID> rankID_week, rankID_vip;
  std::unique_ptr<::PictureUrl> pictureUrl;
  std::unique_ptr<::Medals> medals;
  int rankID_global = -1;
  std::optional<HornorRankInfo> scoringChallengeRankInfo;

  // Ask only when the record's rule allows.
  void RequestPlayerName();
  void RequestCountryCode();
  void RequestPictrueUrl();
  // Copies the records into the public profile and uploads it.
  void UpdateMedals();
  std::string UpdateScoringChallengeRankInfo();
};

class ServerManager {
 public:
  static ServerManager& Instance();
  // The manager if this world has made one (removing a listener must not make it).
  static ServerManager* TryInstance();
  // The player's own downloaded picture; none while it has no picture record or the download
  // has not arrived.
  static std::shared_ptr<engine::Texture> PlayerPicture();

  // Hands the level to the public profile record as a forced upload; nothing while no record
  // exists.
  void UploadPlayerLevel(const std::string& level) {
    if (currentServerData && currentServerData->playerLevel)
      currentServerData->playerLevel->UploadKeyValue_Force(level);
  }
  void UploadSubscription(const std::string& value) {
    if (currentServerData && currentServerData->subscription)
      currentServerData->subscription->UploadKeyValue_Force(value);
  }

  // Creates the current user's records; without a known server time only remembers that the
  // data must be asked later.
  void RequestUserInformation(PlatFormType platform, const std::string& userId);

  ServerData* current() { return currentServerData; }
  ::PlayerName* PlayerName() { return currentServerData ? currentServerData->playerName.get() : nullptr; }
  ::CountryCode* CountryCode() { return currentServerData ? currentServerData->countryCode.get() : nullptr; }
  ::PictureUrl* PictureUrl() { return currentServerData ? currentServerData->pictureUrl.get() : nullptr; }
  Score* Score_Week() { return currentServerData ? currentServerData->score_week.get() : nullptr; }
  Score* Score_Vip() { return currentServerData ? currentServerData->score_vip.get() : nullptr; }
  RankID* RankID_Week() { return currentServerData ? currentServerData->rankID_week.get() : nullptr; }
  RankID* RankID_VIP() { return currentServerData ? currentServerData->rankID_vip.get() : nullptr; }
  int RankID_Global() const { return currentServerData ? currentServerData->rankID_global : -1; }

  bool CanUploadPlayerName() { return PlayerName() != nullptr; }
  void RequestPlayerName() { if (currentServerData) currentServerData->RequestPlayerName(); }
  void SynchronisePlayerName(const std::string& n) { if (auto* r = PlayerName()) r->Synchronise(n); }
  void UploadPlayerName(const std::string& name);
  void UploadPlayerNameWhenOutofExpire() { if (auto* r = PlayerName()) r->UploadWithLocalValueWhenOutofExpire(); }
  void SynchroniseCountryCode(const std::string& c) { if (auto* r = CountryCode()) r->Synchronise(c); }
  void UploadCountryCodeWhenOutofExpire() { if (auto* r = CountryCode()) r->UploadWithLocalValueWhenOutofExpire(); }
  void SynchronisePictrueUrl(const std::string& u) { if (auto* r = PictureUrl()) r->Synchronise(u); }
  void UploadPictrueUrlWhenOutofExpire() { if (auto* r = PictureUrl()) r->UploadWithLocalValueWhenOutofExpire(); }
  void UploadScoreVip(int s) { if (auto* r = Score_Vip()) r->UploadScore(s); }
  void UpdateMedals() { if (currentServerData) currentServerData->UpdateMedals(); }
  // The challenge profile JSON text of the current user; none without one.
  std::optional<std::string> UpdateScoringChallengeDate() {
    if (!currentServerData) return std::nullopt;
    return currentServerData->UpdateScoringChallengeRankInfo();
  }
  void SynchroniseScore(int s) { if (auto* r = Score_Week()) r->Synchronise(s); }
  void SynchroniseScoreVIP(int s) { if (auto* r = Score_Vip()) r->Synchronise(s); }
  void SynchroniseRankID(int p) { if (auto* r = RankID_Week()) r->Synchronise(p); }
  void SynchroniseRankIDVIP(int p) { if (auto* r = RankID_VIP()) r->Synchronise(p); }
  void SynchroniseRankIDGlobal(int p) { if (currentServerData) currentServerData->rankID_global = p; }
  void UploadScore(int s) { if (auto* r = Score_Week()) r->UploadScore(s); }

  // Change events. Registering an owner's handler again replaces it, so it runs once.
  using Handler = std::function<void()>;
  void RegisterOnPlayerNameChange(const void* owner, Handler h) { Reg(nameChange, owner, std::move(h)); }
  void RegisterOnScoreChange(const void* owner, Handler h) { Reg(scoreChange, owner, std::move(h)); }
  void RegisterOnRankIDChange(const void* owner, Handler h) { Reg(rankChange, owner, std::move(h)); }
  void RegisterOnCountryCodeChange(const void* owner, Handler h) { Reg(countryChange, owner, std::move(h)); }
  void RegisterOnPictrueUrlChange(const void* owner, Handler h) { Reg(pictureChange, owner, std::move(h)); }
  void UnregisterOnPlayerNameChange(const void* owner) { nameChange.erase(owner); }
  void UnregisterOnScoreChange(const void* owner) { scoreChange.erase(owner); }
  void UnregisterOnRankIDChange(const void* owner) { rankChange.erase(owner); }
  void UnregisterOnCountryCodeChange(const void* owner) { countryChange.erase(owner); }
  void UnregisterOnPictrueUrlChange(const void* owner) { pictureChange.erase(owner); }
  void OnPlayerNameChange() { Raise(nameChange); }
  void OnScoreChange() { Raise(scoreChange); }
  void OnRankIDChange() { Raise(rankChange); }
  void OnCountryCodeChange() { Raise(countryChange); }
  void OnPictureURLChange() { Raise(pictureChange); }

  // Board entries.
  TopRunInfo& GetTopRunInfo(const std::string& userId);
  void AddGlobalTopRun(const TopRun& t) { globalDatas.emplace(t.userId, t); }
  void AddFriendTopRun(const TopRun& t) { friendDatas.emplace(t.userId, t); }
  void AddVipTopRun(const TopRun& t) { vipDatas.emplace(t.userId, t); }
  TopRun* GetGlobalTopRun(const std::string& id) { return Find(globalDatas, id); }
  TopRun* GetFriendTopRun(const std::string& id) { return Find(friendDatas, id); }
  TopRun* GetVipTopRun(const std::string& id) { return Find(vipDatas, id); }

 private:
  using Handlers = std::map<const void*, Handler>;
  static void Reg(Handlers& hs, const void* owner, Handler h) { hs[owner] = std::move(h); }
  static void Raise(const Handlers& hs) {
    Handlers copy = hs;
    for (auto& [o, h] : copy)
      if (h) h();
  }
  static TopRun* Find(std::map<std::string, TopRun>& m, const std::string& id) {
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
  }

  std::map<std::string, std::unique_ptr<ServerData>> serverDatas;
  std::map<std::string, TopRunInfo> allTopRunDatas;
  std::map<std::string, TopRun> globalDatas, friendDatas, vipDatas;
  ServerData* currentServerData = nullptr;
  Handlers nameChange, scoreChange, rankChange, countryChange, pictureChange;
  TopRunInfo blank_;
};
