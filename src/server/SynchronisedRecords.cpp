#include "src/server/SynchronisedRecords.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "src/server/NetworkRequest.h"
#include "src/server/ScoreRankRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"

namespace {

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }
bool ServerTime() { return ServeTimeUpdate::Instance().ServerTimeValid(); }
const std::string& Date() { return ServeTimeUpdate::Instance().Date; }

// An integer answer, clamped to 32 bits; nothing for another form.
std::optional<int> Int(const engine::Json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  int64_t v = j.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(j.get<uint64_t>(), INT32_MAX))
                                     : j.get<int64_t>();
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void SynchroniseRule::Request() {
  _waitingForRespond = true;
  _time = Now() + _interval;
}

bool SynchroniseRule::Check() const {
  if (hasGotInitValue) return false;
  if (!_waitingForRespond) return true;
  return Now() > _time;
}

void SynchroniseRule::Reset() {
  _waitingForRespond = false;
  hasGotInitValue = false;
  _time = -1;
}

StringRecord::StringRecord(std::string key, std::string prefix, const std::string& userId,
                           std::string defaultValue, std::function<void()> change)
    : _key(std::move(key)), _playerPrefsKey(prefix + userId), onChange(std::move(change)) {
  if (engine::Prefs::HasKey(_playerPrefsKey)) {
    _value = engine::Prefs::GetString(_playerPrefsKey, defaultValue);
  } else {
    _value = defaultValue;
    engine::Prefs::SetString(_playerPrefsKey, _value);
  }
}

void StringRecord::Value(const std::string& v) {
  if (v == _value) return;
  _value = v;
  engine::Prefs::SetString(_playerPrefsKey, _value);
  if (onChange) onChange();
}

void StringRecord::Synchronise(const std::string& v) {
  if (!SecondManager::Instance().hasInited()) return;
  rule.hasGotInitValue = true;
  Value(v);
}

void StringRecord::UploadKeyValue_Strict(const std::string& v) {
  if (!SecondManager::Instance().hasInited() || v.empty() || v == _value) return;
  _valueTmp = v;
  Params p{{"userId", SecondManager::Instance().userId()}, {"key", _key}, {"value", v}};
  NetworkRequest::Instance().Request(NetworkConnect::RequestCommand::UploadStringData, &p,
                                     [this](const std::string& answer) {
                                       ServerAnswer a = server_answer::ReadUpload(answer);
                                       UploadCallback(a.status, a.data);
                                     });
}

void StringRecord::UploadCallback(int status, const engine::Json&) {
  if (status != 1) return;
  rule.hasGotInitValue = true;
  Value(_valueTmp);
}

Score::Score(const std::string& userId, const std::string& tag)
    : _rankKey(tag), _key(userId), _playerPrefsKey_rankTag("Network_Score_" + tag),
      _playerPrefsKey_score("Network_Score_" + userId + tag) {
  _date = Date();
  if (engine::Prefs::HasKey(_playerPrefsKey_rankTag)) {
    if (engine::Prefs::GetString(_playerPrefsKey_rankTag) == _date)
      score_ = engine::Prefs::GetInt(_playerPrefsKey_score, 0);
    else
      Restart();
    rule.hasGotInitValue = true;
  } else {
    Restart();
    GetScore();
  }
  _scoreTmp = score_;
}

void Score::Restart() {
  score_ = 0;
  engine::Prefs::SetString(_playerPrefsKey_rankTag, _date);
  engine::Prefs::SetInt(_playerPrefsKey_score, 0);
}

void Score::score(int s) {
  if (s == score_) return;
  score_ = s;
  OnValueChange();
}

void Score::OnValueChange() {
  engine::Prefs::SetInt(_playerPrefsKey_score, score_);
  ServerManager::Instance().OnScoreChange();
}

void Score::GetScore() {
  if (!ServerTime()) return;
  _date = Date();
  ScoreRankRequest::Instance().GetUserScore_Server(
      {_rankKey, RankType::week, _date},
      [this](int status, const engine::Json& data) { OnGetScoreCallback(status, data); });
  rule.Request();
}

void Score::OnGetScoreCallback(int status, const engine::Json& data) {
  if (status != 1) return;
  auto v = Int(data);
  if (!v) return;
  score(*v);
  _scoreTmp = score_;
  rule.hasGotInitValue = true;
}

void Score::UploadScore(int s) {
  if (!ServerTime()) return;
  if (Date() != _date) {
    score(0);
    _scoreTmp = 0;
    _date = Date();
  }
  if (_scoreTmp < s || score_ < _scoreTmp) {
    _scoreTmp = s;
    ScoreRankRequest::Instance().UploadScoreExpire_Server(
        {_rankKey, RankType::week, _date}, s,
        [this](int status, const engine::Json& data) { OnUploadScoreCallback(status, data); });
  }
}

void Score::OnUploadScoreCallback(int status, const engine::Json&) {
  if (status != 1) return;
  rule.hasGotInitValue = true;
  score(_scoreTmp);
  if (_rankKey == "allrank")
    if (RankID* r = ServerManager::Instance().RankID_Week()) r->GetRankID();
}

void Score::Synchronise(int s) {
  rule.hasGotInitValue = true;
  score(s);
}

RankID::RankID(const std::string& userId, const std::string& tag)
    : _rankKey(tag), _key(userId), _playerPrefsKey_rankTag("Network_RankID_" + tag),
      _playerPrefsKey_rankID("Network_RankID_" + userId + tag) {
  _date = Date();
  auto restart = [&] {
    _rankId = -1;
    engine::Prefs::SetString(_playerPrefsKey_rankTag, _date);
    engine::Prefs::SetInt(_playerPrefsKey_rankID, -1);
  };
  if (engine::Prefs::HasKey(_playerPrefsKey_rankTag)) {
    if (engine::Prefs::GetString(_playerPrefsKey_rankTag) == _date)
      _rankId = engine::Prefs::GetInt(_playerPrefsKey_rankID, -1);
    else
      restart();
    rule.hasGotInitValue = true;
  } else {
    restart();
    GetRankID();
  }
}

void RankID::rankID(int p) {
  if (p == _rankId) return;
  _rankId = p;
  OnValueChange();
}

void RankID::OnValueChange() {
  engine::Prefs::SetInt(_playerPrefsKey_rankID, _rankId);
  ServerManager::Instance().OnRankIDChange();
}

void RankID::GetRankID() {
  if (!ServerTime() || !SecondManager::Instance().hasInited()) return;
  _date = Date();
  ScoreRankRequest::Instance().GetUserRankIdx_Server(
      {_rankKey, RankType::week, _date},
      [this](int status, const engine::Json& data) { OnGetRankIDCallback(status, data); });
  rule.Request();
}

void RankID::OnGetRankIDCallback(int status, const engine::Json& data) {
  if (status != 1) return;
  auto v = Int(data);
  if (!v) return;
  rule.hasGotInitValue = true;
  rankID(*v);
}

void RankID::Synchronise(int p) {
  if (!SecondManager::Instance().hasInited()) return;
  rule.hasGotInitValue = true;
  rankID(p);
}
