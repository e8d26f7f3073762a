/*
 * Decodes answer texts in two stages: ParseEnvelope filters out unusable text, then a reader maps
 * status and payload to a ServerAnswer. The readers are not interchangeable: status 2 is a success
 * for ReadUpload and ReadGet but a refusal for ReadScoringChallenge.
 */
#include "src/server/ServerAnswer.h"

#include <nlohmann/json.hpp>

ServerAnswer ServerAnswer::Error(const char* text) { return {-1, engine::Json(text)}; }

namespace server_answer {

std::optional<engine::Json> ParseEnvelope(std::string_view text) {
  if (text.empty() || text.size() > kMaxAnswer) return std::nullopt;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  engine::Json j = engine::Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto it = j.find("status");
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return j;
}

int32_t Status(const engine::Json& envelope) {
  // Needs an envelope that passed ParseEnvelope, because at() throws when the key is absent.
  const engine::Json& s = envelope.at("status");
  uint64_t bits = s.is_number_unsigned() ? s.get<uint64_t>()
                                         : static_cast<uint64_t>(s.get<int64_t>());
  // Only the low half counts: 4294967297 becomes 1 and 4294967296 becomes 0.
  return static_cast<int32_t>(static_cast<uint32_t>(bits & 0xffffffffu));
}

namespace {

engine::Json Member(const engine::Json& j, const char* name) {
  auto it = j.find(name);
  // A missing member becomes null, which callers read as no data.
  return it == j.end() ? engine::Json() : *it;
}

}  // namespace

ServerAnswer ReadUpload(std::string_view text) {
  auto env = ParseEnvelope(text);
  if (!env) return ServerAnswer::Error("error message");
  if (Status(*env) != 0) return {1, engine::Json()};
  return {0, Member(*env, "msg")};
}

ServerAnswer ReadGet(std::string_view text) {
  auto env = ParseEnvelope(text);
  if (!env) return ServerAnswer::Error("error message");
  if (Status(*env) == 0) return {0, Member(*env, "msg")};
  auto it = env->find("data");
  // A success without "data" is unusable here, whereas ReadScoringChallenge passes it on as status
  // 1 with null.
  if (it == env->end()) return ServerAnswer::Error("no data");
  return {1, *it};
}

ServerAnswer ReadScoringChallenge(NetworkConnect::RequestCommand command, std::string_view text) {
  auto env = ParseEnvelope(text);
  if (!env) return ServerAnswer::Error("error message");
  if (Status(*env) != 1) return {0, engine::Json()};
  if (command == NetworkConnect::RequestCommand::GetScoringChallengeScore)
    return {1, Member(*env, "score")};
  return {1, Member(*env, "data")};
}

}  // namespace server_answer
