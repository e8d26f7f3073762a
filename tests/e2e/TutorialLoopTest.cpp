// A new player's first launches of the game program, headless, played by the bot: the first
// run starts on the tutorial piece, the bot answers every lesson, and the saved profile has left
// the tutorial; the second run is an ordinary run with no lesson. Between the runs the bot
// follows the menu's tutorial fingers as a new player does: back to the menu, the character
// lesson into the next run, then the scene picker's play-button hint.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

class TutorialLoopTest : public testing_support::WorldFixture {
 protected:
  std::string Launch(const std::string& data, int seed, const std::string& extra = "") {
    std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
    std::string out = dataDir->File("launch.txt");
    std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe +
                      "' --headless " + (extra.empty() ? "--autoplay 1" : extra) +
                      " --autoplay-seconds 15 --frames 30000 "
                      "--fixed-dt 0.0166667 --seed " +
                      std::to_string(seed) + " --data-dir '" + data + "' > '" + out + "' 2>&1";
    int rc = std::system(cmd.c_str());
    auto text = engine::Files::ReadAll(out);
    EXPECT_EQ(rc, 0) << (text ? *text : std::string());
    return text ? *text : std::string();
  }

  static int Occurrences(const std::string& log, const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }

  int SavedTutorialStep(const std::string& data) {
    engine::Application::SetPersistentDataPath(data);
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    int step = PlayerInfo::Instance().tutorialStep();
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
    return step;
  }

  int SavedPreference(const std::string& data, const std::string& key) {
    engine::Application::SetPersistentDataPath(data);
    engine::Prefs::Reload();
    int value = engine::Prefs::GetInt(key, -1);
    engine::Application::SetPersistentDataPath(dataDir->Path());
    engine::Prefs::Reload();
    return value;
  }

  // Each line found after the one before; the failure names the first missing.
  static void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const auto& line : lines) {
      size_t next = log.find(line, at);
      ASSERT_NE(next, std::string::npos) << "missing, in order: " << line << "\n" << log;
      at = next + line.size();
    }
  }
};

TEST_F(TutorialLoopTest, FirstRunTeachesTheMovesAndTheNextRunIsOrdinary) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  ASSERT_TRUE(engine::Files::CreateDirectories(data));

  std::string first = Launch(data, 1);
  ASSERT_NE(first.find("autoplay: 1 of 1 runs ended"), std::string::npos) << first;
  // The lessons in their order, each answered; a new player starts in the Forest (plan B).
  size_t at = 0;
  for (const char* dir : {"Left", "Right", "Up", "Down"}) {
    size_t wait = first.find(std::string(" waits for ") + dir, at);
    ASSERT_NE(wait, std::string::npos) << dir << "\n" << first;
    at = first.find("tutorial: Lesson", wait);
    ASSERT_NE(at, std::string::npos) << dir;
    at = first.find(" passed", at);
    ASSERT_NE(at, std::string::npos) << dir;
  }
  EXPECT_EQ(Occurrences(first, " waits for "), 4);
  EXPECT_NE(first.find("tutorial: Forest done", at), std::string::npos);
  // Past the run's tutorial; the menu then moves the step on.
  EXPECT_GE(SavedTutorialStep(data), 1);

  std::string second = Launch(data, 2);
  ASSERT_NE(second.find("autoplay: 1 of 1 runs ended"), std::string::npos) << second;
  EXPECT_EQ(second.find("tutorial: "), std::string::npos) << second;
  EXPECT_GE(SavedTutorialStep(data), 1);
}

TEST_F(TutorialLoopTest, ANewPlayerFollowsTheMenuStepsFromTheFirstRunToThePicker) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  ASSERT_TRUE(engine::Files::CreateDirectories(data));

  std::string log = Launch(data, 1, "--autoplay 2 --autoplay-menu-taps MapBtn,PlayBtn");
  ExpectInOrder(log, {
                         "autoplay: tap GoBtn",
                         "autoplay: run 1 starts",
                         "tutorial: Forest done",
                         // The game-over screen points back to the menu after the first run.
                         "autoplay: tutorial finger on 'Menu' followed at tutorial step 1",
                         // The menu points at the characters; their screen's lesson runs to
                         // its play button.
                         "autoplay: tutorial finger on 'CharBtn' followed at tutorial step 1",
                         "autoplay: tutorial finger on 'Skill_button' followed at tutorial step 1",
                         "autoplay: tutorial finger on 'fill' followed at tutorial step 1",
                         "autoplay: tutorial finger on 'CloseBtn' followed at tutorial step 1",
                         "autoplay: tutorial finger on 'PlayBtn' followed at tutorial step 1",
                         "autoplay: a run started by the tutorial's play button",
                         "autoplay: run 2 starts",
                         // Then the picker, its play button's copy under the finger.
                         "autoplay: tap MapBtn",
                         "autoplay: tap PlayBtn",
                         "autoplay: run 3 starts",
                     });
  size_t second = log.find("autoplay: run 2 starts");
  EXPECT_EQ(log.find("tutorial: ", second), std::string::npos) << "no lesson after the first run";
  EXPECT_EQ(Occurrences(log, "followed at tutorial step"), 6) << "each finger followed once";
  EXPECT_EQ(SavedTutorialStep(data), 5);
  EXPECT_EQ(SavedPreference(data, "tutorialUpdate"), 1) << "the picker's hint was taken";
}

}  // namespace
