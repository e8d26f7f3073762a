/*
 * Sends score and ranking requests to the server and turns the text answers into a status and data
 * for the caller's handler. The ranked methods are generated by two macros; they fill a parameter
 * map and go through SendKey or SendBoard into Send, which adds the user id and picks the
 * transport. The closure built in Send later hands the answer to UploadListener or GetListener.
 * Scoring-challenge requests bypass Send and have their own listener, and three other requests
 * pass on the raw text.
 */
#include "src/server/ScoreRankRequest.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/server/Cache.h"
#include "src/server/NetworkRequest.h"
#include "src/server/SecondManager.h"

using Cmd = NetworkConnect::RequestCommand;

ScoreRankRequest& ScoreRankRequest::Instance() {
  return engine::World::Current().Service<ScoreRankRequest>();
}

// An empty handler is allowed: the answer is then logged and parsed, and nothing is called.
void ScoreRankRequest::UploadListener(const std::string& key, const std::string& answer,
                                      const AnswerHandler& h) {
  // At most 2000 characters reach the log. substr cuts the count to what is there, so short and
  // empty answers need no check.
  engine::Log::Info("key:" + key + ", UploadScoreListener:" + answer.substr(0, 2000));
  ServerAnswer a = server_answer::ReadUpload(answer);
  if (h) h(a.status, a.data);
}

// Only GetRankList touches the cache; for other commands the answer goes to ReadGet as it came,
// usable or not.
void ScoreRankRequest::GetListener(Cmd command, const std::string& key, const std::string& answer,
                                   const AnswerHandler& h) {
  engine::Log::Info("key:" + key + ", GetListener:" + answer.substr(0, 2000));
  std::string text = answer;
  if (command == Cmd::GetRankList && !server_answer::ParseEnvelope(answer)) {
    // An unusable list answer falls back to the cached list of its key.
    std::optional<std::string> cached;
    // Only these two keys have a cached list. With another key the function ends here and h is not
    // called.
    if (key == "allrank")
      cached = Cache::Read(Cache::allrank);
    else if (key == "viprank")
      cached = Cache::Read(Cache::dadid);
    else
      return;
    // With no cached copy the text is empty, yet it still goes through ReadGet, so h hears about
    // the failure too.
    text = cached.value_or("");
  }
  ServerAnswer a = server_answer::ReadGet(text);
  // Saves a list only when its status is 1 and it came from the server just now; the comparison
  // with answer keeps cached text from being written back.
  if (a.status == 1 && command == Cmd::GetRankList && text == answer) {
    if (key == "allrank") Cache::WriteAllRank(answer);
    if (key == "viprank") Cache::WriteVIPRun(answer);
  }
  if (h) h(a.status, a.data);
}

// Pull and push share this path, so the command goes along to tell ReadScoringChallenge which
// answer it reads.
void ScoreRankRequest::ScoringChallengeListener(Cmd command, const std::string& answer,
                                                const AnswerHandler& h) {
  engine::Log::Info("requestCommand:" + engine::EnumName(command) +
                    ", UploadScoreListener:" + answer.substr(0, 2000));
  ServerAnswer a = server_answer::ReadScoringChallenge(command, answer);
  if (h) h(a.status, a.data);
}

// The one way out for the ranked requests. params is a copy, so adding the user id leaves the
// caller's map alone.
void ScoreRankRequest::Send(Cmd command, Kind kind, const std::string& key, Params params, bool aes,
                            AnswerHandler h) {
  // Set last, so it replaces a userId already in the map.
  params["userId"] = SecondManager::Instance().userId();
  // The key and handler are captured by value because the answer may come after Send has returned.
  // No this is needed, as both listeners are static.
  auto done = [command, kind, key, h](const std::string& answer) {
    if (kind == Kind::Upload)
      UploadListener(key, answer, h);
    else
      GetListener(command, key, answer, h);
  };
  // Both calls get the address of a local map, which is valid only until Send returns.
  NetworkRequest& r = NetworkRequest::Instance();
  if (aes)
    r.Request_AES(command, &params, done);
  else
    r.Request(command, &params, done);
}

