// Pictures of the shop side of the real game on an offscreen window: the upgrades screen, the
// shop, the chest preview, the helmet screen reached through the footer, the not-enough popup, a
// chest opening mid-way and its result cards, the rating popup with its feedback panel, and the
// double-coins question after a run. The bot walks there from the menu with a profile past the
// first run. Each must be a full picture; the pictures are kept in the build folder
// ("screenshots/") for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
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

class ShopScreenshotTest : public testing_support::WorldFixture {
 protected:
  // A profile past its first run with this many coins, written where the game will read it.
  void Profile(const std::string& data, int coins) {
    engine::Application::SetPersistentDataPath(data);
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    PlayerInfo& p = PlayerInfo::Instance();
    p.tutorialStep(5);
    p.tutorialCompleted(true);
    p.highestScore(1200);
    p.amountOfCoins(coins);
    p.amountOfKeys(20);
    p.IncreasePowerupTier(PropType::coinmagnet);
    p.IncreasePowerupTier(PropType::shield);
    p.IncreasePowerupTier(PropType::shield);
    p.Save();
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
  }
  bool Shoot(const std::string& name, int coins, const std::string& taps, float after) {
    return Run(
        name, coins,
        "--autoplay 1 --autoplay-taps " + taps + " --shoot-at taps:" + std::to_string(after));
  }
  // One short bot run (it stops dodging after two seconds); the picture when this popup is
  // in front.
  bool ShootAfterRun(const std::string& name, const std::string& popup) {
    return Run(name, 500, "--autoplay 1 --autoplay-seconds 2 --shoot-at " + popup + ":1", 9000);
  }
  bool Run(const std::string& name, int coins, const std::string& how, int frames = 4000) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string data = dataDir->File(name);
    engine::Files::CreateDirectories(data);
    Profile(data, coins);
    std::string args = how + " --frames " + std::to_string(frames) +
                       " --fixed-dt 0.0166667 --seed 7 --data-dir '" + data + "'";
    bool ok = shot.Take(args, keep + "/" + name + ".png", dataDir->File(name + ".txt"));
    skip = shot.skip;
    return ok;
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

  testing_support::GameShot shot;
  std::string skip;
};

// The menu's chest button opens the shop at the free chest when it is ready (a new profile's
// is); through the footer and back the shop opens at the top, where every chest cell shows.
const std::string kChests = "ChestBtn,FootHelm,FootStore";

#undef SHOOT_OR_SKIP  // batched compiles share one unit with other files
#define SHOOT_OR_SKIP(name, coins, taps, after) \
  if (!Shoot(name, coins, taps, after)) {       \
    if (!skip.empty()) GTEST_SKIP() << skip;    \
    return;                                     \
  }

TEST_F(ShopScreenshotTest, UpgradesScreen) {
  SHOOT_OR_SKIP("upgrades", 9000, "UpgradeBtn", 1.5f);
  ExpectFullPicture();
}

TEST_F(ShopScreenshotTest, Shop) {
  SHOOT_OR_SKIP("shop", 9000, "ChestBtn", 1.5f);
  ExpectFullPicture();
}

TEST_F(ShopScreenshotTest, ChestPreviewGlitters) {
  SHOOT_OR_SKIP("chest_preview", 9000, kChests + ",Gold", 1.5f);
  ExpectFullPicture();
}

// Reached through the footer from the shop: the helmet screen under the currency bar.
TEST_F(ShopScreenshotTest, HelmetScreenThroughTheFooter) {
  SHOOT_OR_SKIP("helmet", 9000, "ChestBtn,FootHelm", 1.5f);
  ExpectFullPicture();
}

TEST_F(ShopScreenshotTest, NotEnoughPopup) {
  SHOOT_OR_SKIP("not_enough", 300, kChests + ",Normal,Cell", 1.0f);
  ExpectFullPicture();
}

TEST_F(ShopScreenshotTest, ChestOpeningMidway) {
  SHOOT_OR_SKIP("chest_opening", 9000, kChests + ",Normal,Cell,Box", 1.2f);
  ExpectFullPicture();
}

TEST_F(ShopScreenshotTest, ChestResultCards) {
  // Taps that come while a card counts up are lost: enough of them to see every opening out.
  std::string taps = kChests + ",Normal,Cell";
  for (int i = 0; i < 40; ++i) taps += ",Box";
  SHOOT_OR_SKIP("chest_result", 9000, taps, 1.0f);
  ExpectFullPicture();
}

TEST_F(ShopScreenshotTest, RatingPopup) {
  SHOOT_OR_SKIP("rating", 9000, "Settings,Rate", 1.0f);
  ExpectFullPicture();
}

TEST_F(ShopScreenshotTest, RatingFeedback) {
  SHOOT_OR_SKIP("rating_feedback", 9000, "Settings,Rate,No,Reason3", 1.0f);
  ExpectFullPicture();
}

TEST_F(ShopScreenshotTest, DoubleCoinsQuestionAfterNoThanks) {
  if (!ShootAfterRun("double_confirm", "GameOverDoubleConfirmPopup")) {
    if (!skip.empty()) GTEST_SKIP() << skip;
    return;
  }
  ExpectFullPicture();
}

}  // namespace
