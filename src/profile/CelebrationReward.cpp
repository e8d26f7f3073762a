#include "src/profile/CelebrationReward.h"

#include <cctype>
#include <climits>
#include <optional>

#include "src/common/Globals.h"

void CelebrationReward::ResetToDefaultValues() {
  *this = CelebrationReward{};
  helmType = Helmets::HelmType::normal;
  powerupType = PropType::_notset;
}

std::string CelebrationReward::ToString() const {
  std::string s;
  auto add = [&](const std::string& part) {
    s += part;
    s += ',';
  };
  add(engine::EnumName(CelebrationRewardOrigin));
  add(engine::EnumName(rewardType));
  add(std::to_string(amount));
  add(engine::EnumName(characterType));
  add(std::to_string(characterThemeIndex));
  add(engine::EnumName(helmType));
  add("helmPower");
  add(engine::EnumName(powerupType));
  add(std::to_string(Uid));
  add(std::to_string(rank));
  add(std::to_string(score));
  return s;
}

namespace {
std::optional<int64_t> ParseInt64(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.size() > 19) return std::nullopt;
  unsigned long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v > static_cast<unsigned long long>(LLONG_MAX) + (negative ? 1 : 0)) return std::nullopt;
  return negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
}
}  // namespace

bool CelebrationReward::PopulateFromString(std::string_view rewardAsString) {
  ResetToDefaultValues();
  auto parts = Globals::Split(rewardAsString, ',');
  if (parts.size() <= 10) return false;

  auto origin = engine::ParseEnum<::CelebrationRewardOrigin>(parts[0]);
  if (!origin) return false;
  CelebrationRewardOrigin = *origin;
  auto type = engine::ParseEnum<CelebrationRewardType>(parts[1]);
  if (!type) return false;
  rewardType = *type;
  auto am = Globals::ParseInt(parts[2]);
  if (!am) return false;
  amount = *am;
  auto character = engine::ParseEnum<Characters::CharacterType>(parts[3]);
  if (!character) return false;
  characterType = *character;
  auto theme = Globals::ParseInt(parts[4]);
  if (!theme) return false;
  characterThemeIndex = *theme;
  auto helm = engine::ParseEnum<Helmets::HelmType>(parts[5]);
  if (!helm) return false;
  helmType = *helm;
  auto prop = engine::ParseEnum<PropType>(parts[7]);
  if (!prop) return false;
  powerupType = *prop;
  auto uid = ParseInt64(parts[8]);
  if (!uid) return false;
  Uid = *uid;
  auto r = Globals::ParseInt(parts[9]);
  if (!r) return false;
  rank = *r;
  auto sc = Globals::ParseInt(parts[10]);
  if (!sc) return false;
  score = *sc;
  return true;
}
