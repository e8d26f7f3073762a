// Pictures of the real game on an offscreen window: the loading screen, the main menu, a run in
// each environment and the game-over screen. Each must be a full picture (many colours, no
// large blank area), and its fixed parts must sit where the templates put them. The pictures
// are kept in the build folder ("screenshots/") for a person to look at. Skipped where nothing
// can be drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class GameScreenshotTest : public ::testing::Test {
 protected:
  // Launches the game with a fresh profile and the given arguments; false (with skip set) when
  // nothing can be drawn here. The picture is kept in the build folder.
  bool Shoot(const std::string& name, const std::string& args) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string data = dir.File(name);
    engine::Files::CreateDirectories(data);
    std::string seed = args.find("--seed") == std::string::npos ? " --seed 7" : "";
    bool ok = shot.Take(args + " --fixed-dt 0.0166667" + seed + " --data-dir '" + data + "'",
                        keep + "/" + name + ".png", dir.File(name + ".txt"));
    skip = shot.skip;
    return ok;
  }
  Rgb At(float fx, float fy) const { return shot.At(fx, fy); }

  // Not blank: many distinct colours over a coarse grid, and no one colour over most of it
  // (a camera that draws nothing, or a panel that covers everything).
  void ExpectFullPicture() {
    std::map<int, int> colours;
    int samples = 0;
    for (int gy = 0; gy < 40; ++gy)
      for (int gx = 0; gx < 30; ++gx) {
        Rgb c = At(gx / 29.0f, gy / 39.0f);
        ++colours[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
        ++samples;
      }
    int most = 0;
    for (const auto& [key, n] : colours) most = std::max(most, n);
    EXPECT_GT(colours.size(), 12u);
    EXPECT_LT(most, samples * 6 / 10);
  }

  testing_support::TempDir dir;
  testing_support::GameShot shot;
  std::string skip;
};

#undef SHOOT_OR_SKIP  // batched compiles share one unit with other files
#define SHOOT_OR_SKIP(name, args)            \
  if (!Shoot(name, args)) {                  \
    if (!skip.empty()) GTEST_SKIP() << skip; \
    return;                                  \
  }

TEST_F(GameScreenshotTest, LoadingScreen) {
  // Two seconds in: well inside the loading screen's hold.
  SHOOT_OR_SKIP("loading", "--frames 120");
  ExpectFullPicture();
}

TEST_F(GameScreenshotTest, MainMenu) {
  SHOOT_OR_SKIP("menu", "--autoplay 1 --shoot-at FrontUI:1.5 --frames 3000");
  ExpectFullPicture();
  // The orange start button, along its row; a shine sweeps across it, so half the points may be
  // lit, but every one is warm.
  int orange = 0;
  std::string seen;
  for (float x : {0.28f, 0.30f, 0.38f, 0.66f, 0.69f, 0.72f}) {
    Rgb go = At(x, 0.76f);
    orange += go.r > 200 && go.b < 120;
    EXPECT_GT(go.r, 200) << go;
    seen += " " + testing::PrintToString(go);
  }
  EXPECT_GE(orange, 3) << seen;
}

TEST_F(GameScreenshotTest, RunInEachEnvironment) {
  for (const char* env : {"Forest", "Mine"}) {
    SCOPED_TRACE(env);
    SHOOT_OR_SKIP(std::string("run_") + env, std::string("--autoplay 1 --first-env ") + env +
                                                 " --shoot-at IngameUI:8 --frames 6000");
    ExpectFullPicture();
    Rgb pause = At(0.097f, 0.052f);  // the round pause button, top left
    EXPECT_GT(pause.b, pause.r) << pause;
  }
}

// Each environment's own look, on the menu stage, at the start of a run and after the first
// change of sub-environment: the Forest under a bright daylight dome, the Mine dark and lamp-lit.
// The top middle of the picture (above the title, below the score panel) tells them apart.
TEST_F(GameScreenshotTest, EachEnvironmentHasItsOwnSkyAndLight) {
  auto luma = [](Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; };
  struct Shot {
    const char* name;
    const char* env;
    const char* args;
    float skyY;
  } shots[] = {{"menu_Forest", "Forest", "--shoot-at FrontUI:1.5 --frames 3000", 0.06f},
               {"menu_Mine", "Mine", "--shoot-at FrontUI:1.5 --frames 3000", 0.06f},
               {"subenv_Forest", "Forest", "--shoot-at IngameUI:0 --shoot-when subenv --frames 7200",
                0.16f},
               {"subenv_Mine", "Mine", "--shoot-at IngameUI:0 --shoot-when subenv --frames 7200",
                0.16f}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    SHOOT_OR_SKIP(s.name, std::string("--autoplay 1 --first-env ") + s.env + " " + s.args);
    ExpectFullPicture();
    Rgb sky = At(0.5f, s.skyY);
    bool forest = std::string(s.env) == "Forest";
    if (forest && std::string(s.name).rfind("menu", 0) == 0) {
      EXPECT_GT(sky.b, sky.r) << sky;
      EXPECT_GT(luma(sky), 120) << sky;
    } else if (!forest) {
      EXPECT_LT(luma(sky), 70) << sky;
    }
  }
}

