/*
 * Keeps a player's profile texts, weekly score and weekly place in stored preferences and brings
 * them in line with the server. Such a record starts from its preference or a default; answers to
 * its requests come back in callbacks, whose status decides whether the value is taken. A changed
 * value goes through its setter, which writes the preference and notifies ServerManager or the
 * listeners. Uploaded texts and scores wait in a temporary field until the server confirms them.
 * The JSON profile has no preference and is only requested and uploaded. The callbacks capture the
 * bare this, so none may run after its record is destroyed.
 */
#include "src/server/SynchronisedRecords.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "src/profile/PlayerInfo.h"
#include "src/server/HighestScoreSystem.h"
#include "src/server/ImageManager.h"
#include "src/server/KeyValueRequests.h"
#include "src/server/NetworkRequest.h"
#include "src/server/ScoreRankRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"

namespace {

float NowSeconds() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }
bool ServerTime() { return ServeTimeUpdate::Instance().ServerTimeValid(); }
const std::string& Date() { return ServeTimeUpdate::Instance().Date; }

// An integer answer, clamped to 32 bits; nothing for another form.
std::optional<int> Int(const engine::Json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  // Unsigned numbers are capped before the cast, because one above INT64_MAX would turn negative;
  // 3000000000 becomes 2147483647.
  int64_t v = j.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(j.get<uint64_t>(), INT32_MAX))
                                     : j.get<int64_t>();
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void SynchroniseRule::Request() {
  _waitingForRespond = true;
  _time = NowSeconds() + _interval;
}

// With the 60 s interval, a Request at 100 s sets _time to 160, so Check stays false until the
// clock passes 160 or Respond clears the wait. Once hasGotInitValue is set, the result is false
// until Reset.
bool SynchroniseRule::Check() const {
  if (hasGotInitValue) return false;
  if (!_waitingForRespond) return true;
  return NowSeconds() > _time;
}

void SynchroniseRule::Reset() {
  _waitingForRespond = false;
  hasGotInitValue = false;
  _time = -1;
}

StringKeyValue::StringKeyValue(std::string key, const std::string& prefix,
                               const std::string& userId)
    : _key(std::move(key)), _playerPrefsKey(prefix + userId) {}

// The fallback is stored at once, so a later creation for the same user takes the first branch and
// does not ask. The preference is written directly, without OnValueChange, so no listener is
// called for it.
void StringKeyValue::Init(const std::string& fallback, bool ask) {
  if (engine::Prefs::HasKey(_playerPrefsKey)) {
    _value = engine::Prefs::GetString(_playerPrefsKey, fallback);
    return;
  }
  _value = fallback;
  engine::Prefs::SetString(_playerPrefsKey, _value);
  if (ask) GetStringValue();
}

// With "A" stored and "B" given, "B" is sent and shown at once, while the preference keeps "A"
// until UploadCallback confirms it. If the upload fails, the next creation with "B" finds the
// difference and sends it again.
void StringKeyValue::Hold(const std::string& given, const std::string& fallback) {
  _value = engine::Prefs::HasKey(_playerPrefsKey) ? engine::Prefs::GetString(_playerPrefsKey, fallback)
                                                  : fallback;
  if (given != _value) UploadKeyValue_Force(given);
  _value = given;
}

const std::string& StringKeyValue::Value() { return _value; }

void StringKeyValue::Value(const std::string& v) {
  if (v == _value) return;
  _value = v;
  OnValueChange();
}

void StringKeyValue::OnValueChange() {
  engine::Prefs::SetString(_playerPrefsKey, _value);
  // The loop runs on a copy, so a handler may change onValueChange without invalidating the
  // iteration.
  auto handlers = onValueChange;
  for (auto& h : handlers)
    if (h) h();
}

void StringKeyValue::GetStringValue() {
  if (!SecondManager::Instance().hasInited() || !ServerTime()) return;
  StringKeyValueRequest::Instance().GetStringData(
      SecondManager::Instance().userId(), _key,
      [this](int status, const engine::Json& data) { GetValueCallback(status, data); });
  rule.Request();
}

