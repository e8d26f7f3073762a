// The readers of the data tables and of the event server's campaign replies, then the look-ups
// and draws that run on what they read. The first byte picks the reader.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/Helmets.h"
#include "src/profile/Upgrades.h"
#include "src/profile/Achievements.h"
#include "src/profile/BattlePassManager.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"
#include "src/profile/CollectionManage.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksData.h"
#include "tests/support/WorldFixture.h"

namespace {

engine::World& FuzzWorld() {
  static std::unique_ptr<engine::World> world;
  static int uses = 0;
  // The entry point calls this once per input, so a world serves about 2000 of them before it is
  // replaced.
  if (!world || ++uses % 2000 == 0) {
    world.reset();
    static const testing_support::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.Path());
    engine::Log::SetConsoleLevel(
        static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    world = std::make_unique<engine::World>();
    // Reader 0 loads into this same table. Filling in entries 0 to 14 again gives the other
    // readers known characters after a renewal.
    for (int i = 0; i < 15; ++i) {
      Characters::Model m;
      m.order = i;
      Characters::characterData()[static_cast<Characters::CharacterType>(i)] = m;
    }
  }
  return *world;
}

// Cases 0 to 12 plus the default, which takes 13. A new case needs this number raised, or the
// default keeps its place and the new one is not reached.
constexpr int kReaders = 14;

void Read(int reader, const std::string& input) {
  switch (reader) {
    case 0:
      // The profile sizes its token list by the table and prices characters from it.
      if (Characters::ReadText(input, "fuzz")) {
        // A profile made under the previous table would have a token list of the wrong size, so it
        // is dropped before the new one is created.
        PlayerInfo::ResetInstance();
        PlayerInfo& p = PlayerInfo::Instance();
        for (const auto& [type, model] : Characters::characterData()) {
          // The count is pushed to the largest int before the price is asked for, so the price sum
          // is worked out with extreme values from both the table and the profile.
          p.CollectSymbol(type, 2147483647);
          p.GetCollectedSymbolsTotalPrice(type);
          p.IsCollectionComplete(type);
          p.CanUnlockCharacter(type);
        }
        p.GetLockSkinNum();
        // The profile was sized for this input's table, so it is not left for a later reader.
        PlayerInfo::ResetInstance();
      }
      break;
    case 1:
      CharacterThemes::ReadText(input, "fuzz");
      // The look-ups run whether or not the text was accepted, with theme indices 0 to 3 that the
      // table may not contain.
      for (int i = 0; i < 4; ++i)
        CharacterThemes::GetThemeForCharacter(Characters::CharacterType::slick, i);
      break;
    case 2:
      // Chests are rolled only after a successful read, so the draw works on weights and ranges
      // that the reader let through.
      if (ChestsData::ReadChests(input, "fuzz"))
        for (const auto& [type, chest] : ChestsData::chests()) chest.Roll();
      break;
    case 3:
      ChestsData::ReadChestTemplates(input, "fuzz");
      break;
    case 4:
      if (ChestsData::ReadPrizeEntryTemplates(input, "fuzz"))
        for (const auto& [type, t] : ChestsData::prizeEntryTemplates()) t.Total();
      break;
    case 5:
      // The levels cover one below zero, two ordinary ones and one far up, so the look-up is tried
      // outside the table's range as well as inside it.
      if (LevelExpManager::ReadText(input, "fuzz"))
        for (int level : {-1, 1, 10, 999}) LevelExpManager::GetLevelFreeViewBox(level);
      break;
    case 6:
      DailyLandingAwards::ReadText(input, "fuzz");
      break;
    case 7:
      TasksData::ReadTemplates(input, "fuzz");
      break;
    case 8:
      // The task sets are read into the list passed here, which is the single-use one.
      TasksData::ReadTaskSets(input, TasksData::singleuseTasks(), "fuzz");
      break;
    case 9:
      Achievements::ReadText(input, "fuzz");
      break;
    case 10:
      if (Upgrades::ReadText(input, "fuzz")) {
        // Prices, durations and speeds at every tier the profile can reach.
        PlayerInfo& p = PlayerInfo::Instance();
        for (const auto& [type, u] : Upgrades::upgrades()) {
          u.getPrice(1);
          // The counter only limits the passes. The tier itself lives in the profile: each pass
          // reads the values at the current tier and then raises it, so the first pass sees the
          // starting tier.
          for (int tier = 0; tier < 8; ++tier) {
            p.GetPowerupDuration(type);
            p.GetPowerupSpeed(type);
            p.GetplusDescrip(type);
            p.IncreasePowerupTier(type);
          }
        }
        p.CanIncreasePowerup();
        // Drops the raised tiers, so the next input that reads upgrades starts from a fresh
        // profile.
        PlayerInfo::ResetInstance();
      }
      break;
    case 11: {
      // The helmet table and its order, split at the first line end.
      size_t cut = input.find('\n');
      Helmets::ReadText(input.substr(0, cut),
                        cut == std::string::npos ? std::string() : input.substr(cut + 1));
      break;
    }
    case 12:
      // Both readers get the same text, so each also meets a layout meant for the other.
      CharSkillConfig::ReadSkillText(input, "fuzz");
      CharSkillConfig::ReadCharacterText(input, "fuzz");
      break;
    default: {
      // The false turns exceptions off: bad JSON comes back as a discarded value, which is left
      // out below. What remains can be any kind of JSON, such as a bare number, and not just an
      // object.
      auto reply = nlohmann::ordered_json::parse(input, nullptr, false);
      if (reply.is_discarded()) break;
      CollectionManage::Instance().Analysis(reply);
      BattlePassManager::BattlePassItemData step;
      step.InitItemData(reply);
      break;
    }
  }
}

// A file that can't be read gives an empty string, so its seed is only the tag byte. A longer file
// is cut at the limit and may end in the middle of its JSON; the chest table is given 20000 bytes
// for that reason.
std::string Asset(const std::string& path, size_t limit = 4000) {
  auto text = engine::Files::ReadAll(std::string(GAME_SOURCE_DIR) + "/assets/" + path);
  return text ? text->substr(0, limit) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte is needed to pick a reader, and size - 1 must not wrap.
  if (size == 0) return 0;
  FuzzWorld();
  Read(data[0] % kReaders, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  FuzzWorld();
  // The number becomes one raw byte. All tags are below kReaders, so the remainder leaves them
  // unchanged and each seed reaches the reader it was written for.
  auto tagged = [](int tag, const std::string& s) { return std::string(1, char(tag)) + s; };
  // The last seed mixes numbers with numbers in quotes, such as "1.5e12" and "7", so the campaign
  // reader's conversions are reached without any mutation.
  return {
      tagged(0, Asset("Characters/data.json")),
      tagged(1, Asset("Text/CharacterThemes.json")),
      tagged(2, Asset("Text/Chest/chest.json", 20000)),
      tagged(3, Asset("Text/Chest/chestTemplate.json")),
      tagged(4, Asset("Text/Chest/prizeEntryTemplate.json")),
      tagged(5, Asset("Characters/levelExp.json")),
      tagged(6, Asset("Text/dailyLanding.json")),
      tagged(7, Asset("Text/Task/taskTemplates.json")),
      tagged(8, Asset("Text/Task/storylineTasks.json")),
      tagged(9, Asset("Text/Task/Achievements.json")),
      tagged(10, Asset("Text/Upgrades.json")),
      tagged(11,
             "{\"normal\": \"{\\\"unlockType\\\":\\\"coins\\\",\\\"price\\\":5}\"}\n[\"normal\"]"),
      tagged(12, Asset("Text/CharacterSkilConfig.json")),
      tagged(13, R"({"data": [{"title": "collect", "cgid": "3", "start_time": "1.5e12",
          "goods": [{"goods_type": "1", "goods_id": "2", "goods_num": "7"}]}],
          "level": 1, "distance": "9", "free": {"id": "2", "num": 4}})"),
  };
}
