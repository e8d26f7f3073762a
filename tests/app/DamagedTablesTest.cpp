// Start-up's tables damaged one at a time: every damage is told in the log by a line that names
// the damaged file, and the field or line where there is one; the launch goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "src/app/start/GlobalInit.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/Helmets.h"
#include "src/profile/Upgrades.h"
#include "src/profile/Achievements.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksData.h"
#include "src/track/TrackDatas.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

// Replaces the whole file. Binary mode keeps the line ends as given, and the flush brings a failed
// write out in the result, as does a file that could not be opened. Directories are not created.
bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// The tables start-up reads, by resource name (the file is the name plus ".json"), with the
// loader that reads each.
struct Table {
  const char* name;
  void (*load)();
};
const Table kTables[] = {
    {"Text/Task/repeatableTasks", [] { TasksData::LoadRepeatableTasks(); }},
    {"Text/Task/storylineTasks", [] { TasksData::LoadStorylineTasks(); }},
    {"Text/Task/taskTemplates", [] { TasksData::LoadTaskTemplates(); }},
    {"Text/Upgrades", [] { Upgrades::LoadFile(); }},
    {"Characters/data", [] { Characters::LoadFile(); }},
    {"Text/Chest/chest", [] { ChestsData::LoadChestFile(); }},
    {"Text/Chest/chestTemplate", [] { ChestsData::LoadChestTemplateFile(); }},
    {"Text/Chest/prizeEntryTemplate", [] { ChestsData::LoadPrizeEntryTemplateFile(); }},
    {"Text/CharacterThemes", [] { CharacterThemes::LoadFile(); }},
    {"Text/dailyLanding", [] { DailyLandingAwards::LoadFile(); }},
    {"Text/Task/Achievements", [] { Achievements::LoadFile(); }},
    {"Text/Helm", [] { Helmets::Load(); }},
    {"Text/HelmOrder", [] { Helmets::Load(); }},
    {"Characters/levelExp", [] { LevelExpManager::LoadFile(); }},
    {"Characters/CharSkill", [] { CharSkillConfig::LoadFile(); }},
    {"Text/CharacterSkilConfig", [] { CharSkillConfig::LoadFileCharSkill(); }},
    {"Text/TrackPieceTypeData", [] { TrackDatas::LoadTrackPieceTypeData(); }},
};

// Works on a temporary copy of the tables, with the engine's data path pointed at it. The
// committed files under source_ are only read, and serve as the originals from which each damage
// is made and undone. Load runs one table's loader on an emptied log and returns what it logged,
// and Names looks for the expected words in that.
class DamagedTablesTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Taken before the path is switched, because Restore and Original read from it and TearDown
    // puts it back.
    source_ = engine::Application::DataPath();
    for (const Table& t : kTables) Restore(t.name);
    fs::create_directories(assets_.Path() + "/CSV");
    fs::copy_file(source_ + "/CSV/english_locale.csv", assets_.Path() + "/CSV/english_locale.csv");
    engine::Application::SetDataPath(assets_.Path());
  }
  void TearDown() override {
    // The data path outlives the test object, so a later test would otherwise look in the
    // temporary directory.
    engine::Application::SetDataPath(source_);
    WorldFixture::TearDown();
  }

  std::string File(const std::string& table) const {
    return assets_.Path() + "/" + table + ".json";
  }
  // An unreadable file gives empty text; a bad-value case then stops at its check that the text to
  // replace is there.
  std::string Original(const std::string& table) const {
    return engine::Files::ReadAll(source_ + "/" + table + ".json").value_or("");
  }
  void Restore(const std::string& table) {
    fs::create_directories(fs::path(File(table)).parent_path());
    // A failed write ends only this helper, not the function that called it, but still marks the
    // test as failed.
    ASSERT_TRUE(Write(File(table), Original(table))) << table;
  }

  // What one load of a table tells (information and above).
  std::vector<std::string> Load(const std::string& table) {
    // Messages from an earlier load would otherwise count for this one.
    log->Clear();
    for (const Table& t : kTables)
      if (t.name == table) t.load();
    std::vector<std::string> told;
    for (const auto& e : log->Entries())
      if (e.level >= engine::LogLevel::Info) told.push_back(e.message);
    return told;
  }
  // Both words have to be in the same message; a file named in one line and a field in another
  // don't count.
  static bool Names(const std::vector<std::string>& told, const std::string& table,
                    const std::string& also) {
    for (const auto& m : told)
      if (m.find(table) != std::string::npos && m.find(also) != std::string::npos) return true;
    return false;
  }
  static std::string Joined(const std::vector<std::string>& told) {
    std::string s;
    for (const auto& m : told) s += "  " + m + "\n";
    return s;
  }

  testing_support::TempDir assets_;
  std::string source_;
};

