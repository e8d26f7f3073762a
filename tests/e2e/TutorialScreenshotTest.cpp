// Pictures of the menu side of the tutorial on an offscreen window, each from a profile at its
// step: the menu's finger and bubble at the start, character, chest and missions steps, the
// missions' tutorial pop-up, the character screen's lesson at its first two steps and the scene
// picker's play-button hint after that lesson. Each picture must be full (where the finger
// points is checked on the real scene by MenuTutorialTest); the pictures are kept in the build
// folder ("screenshots/").
// Skipped where nothing can be drawn.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class TutorialScreenshotTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    if (!engine::Files::Exists(std::string(GAME_BINARY_DIR) + "/bin/lanewild"))
      GTEST_SKIP() << "the game executable is not built";
  }

  // A profile at the tutorial step that has played its first run, written where the game reads.
  void Profile(const std::string& data, int step, bool missionDone) {
    engine::Application::SetPersistentDataPath(data);
    engine::Prefs::Reload();
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    PlayerInfo& p = PlayerInfo::Instance();
    p.tutorialStep(step);
    if (step >= 1) PlayerInfo::TutorialForest(true);
    p.highestScore(1800);
    p.amountOfCoins(300);
    p.hasTaskCompleted(missionDone);
    p.Save();
    engine::Prefs::Save();
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
    engine::Prefs::Reload();
  }

  bool Shoot(const std::string& name, int step, const std::string& args,
             bool missionDone = false) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string data = dataDir->File(name);
    engine::Files::CreateDirectories(data);
    if (step > 0) Profile(data, step, missionDone);
    bool ok = shot.Take(args + " --fixed-dt 0.0166667 --seed 7 --data-dir '" + data + "'",
                        keep + "/" + name + ".png", dataDir->File(name + ".txt"));
    skip = shot.skip;
    return ok;
  }
  std::string ShotLog(const std::string& name) {
    return engine::Files::ReadAll(dataDir->File(name + ".txt")).value_or("");
  }
  void ExpectFullPicture() {
    std::map<int, int> colours;
    for (int gy = 0; gy < 40; ++gy)
      for (int gx = 0; gx < 30; ++gx) {
        Rgb c = shot.At(gx / 29.0f, gy / 39.0f);
        ++colours[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
      }
    EXPECT_GT(colours.size(), 12u);
  }
  testing_support::GameShot shot;
  std::string skip;
};

#define SHOOT_OR_SKIP(...)                   \
  if (!Shoot(__VA_ARGS__)) {                 \
    if (!skip.empty()) GTEST_SKIP() << skip; \
    return;                                  \
  }

// The menu at each step with a finger: the start button for a new player, then the
// characters, the free chest and the missions.
TEST_F(TutorialScreenshotTest, TheMenuAtEachStep) {
  struct Case {
    const char* name;
    int step;
  };
  for (const Case& c : {Case{"tutorial_menu_play", 0}, Case{"tutorial_menu_character", 1},
                        Case{"tutorial_menu_chest", 2}, Case{"tutorial_menu_missions", 4}}) {
    SCOPED_TRACE(c.name);
    SHOOT_OR_SKIP(c.name, c.step, "--autoplay 0 --shoot-at FrontUI:2.5 --frames 1500");
    ExpectFullPicture();
  }
}

TEST_F(TutorialScreenshotTest, TheMissionsTutorialPopup) {
  SHOOT_OR_SKIP("tutorial_missions_popup", 3,
                "--autoplay 0 --shoot-at TutorialTasksPopup:1.5 --frames 1500", true);
  ExpectFullPicture();
  // The popup's paper in the middle.
  Rgb paper = shot.At(0.2f, 0.41f);
  EXPECT_GT(paper.r, 200) << paper;
  EXPECT_GT(paper.g, 190) << paper;
}

// The character screen's lesson: the finger on the skill button, then on the first use button
// of the skill panel; after the lesson's run the picker points at its play button.
TEST_F(TutorialScreenshotTest, TheCharacterLessonAndThePickerHint) {
  SHOOT_OR_SKIP("tutorial_character_skill", 1,
                "--autoplay 1 --autoplay-taps CharBtn --shoot-at taps:1.5 --frames 1500");
  ExpectFullPicture();
  SHOOT_OR_SKIP("tutorial_character_use", 1,
                "--autoplay 1 --autoplay-taps CharBtn,Skill_button --shoot-at taps:1.5 "
                "--frames 1500");
  ExpectFullPicture();
  // The lesson's run played by the bot, then the picker from the menu.
  SHOOT_OR_SKIP("tutorial_map_play", 1,
                "--autoplay 1 --autoplay-seconds 2 --autoplay-menu-taps MapBtn "
                "--shoot-at MapPopup:1.5 --frames 60000");
  ExpectFullPicture();
  std::string log = ShotLog("tutorial_map_play");
  EXPECT_NE(log.find("autoplay: a run started by the tutorial's play button"), std::string::npos)
      << log;
  EXPECT_NE(log.find("autoplay: picture of 'MapPopup'"), std::string::npos) << log;
}

}  // namespace
