/*
 * Turns the goods of a redeemed code into coins and keys. Sum previews the amounts without
 * changing anything, and GetRecodeGoods pays them into the profile, so Sum must be read before the
 * payment empties the goods.
 */
#include "src/rewards/RecodeManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksManager.h"

namespace {
bool ParseInt(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  // The whole text has to be a number: "12" passes, while "12a" stops early at p and an empty text
  // fails.
  return ec == std::errc() && p == end && !text.empty();
}
int Clamp(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

RecodeManager& RecodeManager::Instance() {
  return engine::World::Current().Service<RecodeManager>();
}

RecodeManager::Amounts RecodeManager::Sum() const {
  Amounts a;
  if (result != RecodeResult::Success) return a;
  int64_t coins = 0, keys = 0;
  for (const Good& g : goods) {
    int64_t n = 0;
    if (!ParseInt(g._num, n)) continue;
    if (g._id == "1")
      coins += n;
    else if (g._id == "2")
      keys += n;
  }
  a.coins = Clamp(coins);
  a.keys = Clamp(keys);
  return a;
}

void RecodeManager::GetRecodeGoods() {
  if (result != RecodeResult::Success) return;
  PlayerInfo& p = PlayerInfo::Instance();
  for (const Good& g : goods) {
    int64_t n = 0;
    if (!ParseInt(g._num, n)) continue;
    if (g._id == "1") {
      p.AddCoins(n);
      // Only coins feed the earn task. The profile gets the full 64-bit amount, the task a clamped
      // one, so 3000000000 is reported as 2147483647.
      TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, Clamp(n));
    } else if (g._id == "2") {
      p.AddKeys(n);
    }
  }
  // One answer pays once, however often the button is pressed.
  result = RecodeResult::None;
  goods.clear();
  p.SaveIfDirty();
}
