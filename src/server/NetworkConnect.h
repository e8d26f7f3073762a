#pragma once
// The request commands of the game-server protocol and the transport that carries them. The
// game's transport sends nothing, so no answer ever arrives and every server feature runs on
// local data; a working transport (CurlTransport) can be put in place without touching callers.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Enum.h"

class NetworkConnect {
 public:
  ENGINE_NESTED_ENUM(RequestCommand, int, GetServerTime, GetUniqueUid, UploadStringData,
                     UploadJsonData, GetStringData, GetJsonData, GetAllInnerJsonData,
                     UploadScoreFixedLength, UploadScoreExpire, GetRankListByUserRankID,
                     GetRankList, GetUserScore, GetUserRankIdx, UploadFile, GetFileUrl,
                     GetFriendRankList, GetCountryCode, DeleteUserInRank, GetRankListWithScore,
                     GetCampaignInfo, GetBattlePassInfo, GetNoticeInfo, PullScoringChallengeData,
                     PushScoringChallengeData, GetScoringChallengeScore)
  static NetworkConnect& Instance();
  // The server address; a setting, a single blank by default.
  static std::string ServerUrl();
};

enum class RankType : int { day = 0, week = 1, month = 2, allrak = 3 };
enum class RankOrder : int { Desc = 1, Asc = 2 };
enum class PlatFormType : int { guest = 0, facebook = 1, twitter = 2, google = 3 };

using Params = std::map<std::string, std::string>;

// What a request carries: one command and a text-to-text table, optionally enciphered; the
// answer comes back once, on the main thread, as text.
class ServerTransport {
 public:
  virtual ~ServerTransport() = default;
  virtual void Send(NetworkConnect::RequestCommand command, const Params& params, bool enciphered,
                    std::function<void(const std::string&)> onCompleted) = 0;
  // A plain GET (picture downloads, look-ups); the handler gets ok and the body.
  virtual void Get(const std::string& url,
                   std::function<void(bool ok, const std::string& body)> onCompleted) = 0;
  // Runs finished transfers' handlers; called once a frame.
  virtual void Poll() {}
};

// The game's transport: it sends nothing and never calls back.
class NullTransport : public ServerTransport {
 public:
  void Send(NetworkConnect::RequestCommand, const Params&, bool,
            std::function<void(const std::string&)>) override {}
  void Get(const std::string&, std::function<void(bool, const std::string&)>) override {}
};