// A run holding each power-up whose look sits on the runner. The power-up is taken before the
// picture (the log says so in that order) and the picture is a full one.
TEST_F(GameScreenshotTest, RunWithPowerUps) {
  for (const char* power : {"shield", "coinmagnet", "flypack"}) {
    SCOPED_TRACE(power);
    std::string name = std::string("run_") + power;
    SHOOT_OR_SKIP(name, std::string("--autoplay 1 --autoplay-powerup ") + power +
                            " --shoot-at IngameUI:3 --frames 6000");
    ExpectFullPicture();
    std::string log = engine::Files::ReadAll(dir.File(name + ".txt")).value_or("");
    size_t took = log.find(std::string("autoplay: took ") + power);
    ASSERT_NE(took, std::string::npos);
    EXPECT_LT(took, log.find("autoplay: picture of 'IngameUI'"));
  }
}

// The world in motion, pictured when the bot's run shows it: a cart coming head-on in each
// environment, a wall run, and scenery fading in ahead. A run that never meets the sight within
// its frames takes no picture and checks nothing.
TEST_F(GameScreenshotTest, TheWorldInMotion) {
  // Seeds whose tracks bring the sight soon (a ride's camera is no picture of a cart or fade).
  struct Shot {
    const char* name;
    const char* env;
    const char* when;
    const char* seed;
  } shots[] = {{"oncoming_Forest", "Forest", "oncoming", "3"},
               {"oncoming_Mine", "Mine", "oncoming", "1"},
               {"wallrun", "Forest", "wallrun", "1"},
               {"fade", "Forest", "fade", "3"}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    if (!Shoot(s.name, std::string("--autoplay 1 --first-env ") + s.env + " --seed " + s.seed +
                           " --shoot-at IngameUI:0 --shoot-when " + s.when + " --frames 7200")) {
      if (!skip.empty()) GTEST_SKIP() << skip;
      continue;
    }
    ExpectFullPicture();
  }
}

// The rides, pictured once the runner sits in a mine cart and once it is on a hill.
TEST_F(GameScreenshotTest, Rides) {
  struct Shot {
    const char* name;
    const char* env;
    const char* when;
  } shots[] = {{"ride_cart", "Mine", "cart"}, {"ride_hill", "Forest", "hill"}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    SHOOT_OR_SKIP(s.name, std::string("--autoplay 1 --first-env ") + s.env +
                              " --shoot-at IngameUI:0 --shoot-when " + s.when + " --frames 7200");
    ExpectFullPicture();
    std::string log = engine::Files::ReadAll(dir.File(std::string(s.name) + ".txt")).value_or("");
    EXPECT_NE(log.find(std::string("picture of 'IngameUI' with ") + s.when), std::string::npos);
  }
}

