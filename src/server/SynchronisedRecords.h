#pragma once
// The player's small public records: each holds one value in a stored preference, asks the
// server only when it has none, and may repeat an unanswered ask after 60 s of real time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {
class Texture;
}

class SynchroniseRule {
 public:
  explicit SynchroniseRule(float interval = 60) : _interval(interval) {}
  void Request();
  void Respond() { _waitingForRespond = false; }
  // May the value be asked?
  bool Check() const;
  void Reset();
  bool _waitingForRespond = false;
  float _time = -1;
  float _interval = 60;
  bool hasGotInitValue = false;
};

// A text record of the public profile: the stored value or its default. It asks the server
// for its value only when none is stored, and uploads changes.
class StringKeyValue {
 public:
  StringKeyValue(std::string key, const std::string& prefsPrefix, const std::string& userId);
  virtual ~StringKeyValue() = default;

  virtual void UploadWithLocalValueByExpire() {}
  virtual void UploadCallback(int status, const engine::Json& data);
  virtual void UploadWithLocalValueWhenOutofExpire() {}
  virtual void OnValueChange();
  virtual const std::string& Value();
  virtual void Value(const std::string& v);

  // Asks the server (logged in, server time known).
  void GetStringValue();
  void GetValueCallback(int status, const engine::Json& data);
  // Sends the value when it differs (logged in, not empty); confirmed by UploadCallback.
  void UploadKeyValue_Strict(const std::string& v);
  void UploadKeyValue_Force(const std::string& v);
  // A value seen in a list answer.
  void Synchronise(const std::string& v);

  std::string _key, _value, _valueTmp, _playerPrefsKey;
  SynchroniseRule rule;
  bool _inJson = true;
  // Raised after the stored preference is written.
  std::vector<std::function<void()>> onValueChange;

 protected:
  // Creation: the stored value, or else `fallback` stored (and `ask`: the server asked).
  void Init(const std::string& fallback, bool ask);
  // The second forms: the stored value; the given one force-uploaded when it differs and held.
  void Hold(const std::string& given, const std::string& fallback);
  void Send(const std::string& v);
};

class PlayerName : public StringKeyValue {
 public:
  explicit PlayerName(const std::string& userId);
  PlayerName(const std::string& userId, const std::string& value);
  void UploadWithLocalValueWhenOutofExpire() override;
  void OnValueChange() override;
};

class CountryCode : public StringKeyValue {
 public:
  explicit CountryCode(const std::string& userId);
  // The class-wide default: "NotSet" until the country command answers.
  static std::string& defaultValue();
  void UploadWithLocalValueByExpire() override { RequestGetCountryCode(); }
  void UploadWithLocalValueWhenOutofExpire() override;
  void OnValueChange() override;
  const std::string& Value() override;
  void Value(const std::string& v) override { StringKeyValue::Value(v); }
  void RequestGetCountryCode();
  void GetCountryCodeListener(const std::string& text);
};

class PictureUrl : public StringKeyValue {
 public:
  explicit PictureUrl(const std::string& userId);
  PictureUrl(const std::string& userId, const std::string& value);
  void UploadWithLocalValueWhenOutofExpire() override;
  // The cached picture of the address, or none.
  std::shared_ptr<engine::Texture> Image();
  void DownloadImage();
  void OnComplete(bool ok);

 private:
  void Listen();
};

class PlayerLevel : public StringKeyValue {
 public:
  explicit PlayerLevel(const std::string& userId);
  static std::string Default();
};

class Subscription : public StringKeyValue {
 public:
  explicit Subscription(const std::string& userId);
};

class FacebookID : public StringKeyValue {
 public:
  FacebookID(const std::string& userId, const std::string& id);
};

// A JSON record of the public profile.
class KeyJsonValue {
 public:
  explicit KeyJsonValue(std::string key) : _key(std::move(key)) {}
  virtual ~KeyJsonValue() = default;
  virtual void Reset() { rule.Reset(); }
  // The own value, or none when the server has none.
  virtual void Parse(const std::optional<engine::Json>& value) {}
  virtual std::optional<std::string> ToJson() const { return std::nullopt; }
  virtual void UploadCallback(int status, const engine::Json& data) {}
  virtual void OnValueChange();

  void GetJsonData();
  void GetJsonDataCallback(int status, const engine::Json& data);
  void UploadJsonData();
  void UploadJson(const std::optional<std::string>& text);

  std::string _key;
  SynchroniseRule rule;
  std::vector<std::function<void()>> onValueChange;
};

// The public profile: one JSON object of the profile's texts.
class Medals : public KeyJsonValue {
 public:
  Medals();
  std::string playerName, countryCode, playerLvl, subscription, picturlurl, facebookID;
  void Parse(const std::optional<engine::Json>& value) override;
  std::optional<std::string> ToJson() const override;
  void UploadCallback(int status, const engine::Json& data) override;
};

// One weekly board score; restarts at 0 when the server date shows a new week.
class Score {
 public:
  Score(const std::string& userId, const std::string& tag);
  int score() const { return score_; }
  void score(int s);
  void GetScore();
  void OnGetScoreCallback(int status, const engine::Json& data);
  void UploadScore(int s);
  void OnUploadScoreCallback(int status, const engine::Json& data);
  void Synchronise(int s);
  int _scoreTmp = 0;
  std::string _rankKey, _date, _key, _playerPrefsKey_rankTag, _playerPrefsKey_score;
  SynchroniseRule rule;

 private:
  void Restart();
  void OnValueChange();
  int score_ = 0;
};

// One weekly board place (-1 = none).
class RankID {
 public:
  RankID(const std::string& userId, const std::string& tag);
  int rankID() const { return _rankId; }
  void rankID(int p);
  void GetRankID();
  void OnGetRankIDCallback(int status, const engine::Json& data);
  void Synchronise(int p);
  std::string _rankKey, _date, _key, _playerPrefsKey_rankTag, _playerPrefsKey_rankID;
  SynchroniseRule rule;

 private:
  void OnValueChange();
  int _rankId = -1;
};
