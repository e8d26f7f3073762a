#pragma once
// The holder of a redeemed code's answer: its result and its goods (id "1" coins, id "2" keys).
// The redeem service has no transport here: SendRecode sends nothing and no answer comes, so
// the result stays None unless something fills it.

#include <string>
#include <vector>

#include "engine/core/Enum.h"

ENGINE_ENUM(RecodeResult, int, Success, OutTime, Invalid, HadUsed, None)

class RecodeManager {
 public:
  struct Good {
    std::string _type, _id, _num;
  };

  // Created on first use.
  static RecodeManager& Instance();

  RecodeResult result = RecodeResult::None;
  std::vector<Good> goods;

  void SendRecode(const std::string&) {}
  void RecodeListener(const std::string&) {}

  // What the goods add up to, coins and keys; nothing unless the result is Success. A good
  // whose amount is not a whole number adds nothing.
  struct Amounts {
    int coins = 0, keys = 0;
  };
  Amounts Sum() const;
  // Pays the goods once (coins reported as earned) and saves; the answer is spent after that.
  void GetRecodeGoods();
};
