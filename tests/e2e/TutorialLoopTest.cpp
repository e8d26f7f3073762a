// A new player's first two launches of the game program, headless, played by the bot: the first
// run starts on the tutorial piece, the bot answers every lesson, and the saved profile has left
// the tutorial; the second run is an ordinary run with no lesson.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

class TutorialLoopTest : public testing_support::WorldFixture {
 protected:
  std::string Launch(const std::string& data, int seed) {
    std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
    std::string out = dataDir->File("launch.txt");
    std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe +
                      "' --headless --autoplay 1 --autoplay-seconds 15 --frames 30000 "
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

}  // namespace
