/*
 * Keeps one set of server settings for the current world and fills it from a JSON file. LoadFile
 * reads the text, collects the fields it finds in a fresh object and hands that to Set, which
 * derives the cipher key and replaces the shared object that Current returns. Changing keyBase or
 * iv directly through Current leaves key as it was, so such changes must go through Set.
 */
#include "src/server/ServerSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/server/AesHelper.h"

#include <nlohmann/json.hpp>

ServerSettings& ServerSettings::Current() {
  return engine::World::Current().Service<ServerSettings>();
}

// A key already in the argument is overwritten. When keyBase and iv are both empty, no error is
// logged.
void ServerSettings::Set(ServerSettings s) {
  s.key = Qam::Net::AesHelper::Key(s.keyBase, s.iv);
  if (!s.key && (!s.keyBase.empty() || !s.iv.empty()))
    engine::Log::Error("The server settings do not make a 32-byte key; no enciphered request "
                       "will be sent");
  Current() = std::move(s);
}

std::string ServerSettings::DefaultPath() {
  return engine::Files::Join(engine::Application::PersistentDataPath(), "ServerSettings.json");
}

namespace {

// An odd length or a wrong digit empties the whole result; "1f" gives 1 * 16 + 15 = 31.
std::vector<uint8_t> Hex(const std::string& t) {
  std::vector<uint8_t> out;
  if (t.size() % 2) return {};
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < t.size(); i += 2) {
    int h = digit(t[i]), l = digit(t[i + 1]);
    if (h < 0 || l < 0) return {};
    out.push_back(static_cast<uint8_t>(h * 16 + l));
  }
  return out;
}

}  // namespace

bool ServerSettings::LoadFile(const std::string& path) {
  if (!engine::Files::Exists(path)) return false;
  auto text = engine::Files::ReadAll(path);
  if (!text || text->size() > 64 * 1024) {
    engine::Log::Error("Could not read the server settings " + path);
    return false;
  }
  auto j = engine::ParseJson(*text, path);
  if (!j || !j->is_object()) return false;
  ServerSettings s;
  auto str = [&](const char* k, std::string& out) {
    if (auto it = j->find(k); it != j->end() && it->is_string()) out = it->get<std::string>();
  };
  str("serverUrl", s.serverUrl);
  str("keyBase", s.keyBase);
  std::string iv;
  str("iv", iv);
  s.iv = Hex(iv);
  // Hex returns nothing for malformed text, so that fails here as 0 bytes; an absent vector passes
  // silently.
  if (!iv.empty() && s.iv.size() != 16) {
    engine::Log::Error("The server settings' vector is not 16 bytes of hex");
    s.iv.clear();
  }
  str("ipEchoUrl", s.ipEchoUrl);
  str("geoIpUrl", s.geoIpUrl);
  Set(std::move(s));
  return true;
}