// The answer is an object keyed by user id. A string is the server's value; false leads to
// UploadWithLocalValueByExpire, which does nothing unless overridden, as in CountryCode. A failed
// status ends the wait but does not set hasGotInitValue, so the value may be asked again.
void StringKeyValue::GetValueCallback(int status, const engine::Json& data) {
  rule.Respond();
  if (status == -1 || status == 0) return;
  if (!data.is_object()) return;
  auto it = data.find(SecondManager::Instance().userId());
  if (it == data.end()) return;
  if (it->is_string()) {
    rule.hasGotInitValue = true;
    Value(it->get<std::string>());
  } else if (it->is_boolean() && !it->get<bool>()) {
    UploadWithLocalValueByExpire();
  }
}

void StringKeyValue::Send(const std::string& v) {
  // Set before the request goes out, because UploadCallback reads it to learn what was confirmed.
  _valueTmp = v;
  StringKeyValueRequest::Instance().UploadStringData(
      SecondManager::Instance().userId(), _key, v,
      [this](int status, const engine::Json& data) { UploadCallback(status, data); });
}

void StringKeyValue::UploadKeyValue_Strict(const std::string& v) {
  if (!SecondManager::Instance().hasInited() || v.empty() || v == _value) return;
  Send(v);
}

void StringKeyValue::UploadKeyValue_Force(const std::string& v) {
  if (!SecondManager::Instance().hasInited() || v.empty()) return;
  Send(v);
}

// Value returns early for an equal text, so a held value, already in _value, must be written to
// the preference directly. A failed status changes nothing.
void StringKeyValue::UploadCallback(int status, const engine::Json&) {
  if (status == -1 || status == 0) return;
  rule.hasGotInitValue = true;
  // A held value (the second forms) is stored once the server has it.
  if (_valueTmp == _value)
    engine::Prefs::SetString(_playerPrefsKey, _value);
  else
    Value(_valueTmp);
  // After the value, so that the public profile carries the confirmed one.
  if (_inJson) ServerManager::Instance().UpdateMedals();
}

void StringKeyValue::Synchronise(const std::string& v) {
  if (!SecondManager::Instance().hasInited()) return;
  rule.hasGotInitValue = true;
  Value(v);
}

PlayerName::PlayerName(const std::string& userId)
    : StringKeyValue("playerName", "Network_PlayerName_", userId) {
  Init(NameTools::SetRandomName(), true);
}

PlayerName::PlayerName(const std::string& userId, const std::string& value)
    : StringKeyValue("playerName", "Network_PlayerName_", userId) {
  Hold(value, NameTools::SetRandomName());
}

void PlayerName::UploadWithLocalValueWhenOutofExpire() {
  if (_value != NameTools::SetRandomName()) UploadKeyValue_Force(_value);
}

void PlayerName::OnValueChange() {
  StringKeyValue::OnValueChange();
  ServerManager::Instance().OnPlayerNameChange();
}

// One static text shared by all CountryCode objects; the mutable reference lets
// GetCountryCodeListener replace it for later ones.
std::string& CountryCode::defaultValue() {
  static std::string value = "NotSet";
  return value;
}

CountryCode::CountryCode(const std::string& userId)
    : StringKeyValue("countryCode", "Network_CountryCode_", userId) {
  // Once an answer has replaced "NotSet", later objects skip the look-up and use the learned code
  // as their fallback.
  if (defaultValue() == "NotSet") RequestGetCountryCode();
  Init(defaultValue(), true);
}

void CountryCode::RequestGetCountryCode() {
  NetworkRequest::Instance().Request(NetworkConnect::RequestCommand::GetCountryCode, nullptr,
                                     [this](const std::string& text) { GetCountryCodeListener(text); });
}

