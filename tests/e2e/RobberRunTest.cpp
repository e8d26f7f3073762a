// Robbers in real runs: the bot meets and knocks away a robber in each environment (three seeded
// runs each, which the report counts; a seed whose runs bring robbers in both), and the approach of a robber, pictured on an offscreen
// window, shows the masked figure ahead in the runner's lane.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <utility>

#include "engine/core/Files.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

class RobberRunTest : public testing_support::WorldFixture {
 protected:
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
};

TEST_F(RobberRunTest, TheBotKnocksARobberAwayInEachEnvironment) {
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  // Seeds whose three runs meet a robber in each environment.
  const std::pair<const char*, const char*> runs[] = {{"Forest", "7"}, {"Mine", "1"}};
  for (const auto& [env, seed] : runs) {
    SCOPED_TRACE(env);
    std::string data = dataDir->File(std::string("profile_") + env);
    std::string out = dataDir->File(std::string(env) + ".txt");
    std::string cmd = "LSAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '" + exe +
                      "' --headless --autoplay 3 --autoplay-seconds 20 --first-env " + env +
                      " --fixed-dt 0.016667 --frames 40000 --seed " + seed + " --data-dir '" +
                      data + "' > '" + out + "' 2>&1";
    int rc = std::system(cmd.c_str());
    auto text = engine::Files::ReadAll(out);
    ASSERT_TRUE(text);
    EXPECT_EQ(rc, 0) << *text;
    EXPECT_NE(text->find("autoplay: 3 of 3 runs ended"), std::string::npos) << *text;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(*text, m, std::regex("robbers knocked away ([0-9]+)"))) << *text;
    EXPECT_GE(std::stoi(m[1]), 1) << *text;
    EXPECT_EQ(text->find("RobberHooks."), std::string::npos) << "every robber hook is wired";
  }
}

TEST_F(RobberRunTest, ARobbersApproachIsPictured) {
  for (const char* env : {"Forest", "Mine"}) {
    SCOPED_TRACE(env);
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string name = std::string("robber_") + env;
    std::string data = dataDir->File(name);
    engine::Files::CreateDirectories(data);
    std::string log = dataDir->File(name + ".txt");
    testing_support::GameShot shot;
    bool ok = shot.Take(std::string("--autoplay 1 --first-env ") + env +
                            " --shoot-at IngameUI:0 --shoot-when robber --frames 7200"
                            " --fixed-dt 0.0166667 --seed 3 --data-dir '" +
                            data + "'",
                        keep + "/" + name + ".png", log);
    if (!ok) {
      if (!shot.skip.empty()) GTEST_SKIP() << shot.skip;
      FAIL() << "no picture";
    }
    std::string text = engine::Files::ReadAll(log).value_or("");
    EXPECT_NE(text.find("picture of 'IngameUI' with robber"), std::string::npos) << text;
    // The figure's dark striped shirt stands in the middle of the way ahead.
    int dark = 0;
    for (int gy = 0; gy < 30; ++gy)
      for (int gx = 0; gx < 30; ++gx) {
        testing_support::Rgb c = shot.At(0.38f + 0.24f * gx / 29.0f, 0.3f + 0.15f * gy / 29.0f);
        if (c.r < 70 && c.g < 70 && c.b < 80) ++dark;
      }
    EXPECT_GT(dark, 15) << "the robber shows ahead";
  }
}

}  // namespace