// Names the ranking by rankKey alone; tag, type and date belong to the board form.
void ScoreRankRequest::SendKey(Cmd c, Kind kind, const std::string& key, Params p, bool aes,
                               AnswerHandler h) {
  p["rankKey"] = key;
  Send(c, kind, key, std::move(p), aes, std::move(h));
}

void ScoreRankRequest::SendBoard(Cmd c, Kind kind, const Board& b, Params p, bool aes,
                                 AnswerHandler h) {
  p["rankTag"] = b.tag;
  // The period travels as the enum's number in decimal text, so renumbering RankType would change
  // the request.
  p["rankType"] = std::to_string(static_cast<int>(b.type));
  p["date"] = b.date;
  // The answer paths know a board by its tag (the cache of "allrank" and "viprank").
  Send(c, kind, b.tag, std::move(p), aes, std::move(h));
}

namespace {

// std::to_string writes a float with six decimals: 12.5 becomes "12.500000", while I(12) gives
// "12".
std::string F(float v) {
  std::string s = std::to_string(v);
  return s;
}
std::string I(int v) { return std::to_string(v); }
std::string O(RankOrder o) { return std::to_string(static_cast<int>(o)); }
std::string P(PlatFormType t) { return std::to_string(static_cast<int>(t)); }

}  // namespace

// Defines the plain and the _AES method of a family, which differ only in the flag passed on. Sig
// must name its parameters key and h, since the body uses those names. The parameter map comes in
// through the variadic part because braces do not shield commas from the preprocessor.
#define SRR_KEY(Name, Cmd_, Kind_, Sig, ...)                                   \
  void ScoreRankRequest::Name Sig {                                             \
    Params p __VA_ARGS__;                                                              \
    SendKey(Cmd::Cmd_, Kind::Kind_, key, std::move(p), false, std::move(h));    \
  }                                                                             \
  void ScoreRankRequest::Name##_AES Sig {                                       \
    Params p __VA_ARGS__;                                                              \
    SendKey(Cmd::Cmd_, Kind::Kind_, key, std::move(p), true, std::move(h));     \
  }
// The same pair for a board; here Sig must call its parameters b and h.
#define SRR_BOARD(Name, Cmd_, Kind_, Sig, ...)                                 \
  void ScoreRankRequest::Name##_Server Sig {                                    \
    Params p __VA_ARGS__;                                                              \
    SendBoard(Cmd::Cmd_, Kind::Kind_, b, std::move(p), false, std::move(h));    \
  }                                                                             \
  void ScoreRankRequest::Name##_Server_AES Sig {                                \
    Params p __VA_ARGS__;                                                              \
    SendBoard(Cmd::Cmd_, Kind::Kind_, b, std::move(p), true, std::move(h));     \
  }

// Each use defines two methods, so a family's two uses give its four forms. Where the command name
// differs from the method name, the second argument shows what is really sent.
SRR_KEY(UploadScoreFixedLength, UploadScoreFixedLength, Upload,
        (const std::string& key, float score, AnswerHandler h), {{"score", F(score)}})
SRR_BOARD(UploadScoreFixedLength, UploadScoreFixedLength, Upload,
          (const Board& b, int score, AnswerHandler h), {{"score", I(score)}})
SRR_KEY(UploadScoreExpire, UploadScoreExpire, Upload,
        (const std::string& key, float score, AnswerHandler h), {{"score", F(score)}})
SRR_BOARD(UploadScoreExpire, UploadScoreExpire, Upload,
          (const Board& b, int score, AnswerHandler h), {{"score", I(score)}})
