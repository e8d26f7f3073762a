#pragma once
// JSON documents keep key order as written (ordered maps), which the data tables rely on.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses text; on failure logs an error naming the source and returns nothing.
std::optional<Json> ParseJson(std::string_view text, std::string_view source);
// Compact text, or indented when indent >= 0.
std::string DumpJson(const Json& j, int indent = -1);

}  // namespace engine
