/*
 * Gathers the leaderboard and scoring-challenge requests in one class that holds no data members
 * and is reached through Instance. The request methods return void, so a result can reach the
 * caller only through the handler or listener passed in. Privately, SendKey and SendBoard narrow
 * the ranked forms down to Send, and the static listeners take over when the answer text arrives.
 */
#pragma once
// The ranked, per-user and scoring-challenge requests. Each ranked family has four forms that
// send the same command: plain (rank key), _AES (enciphered), _Server (board by tag, period and
// date) and _Server_AES. Answers reach the handler as (status, data), ServerAnswer.h.

#include <string>

#include "src/server/NetworkConnect.h"
#include "src/server/ServerAnswer.h"

class ScoreRankRequest {
 public:
  // Looks the object up in the current World, so a World must exist before the call.
  static ScoreRankRequest& Instance();

  // A board by period: the parameters that name it.
  struct Board {
    // Also serves as the key on the answer path, where it decides which cached list may be used.
    std::string tag;
    RankType type = RankType::week;
    // Sent as given, with no check of its form; left unset, it still goes out as an empty value.
    std::string date;
  };

  // Key forms take a float and board forms an int, so the same score is sent as different text by
  // the two.
  void UploadScoreFixedLength(const std::string& key, float score, AnswerHandler h);
  void UploadScoreFixedLength_AES(const std::string& key, float score, AnswerHandler h);
  void UploadScoreFixedLength_Server(const Board& b, int score, AnswerHandler h);
  void UploadScoreFixedLength_Server_AES(const Board& b, int score, AnswerHandler h);
  void UploadScoreExpire(const std::string& key, float score, AnswerHandler h);
  void UploadScoreExpire_AES(const std::string& key, float score, AnswerHandler h);
  void UploadScoreExpire_Server(const Board& b, int score, AnswerHandler h);
  void UploadScoreExpire_Server_AES(const Board& b, int score, AnswerHandler h);
  // Carries no user argument: the request is about the logged user id that Send adds.
  void GetUserScore(const std::string& key, AnswerHandler h);
  void GetUserScore_AES(const std::string& key, AnswerHandler h);
  void GetUserScore_Server(const Board& b, AnswerHandler h);
  void GetUserScore_Server_AES(const Board& b, AnswerHandler h);
  void GetUserRankIdx(const std::string& key, AnswerHandler h);
  void GetUserRankIdx_AES(const std::string& key, AnswerHandler h);
  void GetUserRankIdx_Server(const Board& b, AnswerHandler h);
  void GetUserRankIdx_Server_AES(const Board& b, AnswerHandler h);
  // The only family whose unusable answer can be replaced by a cached list, and then only for the
  // keys "allrank" and "viprank".
  void GetRankList(const std::string& key, int count, RankOrder order, AnswerHandler h);
  void GetRankList_AES(const std::string& key, int count, RankOrder order, AnswerHandler h);
  void GetRankList_Server(const Board& b, int count, RankOrder order, AnswerHandler h);
  void GetRankList_Server_AES(const Board& b, int count, RankOrder order, AnswerHandler h);
  // Sends GetRankListByUserRankID, so the cache plays no part even for a key that has a cached
  // list. start and end are passed on unchecked.
  void RequestRankListAroundUser(const std::string& key, int start, int end, RankOrder order,
                                 AnswerHandler h);
  void RequestRankListAroundUser_AES(const std::string& key, int start, int end, RankOrder order,
                                     AnswerHandler h);
  void RequestRankListAroundUser_Server(const Board& b, int start, int end, RankOrder order,
                                        AnswerHandler h);
  void RequestRankListAroundUser_Server_AES(const Board& b, int start, int end, RankOrder order,
                                            AnswerHandler h);
  // ids is a single text sent unchanged, so the caller must already have joined the ids in the
  // form the server reads.
  void RequestFriendRankList(const std::string& key, PlatFormType platform,
                             const std::string& ids, RankOrder order, AnswerHandler h);
  void RequestFriendRankList_AES(const std::string& key, PlatFormType platform,
                                 const std::string& ids, RankOrder order, AnswerHandler h);
  void RequestFriendRankList_Server(const Board& b, PlatFormType platform, const std::string& ids,
                                    RankOrder order, AnswerHandler h);
  void RequestFriendRankList_Server_AES(const Board& b, PlatFormType platform,
                                        const std::string& ids, RankOrder order, AnswerHandler h);
  // from, to and count go out as given; nothing here checks that from lies below to.
  void RequestRankListWithScore(const std::string& key, RankOrder order, int from, int to,
                                int count, AnswerHandler h);
  void RequestRankListWithScore_AES(const std::string& key, RankOrder order, int from, int to,
                                    int count, AnswerHandler h);
  void RequestRankListWithScore_Server(const Board& b, RankOrder order, int from, int to,
                                       int count, AnswerHandler h);
  void RequestRankListWithScore_Server_AES(const Board& b, RankOrder order, int from, int to,
                                           int count, AnswerHandler h);

  // Enciphered requests whose listener gets the raw answer text.
  void RequestBattlePassDataAES(std::function<void(const std::string&)> listener);
  void RequestCollectionDataAES(std::function<void(const std::string&)> listener);
  void RequestNoticeDataAES(std::function<void(const std::string&)> listener);
  // Unlike the three requests above, this one and the upload below use the plain transport and
  // deliver a parsed status and data.
  void RequestScoringChallengeData(AnswerHandler h);
  void UploadScoringChallengeScore(int score, AnswerHandler h);

  // The answer paths, public so that tests and the fuzz target reach them without a socket.
  static void UploadListener(const std::string& key, const std::string& answer,
                             const AnswerHandler& h);
  // Needs both command and key, because together they decide whether the cache is read or written.
  static void GetListener(NetworkConnect::RequestCommand command, const std::string& key,
                          const std::string& answer, const AnswerHandler& h);
  static void ScoringChallengeListener(NetworkConnect::RequestCommand command,
                                       const std::string& answer, const AnswerHandler& h);

 private:
  // Chooses the listener for the answer; the transport is chosen separately by the aes flag.
  enum class Kind { Upload, Get };
  // Overwrites userId in params, so callers need not supply it.
  void Send(NetworkConnect::RequestCommand command, Kind kind, const std::string& key,
            Params params, bool aes, AnswerHandler h);
  void SendKey(NetworkConnect::RequestCommand c, Kind kind, const std::string& key, Params p,
               bool aes, AnswerHandler h);
  // Adds the three board fields and then uses the tag where SendKey would use the key.
  void SendBoard(NetworkConnect::RequestCommand c, Kind kind, const Board& b, Params p, bool aes,
                 AnswerHandler h);
};