// Parsing runs without exceptions: malformed text gives a discarded value, which is_object
// rejects. A good answer changes the shared default at once, but reaches _value only when
// UploadCallback confirms the upload; without login only the default changes.
void CountryCode::GetCountryCodeListener(const std::string& text) {
  engine::Log::Info("GetCountryCodeListener:" + text);
  if (text.empty() || text.size() > server_answer::kMaxAnswer) return;
  engine::Json j = engine::Json::parse(text, nullptr, false);
  if (!j.is_object()) return;
  auto it = j.find("countryCode");
  if (it == j.end() || !it->is_string()) return;
  defaultValue() = it->get<std::string>();
  UploadKeyValue_Force(defaultValue());
}

// A value equal to the shared default is looked up afresh; another one is resent as it is.
void CountryCode::UploadWithLocalValueWhenOutofExpire() {
  if (_value == defaultValue())
    RequestGetCountryCode();
  else
    UploadKeyValue_Force(_value);
}

void CountryCode::OnValueChange() {
  StringKeyValue::OnValueChange();
  ServerManager::Instance().OnCountryCodeChange();
}

// Reading has a side effect: while the value is "NotSet" it asks the server again, without
// consulting rule.Check.
const std::string& CountryCode::Value() {
  if (_value == "NotSet") GetStringValue();
  return _value;
}

PictureUrl::PictureUrl(const std::string& userId)
    : StringKeyValue("pictureUrl", "Network_PictureUrl_", userId) {
  Listen();
  Init("", true);
}

PictureUrl::PictureUrl(const std::string& userId, const std::string& value)
    : StringKeyValue("pictureUrl", "Network_PictureUrl_", userId) {
  Listen();
  Hold(value, "");
}

// The handler points at this object, so a copied PictureUrl would still download for the original.
void PictureUrl::Listen() { onValueChange.push_back([this] { DownloadImage(); }); }

void PictureUrl::UploadWithLocalValueWhenOutofExpire() {
  if (!_value.empty()) UploadKeyValue_Force(_value);
}

std::shared_ptr<engine::Texture> PictureUrl::Image() { return ImageManager::Instance().GetTexture(_value); }

void PictureUrl::DownloadImage() {
  if (ImageManager::Instance().ContainsKey(_value)) return;
  PictureDownloads::Instance().Start(_value, [this](bool ok) { OnComplete(ok); });
}

void PictureUrl::OnComplete(bool ok) {
  engine::Log::Info(std::string("Download Result:") + (ok ? "True" : "False"));
  if (ok) ServerManager::Instance().OnPictureURLChange();
}

std::string PlayerLevel::Default() {
  PlayerInfo* p = PlayerInfo::TryInstance();
  return p ? std::to_string(p->amountOfLevel()) : "1";
}

// Init does not ask, since the level comes from the local PlayerInfo. With "7" stored and a level
// of 9, "9" is sent and _value changes only on confirmation.
PlayerLevel::PlayerLevel(const std::string& userId)
    : StringKeyValue("playerLevel", "Network_PlayerLevel_", userId) {
  Init(Default(), false);
  if (PlayerInfo* p = PlayerInfo::TryInstance()) UploadKeyValue_Strict(std::to_string(p->amountOfLevel()));
}

Subscription::Subscription(const std::string& userId)
    : StringKeyValue("subscription", "Network_Score_", userId) {
  Init("no", false);
}

// A first id is stored before it is sent; with one already stored, Hold sends only a different id
// and stores it after confirmation.
FacebookID::FacebookID(const std::string& userId, const std::string& id)
    : StringKeyValue("facebookID", "Network_FacebookID_", userId) {
  if (engine::Prefs::HasKey(_playerPrefsKey)) {
    Hold(id, id);
    return;
  }
  _value = id;
  engine::Prefs::SetString(_playerPrefsKey, _value);
  UploadKeyValue_Force(id);
}

void KeyJsonValue::OnValueChange() {
  auto handlers = onValueChange;
  for (auto& h : handlers)
    if (h) h();
}