TEST_F(DamagedTablesTest, TheCommittedTablesLoadWithoutAWord) {
  // Runs the start-up loading as a whole, where the damage tests call single loaders. Lines at
  // information level are allowed here; warnings and above are not.
  GlobalInit::LoadTables();
  std::string told;
  for (const auto& e : log->Entries())
    if (e.level >= engine::LogLevel::Warning) told += "  " + e.message + "\n";
  EXPECT_EQ(told, "");
}

// Whole-file damage: the file is named whatever the table.
TEST_F(DamagedTablesTest, AMissingEmptyCutOrWrongKindOfFileIsNamed) {
  struct Damage {
    const char* name;
    // Makes the damaged text from the original, so the damages don't add up and can be applied to
    // a table of any content.
    std::string (*text)(const std::string& original);
  } damages[] = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"cut short", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
      {"a number", [](const std::string&) { return std::string("7"); }},
      {"a list of numbers", [](const std::string&) { return std::string("[1, 2]"); }},
      {"an object of numbers", [](const std::string&) { return std::string("{\"a\": 1}"); }},
  };
  // Every table goes through six damages: first the file is removed, then Write makes it anew for
  // each of the five texts.
  for (const Table& t : kTables) {
    const std::string table = t.name;
    {
      SCOPED_TRACE(table + ", missing");
      fs::remove(File(table));
      auto told = Load(table);
      EXPECT_TRUE(Names(told, table, "")) << Joined(told);
    }
    for (const Damage& d : damages) {
      SCOPED_TRACE(table + ", " + d.name);
      ASSERT_TRUE(Write(File(table), d.text(Original(table))));
      auto told = Load(table);
      EXPECT_TRUE(Names(told, table, "")) << Joined(told);
    }
    // Put back before the next table, since tables can share a loader: Helmets::Load serves both
    // Text/Helm and Text/HelmOrder.
    Restore(table);
  }
}