SRR_KEY(GetUserScore, GetUserScore, Get, (const std::string& key, AnswerHandler h), {})
SRR_BOARD(GetUserScore, GetUserScore, Get, (const Board& b, AnswerHandler h), {})
SRR_KEY(GetUserRankIdx, GetUserRankIdx, Get, (const std::string& key, AnswerHandler h), {})
SRR_BOARD(GetUserRankIdx, GetUserRankIdx, Get, (const Board& b, AnswerHandler h), {})
SRR_KEY(GetRankList, GetRankList, Get,
        (const std::string& key, int count, RankOrder order, AnswerHandler h),
        {{"count", I(count)}, {"order", O(order)}})
SRR_BOARD(GetRankList, GetRankList, Get,
          (const Board& b, int count, RankOrder order, AnswerHandler h),
          {{"count", I(count)}, {"order", O(order)}})
SRR_KEY(RequestRankListAroundUser, GetRankListByUserRankID, Get,
        (const std::string& key, int start, int end, RankOrder order, AnswerHandler h),
        {{"start", I(start)}, {"end", I(end)}, {"order", O(order)}})
SRR_BOARD(RequestRankListAroundUser, GetRankListByUserRankID, Get,
          (const Board& b, int start, int end, RankOrder order, AnswerHandler h),
          {{"start", I(start)}, {"end", I(end)}, {"order", O(order)}})
SRR_KEY(RequestFriendRankList, GetFriendRankList, Get,
        (const std::string& key, PlatFormType platform, const std::string& ids, RankOrder order,
         AnswerHandler h),
        {{"platform", P(platform)}, {"ids", ids}, {"order", O(order)}})
SRR_BOARD(RequestFriendRankList, GetFriendRankList, Get,
          (const Board& b, PlatFormType platform, const std::string& ids, RankOrder order,
           AnswerHandler h),
          {{"platform", P(platform)}, {"ids", ids}, {"order", O(order)}})
SRR_KEY(RequestRankListWithScore, GetRankListWithScore, Get,
        (const std::string& key, RankOrder order, int from, int to, int count, AnswerHandler h),
        {{"order", O(order)}, {"from", I(from)}, {"to", I(to)}, {"count", I(count)}})
SRR_BOARD(RequestRankListWithScore, GetRankListWithScore, Get,
          (const Board& b, RankOrder order, int from, int to, int count, AnswerHandler h),
          {{"order", O(order)}, {"from", I(from)}, {"to", I(to)}, {"count", I(count)}})

#undef SRR_KEY
#undef SRR_BOARD

void ScoreRankRequest::RequestBattlePassDataAES(std::function<void(const std::string&)> listener) {
  // A null map means no parameters are passed, not even the user id, and the listener gets the
  // answer without logging or parsing here.
  NetworkRequest::Instance().Request_AES(Cmd::GetBattlePassInfo, nullptr, std::move(listener));
}

void ScoreRankRequest::RequestCollectionDataAES(std::function<void(const std::string&)> listener) {
  NetworkRequest::Instance().Request_AES(Cmd::GetCampaignInfo, nullptr, std::move(listener));
}

void ScoreRankRequest::RequestNoticeDataAES(std::function<void(const std::string&)> listener) {
  NetworkRequest::Instance().Request_AES(Cmd::GetNoticeInfo, nullptr, std::move(listener));
}

// Goes straight to Request, so the user id that Send would add is put in by hand.
void ScoreRankRequest::RequestScoringChallengeData(AnswerHandler h) {
  Params p{{"userId", SecondManager::Instance().userId()}};
  NetworkRequest::Instance().Request(Cmd::PullScoringChallengeData, &p,
                                     [h](const std::string& a) {
                                       ScoringChallengeListener(Cmd::PullScoringChallengeData, a, h);
                                     });
}

// The score is sent as whole-number text, 1200 as "1200", beside the user id.
void ScoreRankRequest::UploadScoringChallengeScore(int score, AnswerHandler h) {
  Params p{{"userId", SecondManager::Instance().userId()}, {"score", std::to_string(score)}};
  NetworkRequest::Instance().Request(Cmd::PushScoringChallengeData, &p,
                                     [h](const std::string& a) {
                                       ScoringChallengeListener(Cmd::PushScoringChallengeData, a, h);
                                     });
}
