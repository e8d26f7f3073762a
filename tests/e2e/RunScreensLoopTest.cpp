// The settings popup, the scene picker and the run-start boosts in the real game, headless or
// on an offscreen window. The loop: a player past the tutorial with 80 keys switches sound off
// in the settings, buys the Mine on the map for 50 keys and plays a run there from the map's
// play button; the next launch still has sound off and starts in the Mine, with only the Mine's
// scene loaded. The pictures are kept in the build folder ("screenshots/").

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

class RunScreensLoopTest : public testing_support::WorldFixture {
 protected:
  // A profile past the tutorial, written where the game will read it.
  void Profile(const std::string& data, int coins, int keys, int headStarts = 0) {
    engine::Application::SetPersistentDataPath(data);
    engine::Prefs::Reload();
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    PlayerInfo& p = PlayerInfo::Instance();
    p.tutorialStep(5);
    p.tutorialCompleted(true);
    PlayerInfo::TutorialForest(true);
    p.amountOfCoins(coins);
    p.amountOfKeys(keys);
    if (headStarts > 0) p.IncreaseUpgradeAmount(PropType::headstart2000, headStarts);
    p.Save();
    engine::Prefs::SetInt("FirstEnv", 0);
    engine::Prefs::Save();
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
    engine::Prefs::Reload();
  }

  std::string Launch(const std::string& data, const std::string& args, int frames = 30000) {
    std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
    std::string out = dataDir->File("launch.txt");
    std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe + "' --headless " + args +
                      " --frames " + std::to_string(frames) +
                      " --fixed-dt 0.0166667 --seed 3 --data-dir '" + data +
                      "' > '" + out + "' 2>&1";
    int rc = std::system(cmd.c_str());
    auto text = engine::Files::ReadAll(out);
    EXPECT_EQ(rc, 0) << (text ? *text : std::string());
    return text ? *text : std::string();
  }

  struct Saved {
    int keys = 0, sound = -1, firstEnv = -1;
    bool mineBought = false;
  };
  Saved Read(const std::string& data) {
    engine::Application::SetPersistentDataPath(data);
    engine::Prefs::Reload();
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    Saved s;
    s.keys = PlayerInfo::Instance().amountOfKeys();
    s.sound = engine::Prefs::GetInt("SoundWorld", -1);
    s.firstEnv = engine::Prefs::GetInt("FirstEnv", -1);
    s.mineBought = engine::Prefs::HasKey("lockedFroestScene");
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
    engine::Prefs::Reload();
    return s;
  }

  bool Shoot(const std::string& name, const std::string& args, int coins, int keys,
             int headStarts = 0) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string data = dataDir->File(name);
    engine::Files::CreateDirectories(data);
    Profile(data, coins, keys, headStarts);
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
    int samples = 0;
    for (int gy = 0; gy < 40; ++gy)
      for (int gx = 0; gx < 30; ++gx) {
        Rgb c = shot.At(gx / 29.0f, gy / 39.0f);
        ++colours[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
        ++samples;
      }
    int most = 0;
    for (const auto& [key, n] : colours) most = std::max(most, n);
    EXPECT_GT(colours.size(), 12u);
    EXPECT_LT(most, samples * 6 / 10);
  }

  static int Count(const std::string& log, const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }

  testing_support::GameShot shot;
  std::string skip;
};

#undef SHOOT_OR_SKIP  // batched compiles share one unit with other files
#define SHOOT_OR_SKIP(...)                     \
  if (!Shoot(__VA_ARGS__)) {                   \
    if (!skip.empty()) GTEST_SKIP() << skip;   \
    return;                                    \
  }

TEST_F(RunScreensLoopTest, SoundOffAndTheMineLastAcrossARestart) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  ASSERT_TRUE(engine::Files::CreateDirectories(data));
  Profile(data, 0, 80);  // enough for the Mine after a revive bought with keys

  // One run in the Forest, then the menu: sound off, the Mine bought and played from the map.
  std::string first = Launch(data,
                             "--autoplay 1 --autoplay-seconds 2 --no-video --autoplay-menu-taps "
                             "Settings,SoundOn,Close,MapBtn,Buy,PlayBtn");
  EXPECT_NE(first.find("autoplay: run 1 starts in Forest, scenes Forest, sound 1"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("MapPopup: the Mine bought for 50 keys"), std::string::npos) << first;
  EXPECT_NE(first.find("MapPopup: environment scene 'Mine' loaded"), std::string::npos) << first;
  EXPECT_NE(first.find("autoplay: a run started by a tap"), std::string::npos) << first;
  EXPECT_NE(first.find("autoplay: run 2 starts in Mine, scenes Mine, sound 0"), std::string::npos)
      << first;
  EXPECT_NE(first.find("autoplay: 2 of 2 runs ended"), std::string::npos) << first;
  Saved saved = Read(data);
  EXPECT_EQ(saved.sound, 0);
  EXPECT_EQ(saved.firstEnv, 1);
  EXPECT_TRUE(saved.mineBought);

  // The restart: still silent, and the run starts in the Mine, the only environment loaded
  // (the launch stops a few seconds into that run).
  std::string second = Launch(data, "--autoplay 1 --no-video", 1500);
  EXPECT_NE(second.find("autoplay: run 1 starts in Mine, scenes Mine, sound 0"), std::string::npos)
      << second;
}

TEST_F(RunScreensLoopTest, SettingsPopupPicture) {
  SHOOT_OR_SKIP("settings", "--autoplay 1 --autoplay-taps Settings --shoot-at taps:1 --frames 4000",
                500, 5);
  ExpectFullPicture();
}

TEST_F(RunScreensLoopTest, MapPicture) {
  SHOOT_OR_SKIP("map", "--autoplay 1 --autoplay-taps MapBtn --shoot-at taps:1 --frames 4000", 500,
                5);
  ExpectFullPicture();
}

// A run's start with one head start owned and coins for a score booster: both buttons in.
TEST_F(RunScreensLoopTest, RunStartBoostsPicture) {
  SHOOT_OR_SKIP("run_start_boosts",
                "--autoplay 1 --autoplay-seconds 30 --shoot-at IngameUI:2.2 --frames 6000", 3500, 5,
                1);
  ExpectFullPicture();
  EXPECT_NE(ShotLog("run_start_boosts").find("autoplay: run 1 starts in Forest"),
            std::string::npos);
}

}  // namespace
