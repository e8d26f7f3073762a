#pragma once
// The player's small public records: each holds one value in a stored preference, asks the
// server only when it has none, and may repeat an unanswered ask after 60 s of real time.

#include <functional>
#include <string>

#include "engine/core/Json.h"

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

// A text record (name, country, picture address): the stored value or its default.
class StringRecord {
 public:
  StringRecord(std::string key, std::string prefsPrefix, const std::string& userId,
               std::string defaultValue, std::function<void()> onChange);
  const std::string& Value() const { return _value; }
  void Value(const std::string& v);
  // A value seen in a list answer.
  void Synchronise(const std::string& v);
  // Sends the value when it differs (logged in, not empty); confirmed by UploadCallback.
  void UploadKeyValue_Strict(const std::string& v);
  void UploadCallback(int status, const engine::Json& data);
  std::string _key, _playerPrefsKey, _value, _valueTmp;
  SynchroniseRule rule;

 private:
  std::function<void()> onChange;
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