void KeyJsonValue::GetJsonData() {
  if (!SecondManager::Instance().hasInited() || !ServerTime()) return;
  KeyJsonValueRequest::Instance().GetJsonData(
      SecondManager::Instance().userId(), _key, "",
      [this](int status, const engine::Json& data) { GetJsonDataCallback(status, data); });
  rule.Request();
}

void KeyJsonValue::GetJsonDataCallback(int status, const engine::Json& data) {
  rule.Respond();
  if (status == -1 || status == 0) return;
  // Set before the entry is examined, so even an answer without this user stops further asks; in a
  // text record the answer must hold a string for that.
  rule.hasGotInitValue = true;
  if (!data.is_object()) return;
  auto it = data.find(SecondManager::Instance().userId());
  if (it == data.end()) return;
  if (it->is_boolean() && !it->get<bool>())
    Parse(std::nullopt);
  else
    Parse(*it);
}

void KeyJsonValue::UploadJsonData() { UploadJson(ToJson()); }

void KeyJsonValue::UploadJson(const std::optional<std::string>& text) {
  if (!SecondManager::Instance().hasInited() || !text) return;
  KeyJsonValueRequest::Instance().UploadJsonData(
      SecondManager::Instance().userId(), _key, *text,
      [this](int status, const engine::Json& data) { UploadCallback(status, data); });
}

Medals::Medals() : KeyJsonValue(Constants::rankInfo) { GetJsonData(); }

void Medals::Parse(const std::optional<engine::Json>& value) {
  // The server has no profile yet: it is uploaded.
  if (!value) ServerManager::Instance().UpdateMedals();
}

std::optional<std::string> Medals::ToJson() const {
  engine::Json j = engine::Json::object();
  j["playerName"] = playerName;
  j["country"] = countryCode;
  j["playerLvl"] = playerLvl;
  j["subscription"] = subscription;
  j["picturlurl"] = picturlurl;
  j["facebookID"] = facebookID;
  // The output is compact. The replace handler substitutes invalid UTF-8, where the default
  // handler would throw on a damaged name.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Medals::UploadCallback(int status, const engine::Json&) {
  if (status == 1) rule.hasGotInitValue = true;
}

// The tag's preference holds the date of the last stored score. If it equals the server date the
// score is restored, otherwise it restarts at 0; both cases count as an initial value, so only a
// missing preference asks the server.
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

// Writes date and score together and bypasses score(int), so ServerManager is not notified during
// construction.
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

// _scoreTmp follows the server's score, so within the same date UploadScore then sends only a
// higher one. An answer that is not an integer leaves everything as it was.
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
  // A new date clears both scores first; otherwise last week's 500 would hold back this week's
  // 300.
  if (Date() != _date) {
    score(0);
    _scoreTmp = 0;
    _date = Date();
  }
  // With both at 100, a score of 90 is skipped and 120 is sent. If that upload fails, score_ stays
  // at 100, below _scoreTmp at 120, so a second call with 120 sends it again.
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
  // The place is asked after the score is confirmed, so the answer can take it into account. Other
  // boards stop here.
  if (_rankKey != "allrank") return;
  if (RankID* r = ServerManager::Instance().RankID_Week()) r->GetRankID();
  if (PlayerInfo* p = PlayerInfo::TryInstance(); p && p->transcendByLeadborad())
    if (HighestScoreSystem* h = HighestScoreSystem::Instance()) h->Request();
}

void Score::Synchronise(int s) {
  rule.hasGotInitValue = true;
  score(s);
}

RankID::RankID(const std::string& userId, const std::string& tag)
    : _rankKey(tag), _key(userId), _playerPrefsKey_rankTag("Network_RankID_" + tag),
      _playerPrefsKey_rankID("Network_RankID_" + userId + tag) {
  _date = Date();
  // Like Score::Restart, this writes the preferences without notifying ServerManager.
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

// Refreshes _date because the request carries it; the date kept from construction may belong to an
// earlier week.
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
