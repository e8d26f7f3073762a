#pragma once
// The mail store. The mail service is dormant: its requests do nothing, Check answers false and
// nothing fills the lists, so the menu's mail button never lights and the popup shows no mail.
// What a mail service fills is the lists, the two states and the claim's reply.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"

class EmailManager {
 public:
  ENGINE_NESTED_ENUM(EmailState, int, Success, MultiSuccess, Invalid, Ing, New, None)

  struct Good {
    std::string _type;
    std::string _id;  // "1" coins, "0" keys; also the index into the line's sprite names
    std::string _num;
  };
  struct Email {
    std::string id, title, content;
    std::optional<std::vector<Good>> goods;
    std::string from, endTime, year, week, rank;
    bool multi = false;
  };
  using Handler = std::function<void(EmailState)>;

  static EmailState& emailResult();
  static EmailState& multiEmailResult();
  static std::optional<std::vector<Email>>& emails();
  static std::optional<std::vector<Email>>& multiEmails();
  static Handler& result();
  static Handler& multiResult();
  static int& language();

  // Ask for personal and shared mail; the service is dormant, so nothing is sent.
  static void Request(Handler handler);
  static void MultiRequest(Handler handler);
  static bool Check() { return false; }
  static void Init() {}
  static void GetEmailListener() {}
  static void GetMultiEmailListener() {}

  // The stored preference that marks a mail's rewards granted.
  static std::string GottenRewardKey(const std::string& id) { return "GottenReward" + id; }
};
