#pragma once
// Timed campaign packs from the event server; the weekly collection event is the first pack
// whose title contains "collect". Dormant: the request goes to a server operation that sends
// nothing, so no pack ever arrives and every question answers that no event runs. The parser
// fixes the reply shape an event server must use.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "src/profile/DateTime.h"

class CollectionManage {
 public:
  struct Good {
    int type = 0;
    int id = 0;
    int number = 0;
  };

  struct Pack {
    std::string title;
    DateTime startPackTime;
    DateTime endPackTime;
    int cgId = 0;
    std::string version;
    std::optional<std::vector<Good>> goods;

    // The pack's collection event runs now. An ended pack, or one whose title differs from the
    // stored week key, starts a new event: the weekly counters go back to 0.
    bool Check() const;
  };

  // Created on first use, kept for the life of the app.
  static CollectionManage& Instance();

  // From tutorial step 5, while no packs came from the server, at most every 30 s of game time.
  void RequestCollectionInfo();
  // Reply text: nothing is read.
  bool Analysis(const std::string& data, bool server) { return false; }
  // The packs parser over a decoded reply {"data": [ ... ]}; false when "data" is not a list.
  // A malformed member ends the parse, keeping the packs read so far; a good whose amount is
  // not a positive whole number is dropped.
  bool Analysis(const engine::Json& reply);
  // The first pack whose title contains "collect"; null without packs.
  const Pack* GetCurCollection() const;

  float packTime = 0;
  bool campaignInfoFromServer = false;
  bool getInfoFromServer = false;
  std::optional<std::vector<Pack>> packs;
  static DateTime lastLocalTime;
};
