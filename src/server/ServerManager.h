#pragma once
// The game-server facade. This is its least working form: the level upload is remembered and
// sends nothing; the server client proper replaces it.

#include <string>

#include "engine/core/Event.h"

class ServerManager {
 public:
  static ServerManager& Instance();
  // Does nothing while no server data record exists (always, for now).
  void UploadPlayerLevel(const std::string& level) {
    lastUploadedLevel = level;
    onUploadPlayerLevel(level);
  }

  std::string lastUploadedLevel;
  // Raised by each upload (tests watch what the profile reaches while it loads).
  engine::Event<const std::string&> onUploadPlayerLevel;
};
