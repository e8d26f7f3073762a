/*
 * Keeps the state of the scoring challenge: the season, its board of players and its reward tiers.
 * GetScore asks the server, and PullGlobalListListener turns the answer into saved preferences and
 * the two lists, toprun and topreward. getCurStatus works out the phase from those preferences and
 * the server time, and getMyRank places the player on the board. Season values and the last known
 * place live in Prefs and outlast a run, while the lists are filled again from an answer.
 */
#include "src/server/ScoringChallengeData.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/SceneInstance.h"
#include "src/server/ImageManager.h"
#include "src/server/ScoreRankRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"

ENGINE_DEFINE_COMPONENT(ScoringChallengeData)
namespace {

void SetIfChanged(const char* key, int v) {
  // Written when absent too: the reads default to other values than 0.
  if (!engine::Prefs::HasKey(key) || engine::Prefs::GetInt(key, 0) != v) engine::Prefs::SetInt(key, v);
}

// Quotes and escapes a text as JSON. Invalid UTF-8 is replaced, where the default error handler
// would throw.
std::string JsonText(const std::string& s) { return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// An integer or a text holding one.
std::optional<int64_t> Number(const engine::Json& o, const char* name) {
  if (!o.is_object()) return std::nullopt;
  auto it = o.find(name);
  if (it == o.end()) return std::nullopt;
  // An unsigned value above INT64_MAX is held at that limit, since a plain cast could turn it
  // negative.
  if (it->is_number_integer())
    return it->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX))
                                    : it->get<int64_t>();
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    // Limits the text to 19 characters; a number still too large for 64 bits is held at the limit
    // by strtoll.
    if (s.empty() || s.size() > 19) return std::nullopt;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole text must be used up: "12" gives 12, "12a" gives nothing.
    if (*end) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

// Holds a value at the int limits instead of wrapping: 3000000000 becomes 2147483647.
int Clamp32(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

std::optional<std::string> Str(const engine::Json& o, const char* name) {
  if (!o.is_object()) return std::nullopt;
  auto it = o.find(name);
  if (it == o.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Accepts an id sent as a number: 42 becomes "42".
  if (it->is_number()) return it->dump();
  return std::nullopt;
}

}  // namespace

std::string HornorRankInfo::ToJsonScoringChallenge() const {
  return "{\"playerName\":" + JsonText(playerName) + ",\"headiconID\":" + JsonText(headiconID) +
         ",\"country\":" + JsonText(country) + ",\"pictureUrl\":" + JsonText(pictureUrl) + "}";
}

ScoringChallengeData* ScoringChallengeData::Instance() { return SceneInstance<ScoringChallengeData>(); }

// The first living instance takes the slot that Instance reads; a later one does not displace it.
void ScoringChallengeData::Awake() {
  if (engine::World* w = engine::World::TryCurrent()) {
    auto& slot = w->Service<SceneInstanceSlot<ScoringChallengeData>>();
    if (!slot.ref.Get()) slot.ref = this;
  }
  engine::DontDestroyOnLoad(gameObject());
}

// This state belongs to the World, so it does not go away with the component.
ScoringChallengeData::Shared& ScoringChallengeData::shared() {
  return engine::World::Current().Service<Shared>();
}

int ScoringChallengeData::current_season() { return engine::Prefs::GetInt("current_season_SC", 0); }
int ScoringChallengeData::last_season() { return engine::Prefs::GetInt("last_season_SC", -1); }
int ScoringChallengeData::RewardTimeMultiple() { return engine::Prefs::GetInt("RewardTimeMultiple", 2); }
void ScoringChallengeData::RewardTimeMultiple(int v) { SetIfChanged("RewardTimeMultiple", v); }
int ScoringChallengeData::activityTimeAC() { return engine::Prefs::GetInt("activityTimeAC", -1); }
void ScoringChallengeData::activityTimeAC(int v) { SetIfChanged("activityTimeAC", v); }
int ScoringChallengeData::HasReward(int season) {
  return engine::Prefs::GetInt("HasReward_SC" + std::to_string(season), -1);
}
void ScoringChallengeData::HasReward(int season, int v) {
  SetIfChanged(("HasReward_SC" + std::to_string(season)).c_str(), v);
}

// Moves to a new season. With 1000 stored and 2000 coming in, 1000 becomes the last season,
// HasReward is 1 for 1000 and 2 for 2000, and the player's score restarts at 0. From a stored 0
// there is no earlier season, so only the score and the season are written. The same season again
// changes nothing.
void ScoringChallengeData::current_season(int v) {
  int stored = current_season();
  if (v == stored) return;
  if (stored != 0) {
    SetIfChanged("last_season_SC", stored);
    HasReward(stored, 1);
    HasReward(v, 2);
  }
  PlayerInfo::MyScoringChallengeScore(0);
  engine::Prefs::SetInt("current_season_SC", v);
}

// Phase by the time d since the season's start. With an activity time of 100 and a multiple of 2,
// d = 50 gives 3, 150 gives 2 and 250 gives 1; exactly 100 or 200 gives 0. It is also 0 without a
// valid server time or below level 5, and 1 while no season is stored.
int ScoringChallengeData::getCurStatus() {
  ServeTimeUpdate& t = ServeTimeUpdate::Instance();
  if (!t.ServerTimeValid() || PlayerInfo::Instance().amountOfLevel() < 5) return 0;
  if (current_season() == 0) return 1;
  int64_t d = t.ServerTime() - current_season();
  int64_t a = activityTimeAC();
  // Multiplied in 64 bits, so two large int values cannot overflow. An unset activity time of -1
  // with multiple 2 gives -2, and a running season then reports 1.
  int64_t am = a * RewardTimeMultiple();
  if (a < d && d < am) return 2;
  if (d > am) return 1;
  if (0 < d && d < a) return 3;
  return 0;
}

bool ScoringChallengeData::NeedPullData() {
  return getCurStatus() == 2 ||
         engine::Time::RealtimeSinceStartup() - shared().pullLastTime >= 60;
}

void ScoringChallengeData::GetScore() {
  // The answer may come after this component is gone, so the closure holds a Ref and checks it
  // before the call.
  engine::Ref<ScoringChallengeData> self(this);
  ScoreRankRequest::Instance().RequestScoringChallengeData(
      [self](int status, const engine::Json& data) {
        if (ScoringChallengeData* d = self.Get()) d->PullGlobalListListener(status, data);
      });
}

void ScoringChallengeData::PullGlobalListListener(int status, const engine::Json& data) {
  // These statuses leave GetServerData down, so a later answer can still be taken.
  if (status == -1 || status == 0) return;
  Shared& s = shared();
  // Once an answer has been taken, further ones are dropped for as long as the flag stays up.
  if (s.GetServerData) return;
  s.GetServerData = true;
  if (!data.is_object() || data.empty()) return;
  // Taken together with left_seconds, so the time passed since can be measured against it.
  s.timestartime = static_cast<int>(engine::Time::RealtimeSinceStartup());
  s.left_seconds = Clamp32(Number(data, "left_seconds").value_or(0));
  // A missing start or activity time keeps the stored value, while a missing multiple goes back to
  // 2.
  if (auto v = Number(data, "start_timestamp")) current_season(Clamp32(*v));
  RewardTimeMultiple(Clamp32(Number(data, "multiple").value_or(2)));
  if (auto v = Number(data, "activity_time")) activityTimeAC(Clamp32(*v));
  auto rank = data.find("rank_data");
  // Leaves before the lists are cleared, so an answer without ranks keeps the earlier board and
  // rewards.
  if (rank == data.end() || !rank->is_array() || rank->empty()) return;
  if (!toprun) toprun.emplace();
  toprun->clear();
  const std::string& me = SecondManager::Instance().userId();
  std::vector<std::string> pictures;
  for (const auto& e : *rank) {
    if (!e.is_object()) continue;
    HornorRankInfo h;
    if (e.contains("uinfo")) {
      h.userId = Str(e, "uuid").value_or("-");
      if (auto fb = Str(e, "facebookID")) {
        h.FacebookID = *fb;
        h.facebookName = FacebookManger::Instance().GetNameAccrodingID(*fb).value_or("");
        h.pictureUrl = FacebookManger::Instance().GetPictureAccrodingID(*fb).value_or("");
      }
      const engine::Json& u = e.at("uinfo");
      if (u.is_object()) {
        h.playerName = Str(u, "playerName").value_or("-");
        h.headiconID = Str(u, "headiconID").value_or("1");
        h.country = Str(u, "country").value_or("US");
        h.pictureUrl = Str(u, "pictureUrl").value_or("-");
      }
      if (!h.pictureUrl.empty() && !ImageManager::Instance().ContainsKey(h.pictureUrl))
        pictures.push_back(h.pictureUrl);
    }
    if (auto v = Number(e, "score")) h.score = Clamp32(*v);
    if (auto v = Number(e, "last_season_score")) h.last_season_score = Clamp32(*v);
    if (auto v = Number(e, "last_season_rank")) h.last_season_rank = Clamp32(*v);
    if (auto id = Str(e, "uuid")) h.IsME = *id == me;
    // Rows with a negative score are dropped, except the player's own.
    if (h.IsME || h.score >= 0) toprun->push_back(std::move(h));
    // Checked after adding, so the board stops at 1001 rows.
    if (toprun->size() > 1000) break;
  }
  auto reward = data.find("reward");
  if (reward == data.end() || !reward->is_array() || reward->empty()) return;
  if (!topreward) topreward.emplace();
  topreward->clear();
  for (const auto& b : *reward) {
    if (!b.is_object()) continue;
    RankReward2 r;
    r.name = Str(b, "name").value_or("");
    if (auto v = Number(b, "rs_ceil")) r.max = Clamp32(*v);
    if (auto v = Number(b, "rs_lower")) r.min = Clamp32(*v);
    if (auto g = b.find("goods"); g != b.end() && g->is_array()) {
      for (const auto& item : *g) {
        auto type = Number(item, "goods_type");
        auto num = Number(item, "goods_num");
        if (!type || !num) continue;
        if (!r.rewardcells) r.rewardcells.emplace();
        bool seen = false;
        for (auto& [t, n] : *r.rewardcells) seen = seen || t == Clamp32(*type);
        // The first amount of a goods type wins: (1, 100) followed by (1, 50) keeps 100.
        if (!seen) r.rewardcells->emplace_back(Clamp32(*type), Clamp32(*num));
      }
    }
    topreward->push_back(std::move(r));
    if (topreward->size() > 1000) break;
  }
  // Pictures are fetched by the screen's download pass; nothing fetches them here with the
  // game's transport.
}

// Sorts by score, highest first, in place. Equal neighbours are swapped as well, so a board of two
// tied rows A, B comes out as B, A; a stable sort would order ties differently.
void ScoringChallengeData::SortBoard(std::vector<HornorRankInfo>& board) {
  size_t n = board.size();
  for (size_t pass = 0; pass + 1 < n; ++pass)
    for (size_t i = 0; i + 1 < n; ++i)
      if (board[i + 1].score >= board[i].score) std::swap(board[i], board[i + 1]);
}

// Gives the player's place from 1, or 0 if it is not known. The local score is written into the
// player's row before sorting, so the place follows it and not the server's figure. Without a
// board, the saved place is returned while a new one is requested; if none was ever saved, nothing
// is requested.
int ScoringChallengeData::getMyRank() {
  if (toprun && !toprun->empty()) {
    for (auto& h : *toprun)
      if (h.IsME) h.score = PlayerInfo::MyScoringChallengeScore();
    SortBoard(*toprun);
    for (size_t i = 0; i < toprun->size(); ++i)
      if ((*toprun)[i].IsME) {
        int place = static_cast<int>(i) + 1;
        engine::Prefs::SetInt("scoringMyRank", place);
        return place;
      }
    return 0;
  }
  if (engine::Prefs::HasKey("scoringMyRank")) {
    GetScore();
    // Once a frame until the board has entries, then the place again (one such wait at a time).
    engine::Ref<ScoringChallengeData> self(this);
    // self is a parameter and not a capture: parameters are copied into the coroutine's frame,
    // while the lambda object is gone before the first resume.
    StartCoroutine("WaitMyRank", [](engine::Ref<ScoringChallengeData> self) -> engine::Routine {
      while (true) {
        co_await engine::NextFrame();
        ScoringChallengeData* d = self.Get();
        if (!d) co_return;
        if (d->toprun && !d->toprun->empty()) {
          // The board has rows now, so this call takes the first branch and starts no second wait.
          // Its use is the saved place; the result is dropped.
          d->getMyRank();
          co_return;
        }
      }
    }(self));
    return engine::Prefs::GetInt("scoringMyRank", 0);
  }
  return 0;
}

// -1 means no board or no row of the player's own.
int ScoringChallengeData::GetMyLastSeasonRank() const {
  if (toprun)
    for (const auto& h : *toprun)
      if (h.IsME) return h.last_season_rank;
  return -1;
}

int ScoringChallengeData::GetMyLastSeasonScore() const {
  if (toprun)
    for (const auto& h : *toprun)
      if (h.IsME) return h.last_season_score;
  return -1;
}

void ScoringChallengeData::FreshMyRank() {
  if (toprun)
    for (auto& h : *toprun)
      if (h.IsME) h.subscription = "yes";
}

// Orders the tiers by max, lowest first, in the same way as SortBoard; fewer than two need no
// work.
void ScoringChallengeData::OrderRankReward() {
  if (!topreward || topreward->size() < 2) return;
  auto& b = *topreward;
  size_t n = b.size();
  for (size_t pass = 0; pass + 1 < n; ++pass)
    for (size_t i = 0; i + 1 < n; ++i)
      if (b[i].max >= b[i + 1].max) std::swap(b[i], b[i + 1]);
}

// An unknown goods type returns before, so the caller's present kind stays.
RewardType ScoringChallengeData::GoodsKind(int goodsType, RewardType before) {
  switch (goodsType) {
    case 1: return RewardType::coins;
    case 2: return RewardType::keys;
    case 3: return RewardType::headstart2000;
    case 4: return RewardType::helmet;
    case 5: return RewardType::scorebooster;
    default: return before;
  }
}
