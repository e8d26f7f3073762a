#pragma once
// The game server's address, the cipher's base text and vector, and the two look-up endpoints.
// They are shared with a server, so none has a value built in: they are read from the file
// "ServerSettings.json" in the persistent data folder when one is there. Without a usable key
// no enciphered request is sent. No field is ever logged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ServerSettings {
  std::string serverUrl = " ";  // a single blank: no server
  std::string keyBase;
  std::vector<uint8_t> iv;  // 16 bytes, or empty
  std::string ipEchoUrl;
  std::string geoIpUrl;
  // Built once from keyBase and iv; nothing when they do not make a 32-byte key.
  std::optional<std::string> key;

  static ServerSettings& Current();
  // Replaces the current settings (tests, or a file read).
  static void Set(ServerSettings s);
  // Reads {"serverUrl", "keyBase", "iv" (32 hex digits), "ipEchoUrl", "geoIpUrl"}; false with an
  // error naming the file, not its contents, when it cannot be read.
  static bool LoadFile(const std::string& path);
  static std::string DefaultPath();
};
