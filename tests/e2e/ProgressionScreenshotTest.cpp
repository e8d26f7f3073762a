// Pictures of the progression screens on an offscreen window, from a profile that has played
// one run: the mission popup on each of its tabs, the achievements screen, the game-over
// screen with its mission block, the level-up popup and the level popups of the menu. The bot taps its way there by button
// name. Each picture must be full and its fixed parts where the templates put them; the
// pictures are kept in the build folder ("screenshots/"). Skipped where nothing can be drawn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class ProgressionScreenshotTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
    if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
    // One headless run: the tutorial's first run is over and the missions have moved.
    played = dir.File("played");
    engine::Files::CreateDirectories(played);
    std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe +
                      "' --headless --autoplay 1 --autoplay-seconds 5 --frames 20000 "
                      "--fixed-dt 0.0166667 --seed 7 --data-dir '" +
                      played + "' > '" + dir.File("played.txt") + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The menu's own lessons taken too, so its every button shows.
    engine::Application::SetPersistentDataPath(played);
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    PlayerInfo::Instance().tutorialStep(5);
    PlayerInfo::Instance().tutorialCompleted(true);
    PlayerInfo::Instance().Save();
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
  }

  // A copy of the played profile for one picture.
  std::string Copy(const std::string& name) {
    std::string to = dir.File(name);
    // With their write times: the game loads the newest slot, and a plain copy stamps every
    // slot with the moment it was copied, in the folder's order.
    std::string cmd = "cp -rp '" + played + "' '" + to + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return to;
  }
  bool Shoot(const std::string& name, const std::string& data, const std::string& args) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    bool ok = shot.Take(args + " --fixed-dt 0.0166667 --seed 7 --data-dir '" + data + "'",
                        keep + "/" + name + ".png", dir.File(name + ".txt"));
    skip = shot.skip;
    return ok;
  }
  Rgb At(float fx, float fy) const { return shot.At(fx, fy); }
  void ExpectFullPicture() {
    std::map<int, int> colours;
    for (int gy = 0; gy < 40; ++gy)
      for (int gx = 0; gx < 30; ++gx) {
        Rgb c = At(gx / 29.0f, gy / 39.0f);
        ++colours[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
      }
    EXPECT_GT(colours.size(), 12u);
  }
  // The popup's cream paper.
  void ExpectPaperAt(float fx, float fy) {
    Rgb paper = At(fx, fy);
    EXPECT_GT(paper.r, 220) << paper;
    EXPECT_GT(paper.g, 200) << paper;
    EXPECT_GT(paper.b, 170) << paper;
  }

  std::string exe, played, skip;
  testing_support::TempDir dir;  // the profiles and logs, apart from the fixture's own
  testing_support::GameShot shot;
};

#undef SHOOT_OR_SKIP  // batched compiles share one unit with other files
#define SHOOT_OR_SKIP(name, data, args)      \
  if (!Shoot(name, data, args)) {            \
    if (!skip.empty()) GTEST_SKIP() << skip; \
    return;                                  \
  }

TEST_F(ProgressionScreenshotTest, TheMissionPopupOnEachTab) {
  const struct {
    const char* name;
    const char* taps;
    float tabX;  // the selected tab is the light one
  } tabs[] = {{"missions_popup", "TaskBtn", 0.22f},
              {"missions_weekly", "TaskBtn,TabWeekly", 0.5f},
              {"missions_season", "TaskBtn,TabSeason", 0.78f}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.name);
    SHOOT_OR_SKIP(t.name, Copy(t.name),
                  std::string("--autoplay 0 --autoplay-menu-taps ") + t.taps +
                      " --shoot-at Task_popup:2.5 --frames 1500");
    ExpectFullPicture();
    ExpectPaperAt(0.5f, 0.86f);
    Rgb selected = At(t.tabX, 0.285f);
    EXPECT_GT(selected.r, 220) << selected;
    Rgb other = At(t.tabX < 0.4f ? 0.78f : 0.22f, 0.285f);
    EXPECT_GT(other.b, other.r) << "an unselected tab is blue " << other;
  }
}

TEST_F(ProgressionScreenshotTest, TheAchievementsScreen) {
  SHOOT_OR_SKIP("achievements", Copy("achievements"),
                "--autoplay 0 --autoplay-menu-taps AchievementBtn --shoot-at AchievementScreen:1.5 "
                "--frames 1500");
  ExpectFullPicture();
  Rgb row = At(0.5f, 0.29f);  // the first row's light face, between its text and its bar
  EXPECT_GT(row.r + row.g + row.b, 600) << row;
}

TEST_F(ProgressionScreenshotTest, TheLevelUpPopup) {
  // Three experience waiting: the mission popup's level check raises the level.
  std::string data = Copy("levelup");
  engine::Application::SetPersistentDataPath(data);
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  PlayerInfo::Instance().amountOfExp(3);
  PlayerInfo::Instance().Save();
  PlayerInfo::ResetInstance();
  engine::Application::SetPersistentDataPath(dataDir->Path());
  SHOOT_OR_SKIP("levelup", data,
                "--autoplay 0 --autoplay-menu-taps TaskBtn --shoot-at LevelUpPopup:1.5 --frames 1500");
  ExpectFullPicture();
  ExpectPaperAt(0.2f, 0.62f);  // beside the award row
}

TEST_F(ProgressionScreenshotTest, TheLevelPopupsFromTheMenusLevelBadge) {
  // The badge opens the level popup; its "?" the level tip, its open environment's line the
  // unlock announcement of an environment the profile marks as new.
  std::string announce = Copy("unlock_scene");
  engine::Application::SetPersistentDataPath(announce);
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  PlayerInfo::Instance().forceNextEnvType(EnvType::Forest);
  PlayerInfo::Instance().Save();
  PlayerInfo::ResetInstance();
  engine::Application::SetPersistentDataPath(dataDir->Path());
  const struct {
    const char* name;
    std::string data;
    const char* args;
  } shots[] = {
      {"player_level", Copy("player_level"),
       "--autoplay-menu-taps Level --shoot-at PlayerLevelPopup:1.5"},
      {"level_version_tip", Copy("level_version_tip"),
       "--autoplay-menu-taps Level,LevelInfo --shoot-at NewLevelVersionTip:1.5"},
      {"unlock_scene", announce,
       "--autoplay-menu-taps Level,EnvUnlock --shoot-at UnlockNewScreenPopup:1.5"},
  };
  for (const auto& s : shots) {
    SCOPED_TRACE(s.name);
    SHOOT_OR_SKIP(s.name, s.data, std::string("--autoplay 0 ") + s.args + " --frames 1500");
    ExpectFullPicture();
    ExpectPaperAt(0.2f, 0.62f);  // the popup's left margin
  }
}

TEST_F(ProgressionScreenshotTest, TheGameOverScreenWithItsMissions) {
  // While the missions' bars fill, before the block is put away for the coins.
  SHOOT_OR_SKIP("gameover_missions", Copy("gameover"),
                "--autoplay 1 --autoplay-seconds 5 --shoot-at GameoverUI:1.6 --frames 12000");
  ExpectFullPicture();
}

}  // namespace
