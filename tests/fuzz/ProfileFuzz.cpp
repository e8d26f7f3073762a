// The readers of the profile's outside data: slot files, the payload, the statistics and reward
// texts, the save-string codecs, dates and both locale formats. The first byte picks the reader.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/common/PropType.h"
#include "src/profile/CelebrationReward.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/FileUtil.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/SaveSeal.h"
#include "src/profile/Statistics.h"
#include "src/profile/Strings.h"
#include "src/common/Globals.h"
#include "src/common/EnvType.h"
#include "tests/support/WorldFixture.h"

namespace {

// A world with a character table; renewed now and then so its records do not pile up.
engine::World& FuzzWorld() {
  // Both statics outlive the call, so the world is shared by successive inputs and the count runs
  // across them.
  static std::unique_ptr<engine::World> world;
  static int uses = 0;
  // The first call finds no world and short-circuits, leaving uses at 0. Each later call adds one,
  // so call 2001 makes it 2000 and renews the world, as does call 4001.
  if (!world || ++uses % 2000 == 0) {
    // The old world goes before the new one is made. Assigning the new one straight over it would
    // have both alive for a moment.
    world.reset();
    // Never the player's own save folder.
    static const testing_support::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.Path());
    // Nothing a reader logs is of interest here.
    engine::Log::SetConsoleLevel(
        static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    world = std::make_unique<engine::World>();
    // The table gets keys 0 to 14, each with its own index as its order. UseProfile walks the same
    // 15 values, so the two loops have to change together.
    for (int i = 0; i < 15; ++i) {
      Characters::Model m;
      m.order = i;
      Characters::characterData()[static_cast<Characters::CharacterType>(i)] = m;
    }
  }
  return *world;
}

// A payload that reads is loaded the way a start loads it, from a slot in the save folder, and
// then used as a session uses it: the values it holds feed the rules, a few frames pass, and it
// is saved and read back. Faults in the values (overflows, bad indices) show here, not only
// faults of the parser.
void UseProfile(const std::string& payload) {
  // The payload is wrapped with the same integrity text that the slot reader is given, then
  // written where the profile looks for its first slot.
  std::string slot = PlayerInfo::GetSavePath() + ".0";
  engine::Files::CreateDirectories(engine::Application::PersistentDataPath());
  engine::Files::WriteAtomic(slot, FileUtil::BuildSlotFile(payload, SaveSeal::IntegrityText()));
  // Any instance left by an earlier input is dropped first, so that the Instance() call below has
  // to load the slot just written.
  PlayerInfo::ResetInstance();
  PlayerInfo& p = PlayerInfo::Instance();
  // Only an out-parameter. Results are thrown away throughout this function, as the calls are made
  // for the work they do on the loaded values.
  bool today = false;
  p.GetDailyLandingDaysInRow(today);
  p.CheckIfWeShouldRemoveProgressForDailyQuestInRow();
  p.CheckIfLotteryCanFree();
  p.LotteryFreeTimeSpan();
  p.CheckIfLotteryCanWatchFreeView();
  p.CheckIfFreeUpgrade();
  for (int i = 0; i < 15; ++i) {
    auto c = static_cast<Characters::CharacterType>(i);
    p.GetCollectedSymbols(c, 0);
    p.IsCollectionComplete(c);
    p.IsSymbolUseful(c);
    p.GetCollectedSymbolsTotalPrice(c);
    p.GetIndexForLastSelectedTheme(c);
    p.IsThemeUnlockedForCharacter(c, 1);
    // The largest 32-bit int is added to whatever count the payload held. With 1 already stored, a
    // plain sum would be 2147483648, which no longer fits.
    p.CollectSymbol(c, 2147483647);
  }
  p.CanUnlockCharacter();
  p.HasThemeUnlockedForCharactersNum();
  p.CanUnlockHelm();
  // For each type the stored amount is read, pushed up by the largest int and then used once, so
  // UseUpgrade works on the raised amount and not just on the loaded one.
  for (PropType t : {PropType::helmet, PropType::headstart2000, PropType::chest,
                     PropType::scorebooster, PropType::sprint, PropType::coinmagnet}) {
    p.GetUpgradeAmount(t);
    p.IncreaseUpgradeAmount(t, 2147483647);
    p.UseUpgrade(t);
    p.GetCurrentTier(t);
    p.IncreasePowerupTier(t);
  }
  p.GetUpgradeTierSum();
  p.GetLowestTier();
  // The indices run from 0 to 24 however many entries the payload carried, so short lists are
  // asked for positions they may not have.
  for (int i = 0; i < 25; ++i) {
    p.GetCurrentTaskProgress(i);
    p.GetIndexTaskRewardPayedOut(i);
    p.GetCurrentAchievementAward(i);
  }
  p.TaskRewardAnyPayed();
  p.GetAllAchievementAward();
  p.taskCompletedSum();
  p.currentThemeIndex();
  p.CheckWallWalkingTutorial(EnvType::Forest);
  p.AddWallWalkingTutorial(EnvType::Mine);
  p.UpdateSpanDays();
  p.CheckGameOverDoubleCoinsSpanDays();
  p.LastThreeDaysGameOverDoubleCoinsCount();
  p.UpdateGameOverDoubleCoinsShowCount();
  p.DonotClickDoubleCoinView();
  p.ResetGameOverDoubleCoinViewRate();
  // The totals are raised before the run is completed and the frames pass, so those steps and the
  // save meet the extreme values too.
  p.AddCoins(2147483647);
  p.AddKeys(2147483647);
  p.AddExp(2147483647);
  p.stats()[Stat::TaskCompleted] += 2147483647;
  p.RunCompleted();
  // Three steps of 1/60 s, 0.05 s in all. World::Current() is used because FuzzWorld() would count
  // another use and could replace the world while p is still held.
  for (int frame = 0; frame < 3; ++frame) engine::World::Current().Frame(1.0 / 60.0);
  p.SaveIfDirty();
  // Dropping the instance and asking for it again reads back what SaveIfDirty wrote. The last
  // reset leaves no profile for the next input, and p must not be used from here on.
  PlayerInfo::ResetInstance();
  PlayerInfo::Instance();
  PlayerInfo::ResetInstance();
  // Without this the next input could start from this one's save.
  engine::Files::Remove(slot);
}

// Text that does not read as a profile stops here, so UseProfile can count on a payload its loader
// accepts.
void ReadPayload(const std::string& payload) {
  if (PlayerInfo::ReadsAsProfile(payload)) UseProfile(payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no byte to pick a reader with, and size - 1 below would wrap round.
  if (size == 0) return 0;
  FuzzWorld();
  // The copy keeps zero bytes, as its length is given. An input of one byte gives the reader an
  // empty string.
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Six readers share the 256 byte values: 1, 7 and 13 all pick the bare payload. The default
  // label is reached by remainder 5 alone.
  switch (data[0] % 6) {
    case 0:
      if (auto payload = FileUtil::ReadSlotFile(input, SaveSeal::IntegrityText()))
        ReadPayload(*payload);
      break;
    case 1:
      ReadPayload(input);
      break;
    // The reward is filled from the whole text and then from each piece in turn, on the same
    // object, so a later piece works on top of what earlier ones set.
    case 2: {
      Statistics::Parse(input);
      CelebrationReward r;
      r.PopulateFromString(input);
      for (const auto& piece : Globals::Split(input, ';')) r.PopulateFromString(piece);
      break;
    }
    case 3:
      // A runtime_error counts as a normal refusal of bad text. Any other exception leaves the
      // function and ends the run as a finding.
      try {
        Strings::LoadFromText(input);
      } catch (const std::runtime_error&) {
      }
      break;
    case 4:
      try {
        Strings::LoadFromCSV(input);
      } catch (const std::runtime_error&) {
      }
      break;
    default:
      DateTime::Parse(input);
      Globals::convertStringToEnumBoolDictionary<Characters::CharacterType>(input);
      Globals::convertStringToEnumIntDictionary<EnvType>(input);
      Globals::convertStringToEnumIntArrayDictionary<Characters::CharacterType>(input);
      Globals::convertAllStringToInt(Globals::Split(input, ','));
      break;
  }
  return 0;
}

// Each seed is a well-formed or nearly well-formed text for one reader, so that mutation starts
// from input that gets past the first checks.
std::vector<std::string> FuzzSeeds() {
  FuzzWorld();
  PlayerInfo& p = PlayerInfo::Instance();
  p.amountOfCoins(1234);
  p.CollectSymbol(Characters::CharacterType::spike, 3);
  p.UnlockTheme(Characters::CharacterType::Jack, 2);
  p.UnlockHelmet(Helmets::HelmType::star);
  p.InitCurrentTaskSet(3, 3, true, 0);
  p.stats()[Stat::TaskCompleted] = 3;
  CelebrationReward r;
  r.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
  r.rewardType = CelebrationRewardType::character;
  r.Uid = 638000000000000001;
  p.AddPendingReward(r);
  p.AddWallWalkingTutorial(EnvType::Forest);
  // Built after all the changes above, so the payload carries the coins, symbols, unlocks, tasks
  // and pending reward.
  const std::string payload = p.BuildPayload();
  const std::string reward = r.ToString();

  std::string csv, txt;
  // Just the first 3000 bytes are taken. If the file can't be read, csv stays empty and the seed
  // still has the quoted and multi-line rows added below.
  if (auto text =
          engine::Files::ReadAll(std::string(GAME_SOURCE_DIR) + "/assets/CSV/english_locale.csv"))
    csv = text->substr(0, 3000);
  // Keys 1 to 39 each give a line of the form "[name] text". Key 0 is left out here.
  for (int i = 1; i < 40; ++i) txt += "[" + std::string(kLanguageKeyNames[i]) + "] text\n";
  txt += "[MAP_SELETED] a \\[b] c\n[NULL] x";

  // The tag is put in front as a raw byte, not as a digit: 1 becomes the byte 1, which the entry
  // point maps to reader 1. The digit '1' is byte 49, which also gives 1, but '0' is 48 and only
  // fits by chance.
  auto tagged = [](char tag, const std::string& s) { return std::string(1, tag) + s; };
  return {
      tagged(0, FileUtil::BuildSlotFile(payload, SaveSeal::IntegrityText())),
      tagged(1, payload),
      tagged(2, "TaskCompleted=3;KeysCollected=12;Bogus=1;13=4"),
      tagged(2, reward + ";" + reward),
      tagged(3, txt),
      tagged(4, csv + "\nMAP_SELETED,\"a, \"\"b\"\"\nc\"\nMap_go,\n  next\n"),
      tagged(5, "normal,True,star,False,Jack-1,3;Pia-2,Forest,5,03/04/2026 10:00:00"),
  };
}