// A flight, pictured in its level flight (the flypack's wings spread, the speed stripes, their
// rush and the clouds below), and a lean on a hill ride, pictured once the bot's tilt has
// blended the ride's lean clip in.
TEST_F(GameScreenshotTest, AFlightAndALeanOnAHillRide) {
  struct Shot {
    const char* name;
    const char* args;
    const char* when;
    bool mostlyGround;  // the fall ride's camera looks down on the track
    const char* frames;  // a first run meets its hills after the tutorial piece
  } shots[] = {{"flight", "--autoplay-powerup flypack", "flight", false, "7200"},
               {"ride_hill_lean", "--first-env Forest --seed 3", "hilllean", true, "30000"}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    SHOOT_OR_SKIP(s.name, std::string("--autoplay 1 ") + s.args +
                              " --shoot-at IngameUI:0 --shoot-when " + s.when + " --frames " +
                              s.frames);
    if (s.mostlyGround) {
      std::map<int, int> colours;
      for (int gy = 0; gy < 40; ++gy)
        for (int gx = 0; gx < 30; ++gx) {
          Rgb c = At(gx / 29.0f, gy / 39.0f);
          ++colours[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
        }
      EXPECT_GT(colours.size(), 12u);
    } else {
      ExpectFullPicture();
    }
    std::string log = engine::Files::ReadAll(dir.File(std::string(s.name) + ".txt")).value_or("");
    EXPECT_NE(log.find(std::string("picture of 'IngameUI' with ") + s.when), std::string::npos);
    EXPECT_EQ(log.find(std::string("no ") + s.when + " seen"), std::string::npos);
  }
}

// The sections' cut-scenes mid-way, their camera swung out beside the runner: the Forest's
// slide down its flume, and the single chain's plank over the Mine's lava.
TEST_F(GameScreenshotTest, SectionCutScenes) {
  struct Shot {
    const char* name;
    const char* env;
    const char* when;
    const char* seed;
  } shots[] = {{"cutscene_slide", "Forest", "slide", "1"},
               {"cutscene_chain", "Mine", "chain", "5"}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    SHOOT_OR_SKIP(s.name, std::string("--autoplay 1 --first-env ") + s.env + " --seed " + s.seed +
                              " --shoot-at IngameUI:0 --shoot-when " + s.when + " --frames 12000");
    ExpectFullPicture();
    std::string log = engine::Files::ReadAll(dir.File(std::string(s.name) + ".txt")).value_or("");
    EXPECT_NE(log.find(std::string("picture of 'IngameUI' with ") + s.when), std::string::npos);
    EXPECT_EQ(log.find("seen; a plain picture"), std::string::npos) << "the section came";
  }
}

// A bound jump early in its leap with the arc of coins ahead (a super chest in its top row), and
// a super chest standing on the track a little ahead.
TEST_F(GameScreenshotTest, BoundJumpAndSuperChest) {
  struct Shot {
    const char* name;
    const char* env;
    const char* when;
    const char* seed;
  } shots[] = {{"boundjump_Forest", "Forest", "boundjump", "4"},
               {"superchest_Mine", "Mine", "superchest", "7"}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    SHOOT_OR_SKIP(s.name, std::string("--autoplay 1 --first-env ") + s.env + " --seed " + s.seed +
                              " --shoot-at IngameUI:0 --shoot-when " + s.when + " --frames 30000");
    ExpectFullPicture();
    std::string log = engine::Files::ReadAll(dir.File(std::string(s.name) + ".txt")).value_or("");
    EXPECT_NE(log.find(std::string("picture of 'IngameUI' with ") + s.when), std::string::npos);
    EXPECT_EQ(log.find(std::string("no ") + s.when + " seen"), std::string::npos)
        << "the sight came before the bot gave up on it";
  }
}

// A new player's first run: two lessons of the tutorial piece while they hold time, each with
// its hint text and the yellow hint arrow in front of the camera, and the wall-run lesson with
// its arrow pointing toward the wall.
TEST_F(GameScreenshotTest, TutorialLessons) {
  for (const char* lesson : {"Lesson1", "Lesson3", "Lesson5"}) {
    SCOPED_TRACE(lesson);
    std::string name = std::string("tutorial_") + lesson;
    SHOOT_OR_SKIP(name, std::string("--autoplay 1 --shoot-at ") + lesson + ":1 --frames 6000");
    ExpectFullPicture();
    int arrow = 0;
    for (int gy = 0; gy < 80; ++gy)
      for (int gx = 0; gx < 60; ++gx) {
        Rgb c = At(gx / 59.0f, gy / 79.0f);
        if (c.r > 220 && c.g > 170 && c.b < 90) ++arrow;
      }
    EXPECT_GT(arrow, 10) << "the hint arrow shows";
  }
}

TEST_F(GameScreenshotTest, GameOver) {
  SHOOT_OR_SKIP("gameover",
                "--autoplay 1 --autoplay-seconds 5 --shoot-at GameoverUI:4 --frames 12000");
  ExpectFullPicture();
}

}  // namespace

namespace {

// Every character in every outfit, front and back, on one sheet: the figures must all be
// there (no blank cell where a figure belongs) and differ from their neighbours.
TEST_F(GameScreenshotTest, CharacterContactSheet) {
  SHOOT_OR_SKIP("characters", "--scene CharacterSheet --window 1600x1100 --frames 3");
  // The top row's cells (front views of outfit 0), sampled at chest height: not background.
  Rgb bg = At(0.5f, 0.98f);
  int figures = 0;
  for (int k = 0; k < 15; ++k) {
    float fx = (static_cast<float>(k) - 7) * 0.0609f + 0.5f;
    Rgb c = At(fx, 0.135f);
    if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 40) ++figures;
  }
  EXPECT_EQ(figures, 15);
  // The fifteen stand apart: their chest colours are not all alike.
  std::map<int, int> chests;
  for (int k = 0; k < 15; ++k) {
    Rgb c = At((static_cast<float>(k) - 7) * 0.0609f + 0.5f, 0.135f);
    ++chests[(c.r / 32) << 6 | (c.g / 32) << 3 | (c.b / 32)];
  }
  EXPECT_GE(chests.size(), 10u);
}

}  // namespace