// One bad value inside a record: the file and the field (or the entry) are named.
TEST_F(DamagedTablesTest, ABadValueNamesItsFileAndField) {
  // Each case swaps one piece of a table's text and gives the word that has to stand in the log
  // beside the file's name. The tables keep records as JSON text inside JSON strings, so a quote
  // inside a record appears in the file as \" and one a level deeper as \\\". Raw strings let the
  // pieces be written just as the file has them.
  struct Case {
    const char* table;
    std::string from, to;
    const char* field;
  } cases[] = {
      {"Characters/data", R"(\"Price\":0,)", R"(\"Price\":\"free\",)", "Price"},
      {"Characters/data", R"(\"CHARACTERS_ELLEN\")", R"(\"NO_SUCH_TEXT\")", "NO_SUCH_TEXT"},
      {"Characters/data", R"(\"unlockType\":\"free\")", R"(\"unlockType\":\"gems\")", "unlockType"},
      {"Characters/levelExp", R"(\"expCoefficient\":10)", R"(\"expCoefficient\":\"ten\")",
       "expCoefficient"},
      {"Characters/levelExp", R"("1": )", R"("one": )", "one"},
      {"Characters/CharSkill", R"(\"locklevel\":0)", R"(\"locklevel\":\"none\")", "locklevel"},
      {"Text/Helm", R"(\"price\":0)", R"(\"price\":\"free\")", "price"},
      {"Text/Helm", R"(\"useMagent\":true)", R"(\"useMagent\":1)", "useMagent"},
      {"Text/Helm", R"("normal": )", R"("flying": )", "flying"},
      {"Text/HelmOrder", R"("bouncer")", R"("flying")", "flying"},
      {"Text/HelmOrder", R"("bouncer")", R"("normal")", "normal has exist!"},
      {"Text/Task/Achievements", R"(\"goal\":10000})", R"(\"goal\":\"lots\"})", "goal"},
      {"Text/Task/Achievements", R"(\"rewardAmount\":1000)", R"(\"rewardAmount\":\"x\")",
       "rewardAmount"},
      {"Text/Task/Achievements", R"(\"type\":\"EarnCoin\")", R"(\"type\":\"Fly\")", "Fly"},
      {"Text/Task/Achievements", R"(10000}-{)", R"(10000}{)", "-"},
      {"Text/Task/taskTemplates", R"(\"singleRun\":false)", R"(\"singleRun\":0)", "singleRun"},
      {"Text/Task/taskTemplates", R"(\"taskTarget\":\"none\")", R"(\"taskTarget\":\"fly\")",
       "taskTarget"},
      {"Text/Task/repeatableTasks", R"(\\\"goal\\\":1000,)", R"(\\\"goal\\\":\\\"x\\\",)", "goal"},
      {"Text/Task/storylineTasks", R"(\\\"RewardType\\\":\\\"coins\\\")",
       R"(\\\"RewardType\\\":\\\"gold\\\")", "RewardType"},
      {"Text/CharacterThemes", R"(\\\"price\\\":30)", R"(\\\"price\\\":\\\"x\\\")", "price"},
      {"Text/dailyLanding", R"(\"Amount\":300)", R"(\"Amount\":\"x\")", "Amount"},
      {"Text/dailyLanding", R"(\"type\":\"Coins\")", R"(\"type\":\"Gold\")", "type"},
      {"Text/Chest/chest", R"(\"entryCount\":3)", R"(\"entryCount\":\"x\")", "entryCount"},
      {"Text/Chest/chestTemplate", R"(\"min\":300)", R"(\"min\":\"x\")", "min"},
      {"Text/Chest/prizeEntryTemplate", R"(\"isSymbol\":false)", R"(\"isSymbol\":\"no\")",
       "isSymbol"},
      {"Text/CharacterSkilConfig", R"(\\\"locklevel\\\":1)", R"(\\\"locklevel\\\":\\\"x\\\")",
       "locklevel"},
      {"Text/Upgrades", R"(\"numberOfTiers\":5)", R"(\"numberOfTiers\":\"x\")", "numberOfTiers"},
      {"Text/Upgrades", R"(\"durations\":\"10-)", R"(\"durations\":\"ten-)", "durations"},
      {"Text/Upgrades", R"("coinmagnet": "{)", R"("coinmagnet": "7{)", "coinmagnet"},
      {"Text/CharacterThemes", R"("slick": "[)", R"("slick": "7[)", "slick"},
      {"Text/CharacterSkilConfig", R"("slick": "[)", R"("slick": "7[)", "slick"},
      {"Text/TrackPieceTypeData", R"(\"isNormal\":false)", R"(\"isNormal\":3)", "isNormal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + ": " + c.to);
    std::string text = Original(c.table);
    size_t at = text.find(c.from);
    // Guards the replace below, which throws for a position past the end, and tells when a table's
    // content has moved on from the case.
    ASSERT_NE(at, std::string::npos) << "the table no longer holds " << c.from;
    // Only the first match is changed, so the rest of the table remains as it was.
    text.replace(at, c.from.size(), c.to);
    ASSERT_TRUE(Write(File(c.table), text));
    auto told = Load(c.table);
    EXPECT_TRUE(Names(told, c.table, c.field)) << Joined(told);
    Restore(c.table);
  }
}

// An unknown key ends the text table's load, its message giving the file and the line; the other
// failures name the file.
TEST_F(DamagedTablesTest, TheTextTableNamesItsFileAndTheLineOfAnUnknownKey) {
  std::string csv = engine::Files::ReadAll(assets_.File("CSV/english_locale.csv")).value_or("");
  size_t second = csv.find('\n', csv.find('\n') + 1) + 1;
  csv.insert(second, "NO_SUCH_TEXT,Hello\n");
  ASSERT_TRUE(Write(assets_.File("CSV/english_locale.csv"), csv));
  // The format has to be set before Language, which does the loading with it.
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  log->Clear();
  Strings::Language("english");
  EXPECT_TRUE(log->Contains("CSV/english_locale line 3: unknown key NO_SUCH_TEXT"))
      << (log->Entries().empty() ? "" : log->Entries().back().message);

  fs::create_directories(assets_.Path() + "/Text");
  ASSERT_TRUE(Write(assets_.File("Text/test_locale.txt"),
                    "[MAP_SELETED] Choose\n\n[NO_SUCH_TEXT]\n  Hello\n"));
  Strings::documentFormat(Strings::DocumentFormat::TXT);
  log->Clear();
  Strings::Language("test");
  EXPECT_TRUE(log->Contains("Text/test_locale line 3: unknown key NO_SUCH_TEXT"))
      << (log->Entries().empty() ? "" : log->Entries().back().message);

  // A missing text has no line; the logged message names the file.
  ASSERT_TRUE(Write(assets_.File("Text/short_locale.txt"), "[MAP_SELETED] Choose\n"));
  // The file just written holds one good key and nothing else, so the message is about a key left
  // without a text.
  log->Clear();
  Strings::Language("short");
  EXPECT_TRUE(log->Contains("Strings.Load: String not set for "));
  EXPECT_TRUE(log->Contains("(Text/short_locale)"))
      << (log->Entries().empty() ? "" : log->Entries().back().message);
}

}  // namespace
