#pragma once
// The per-user text and JSON value requests. Answers reach the handler as (status, data) in the
// envelope of ServerAnswer.h: an upload gives (1, none) on success, a get gives (1, "data").

#include <string>

#include "src/server/ServerAnswer.h"

class StringKeyValueRequest {
 public:
  static StringKeyValueRequest& Instance();
  void UploadStringData(const std::string& userId, const std::string& key, const std::string& value,
                        AnswerHandler h);
  // `userIds` is comma-joined; the data is an object from user id to text, or false.
  void GetStringData(const std::string& userIds, const std::string& key, AnswerHandler h);
};

class KeyJsonValueRequest {
 public:
  static KeyJsonValueRequest& Instance();
  void UploadJsonData(const std::string& userId, const std::string& key, const std::string& json,
                      AnswerHandler h);
  void GetJsonData(const std::string& userId, const std::string& key, const std::string& jsonKey,
                   AnswerHandler h);
  // `userIds` is comma-joined; the data is an object from user id to profile object, or false.
  void GetAllJsonData(const std::string& userIds, const std::string& key, AnswerHandler h);
};
