#pragma once
// How an answer text of the game server reaches its caller: (status, data) with -1 = no usable
// answer (data "error message" or "no data"), 0 = refused (data the server's "msg", or none),
// 1 = success (data the decoded value, or none for an upload). Anything that is not a JSON
// object with an integer "status" is (-1, "error message"); the integer is read as 64 bits and
// compared in its low 32 bits.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "src/server/NetworkConnect.h"

struct ServerAnswer {
  int status = -1;
  engine::Json data;  // null = none

  static ServerAnswer Error(const char* text);
};

using AnswerHandler = std::function<void(int status, const engine::Json& data)>;

namespace server_answer {

// Answers longer than this are not read.
constexpr size_t kMaxAnswer = 4u << 20;

// The envelope object, or nothing when the text is not an object with an integer "status".
std::optional<engine::Json> ParseEnvelope(std::string_view text);
// The low 32 bits of the envelope's status.
int32_t Status(const engine::Json& envelope);
// Score uploads.
ServerAnswer ReadUpload(std::string_view text);
// Every get (after the rank-list fallback).
ServerAnswer ReadGet(std::string_view text);
// The scoring challenge requests: success needs status exactly 1.
ServerAnswer ReadScoringChallenge(NetworkConnect::RequestCommand command, std::string_view text);

}  // namespace server_answer
