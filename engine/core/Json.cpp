/*
 * Converts between text and JSON documents, turning a parse exception into a logged error and an
 * empty result.
 */
#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string_view source) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    Log::Error(std::string("Could not parse JSON in ") + std::string(source) + ": " + e.what());
    return std::nullopt;
  }
}

std::string DumpJson(const Json& j, int indent) {
  // The replace handler substitutes U+FFFD for invalid UTF-8, where the default would throw.
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
