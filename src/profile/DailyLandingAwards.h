#pragma once
// The daily log-in award table, read once at start-up from "Text/dailyLanding": the award of
// each day of a log-in streak, day 1 first.

#include <string_view>
#include <vector>

#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"

struct DailyLandingAward {
  ENGINE_NESTED_ENUM(DailyLandingRewardType, int, Coins, Chest, Keys, Character)

  DailyLandingRewardType type = DailyLandingRewardType::Coins;
  int Amount = 1;
  ChestType chestType = ChestType::Normal;
  Characters::CharacterType characterType = Characters::CharacterType::none;
  int characterThemeIndex = 0;

  // Every key optional; an unknown name logs "Parse Error." with the text and keeps that
  // field's default. Malformed text is a table_json::TableError.
  DailyLandingAward& Parse(std::string_view json);
  // The same, the message naming `source` (the file and the day) and the field.
  DailyLandingAward& Parse(std::string_view json, std::string_view source);
};

class DailyLandingAwards {
 public:
  // Day 1 first; empty until loaded.
  static std::vector<DailyLandingAward>& awards();
  // Day counted from 1; null below 1 or past the table.
  static const DailyLandingAward* GetDailyLandingAwardByID(int id);

  // False when the resource is missing or empty, holds no award, or does not read.
  static bool LoadFile();
  static bool ReadText(std::string_view text, std::string_view source);
};
