/*
 * Turns key-value calls into server commands and unpacks their answers. The two request classes
 * only name the parameters: they build a text table and pass it to the local Send, which forwards
 * it through NetworkRequest and later gives the caller's handler a status and data. With a
 * transport that never calls back, such as NullTransport, the handler never runs.
 */
#include "src/server/KeyValueRequests.h"

#include "engine/core/World.h"
#include "src/server/NetworkRequest.h"

namespace {

using Command = NetworkConnect::RequestCommand;

// The table lives only until Send returns, so a transport that works later has to copy what it
// needs; the handler is moved into the closure for the same reason.
void Send(Command c, Params p, bool upload, AnswerHandler h) {
  NetworkRequest::Instance().Request(c, &p, [upload, h = std::move(h)](const std::string& answer) {
    // The flag picks the reader for the answer, so it has to match the kind of command.
    ServerAnswer a = upload ? server_answer::ReadUpload(answer) : server_answer::ReadGet(answer);
    // An empty handler is allowed; the answer is then read and dropped.
    if (h) h(a.status, a.data);
  });
}

}  // namespace

StringKeyValueRequest& StringKeyValueRequest::Instance() {
  return engine::World::Current().Service<StringKeyValueRequest>();
}

void StringKeyValueRequest::UploadStringData(const std::string& userId, const std::string& key,
                                             const std::string& value, AnswerHandler h) {
  Send(Command::UploadStringData, {{"userId", userId}, {"key", key}, {"value", value}}, true,
       std::move(h));
}

void StringKeyValueRequest::GetStringData(const std::string& userIds, const std::string& key,
                                          AnswerHandler h) {
  Send(Command::GetStringData, {{"userId", userIds}, {"key", key}}, false, std::move(h));
}

KeyJsonValueRequest& KeyJsonValueRequest::Instance() {
  return engine::World::Current().Service<KeyJsonValueRequest>();
}

void KeyJsonValueRequest::UploadJsonData(const std::string& userId, const std::string& key,
                                         const std::string& json, AnswerHandler h) {
  Send(Command::UploadJsonData, {{"userId", userId}, {"key", key}, {"json", json}}, true,
       std::move(h));
}

void KeyJsonValueRequest::GetJsonData(const std::string& userId, const std::string& key,
                                      const std::string& jsonKey, AnswerHandler h) {
  Send(Command::GetJsonData, {{"userId", userId}, {"key", key}, {"jsonKey", jsonKey}}, false,
       std::move(h));
}

void KeyJsonValueRequest::GetAllJsonData(const std::string& userIds, const std::string& key,
                                         AnswerHandler h) {
  // The joined ids travel under the single-user name "userId", as in GetStringData.
  Send(Command::GetAllInnerJsonData, {{"userId", userIds}, {"key", key}}, false, std::move(h));
}
