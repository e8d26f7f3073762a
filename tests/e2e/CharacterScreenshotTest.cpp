// Pictures of the character and helmet screens reached from the menu: the character screen on
// three characters (the free one in use, a coins one and a keys one above the player's level),
// the helmet screen with its models, the unlock popup after buying a character with keys, and
// a run with a bought character.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "src/profile/Helmets.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class CharacterScreenshotTest : public testing_support::WorldFixture {
 protected:
  // A profile past the tutorial with coins and keys; with `ownFrank` that character is
  // collected and in use.
  void Profile(const std::string& data, bool ownFrank) {
    engine::Application::SetPersistentDataPath(data);
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    Helmets::Load();
    PlayerInfo& p = PlayerInfo::Instance();
    p.tutorialStep(5);
    p.tutorialCompleted(true);
    p.highestScore(1200);
    p.amountOfCoins(12000);
    p.amountOfKeys(100);
    if (ownFrank) {
      p.CollectSymbol(Characters::CharacterType::frank,
                      Characters::characterData()[Characters::CharacterType::frank].Price);
      p.currentCharacter(Characters::CharacterType::frank);
    }
    p.Save();
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
  }
  bool Run(const std::string& name, const std::string& how, bool ownFrank = false,
           int frames = 4000) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string data = dataDir->File(name);
    engine::Files::CreateDirectories(data);
    Profile(data, ownFrank);
    std::string args = how + " --frames " + std::to_string(frames) +
                       " --fixed-dt 0.0166667 --seed 7 --data-dir '" + data + "'";
    bool ok = shot.Take(args, keep + "/" + name + ".png", dataDir->File(name + ".txt"));
    skip = shot.skip;
    log = engine::Files::ReadAll(dataDir->File(name + ".txt")).value_or("");
    return ok;
  }
  bool Shoot(const std::string& name, const std::string& taps, float after = 1.5f) {
    return Run(name, "--autoplay 1 --autoplay-taps " + taps + " --shoot-at taps:" +
                         std::to_string(after));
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
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  }

  testing_support::GameShot shot;
  std::string skip, log;
};

#undef SHOOT_OR_SKIP  // batched compiles share one unit with other files
#define SHOOT_OR_SKIP(call)                  \
  if (!(call)) {                             \
    if (!skip.empty()) GTEST_SKIP() << skip; \
    return;                                  \
  }

TEST_F(CharacterScreenshotTest, CharacterScreenOnTheFreeCharacterInUse) {
  SHOOT_OR_SKIP(Shoot("character_slick", "CharBtn"));
  ExpectFullPicture();
}

TEST_F(CharacterScreenshotTest, CharacterScreenOnACoinsCharacter) {
  SHOOT_OR_SKIP(Shoot("character_frank", "CharBtn,ArrowRight,ArrowRight"));
  ExpectFullPicture();
}

TEST_F(CharacterScreenshotTest, CharacterScreenOnAKeysCharacterAboveTheLevel) {
  SHOOT_OR_SKIP(Shoot("character_jack",
                      "CharBtn,ArrowRight,ArrowRight,ArrowRight,ArrowRight,ArrowRight,"
                      "ArrowRight,ArrowRight,ArrowRight"));
  ExpectFullPicture();
}

TEST_F(CharacterScreenshotTest, HelmetScreen) {
  SHOOT_OR_SKIP(Shoot("helmet_screen", "HelmBtn,"));
  ExpectFullPicture();
}

TEST_F(CharacterScreenshotTest, UnlockPopupAfterBuyingACharacter) {
  // The keys character at level 1, bought with the profile's keys.
  SHOOT_OR_SKIP(Shoot("unlock_popup",
                      "CharBtn,ArrowRight,ArrowRight,ArrowRight,ArrowRight,ArrowRight,SelectBtn",
                      1.0f));
  ExpectFullPicture();
}

TEST_F(CharacterScreenshotTest, RunWithABoughtCharacter) {
  SHOOT_OR_SKIP(Run("run_frank", "--autoplay 1 --autoplay-seconds 3 --shoot-at IngameUI:2.5",
                    true, 9000));
  ExpectFullPicture();
}

}  // namespace
