/*
 * Keeps the counters, score and power-up timers of a run and turns their changes into mission
 * progress, change events and analytics. Callers raise a counter by passing its new value to a
 * setter, which stores it and reports to the missions; passing zero stores without a report, which
 * Reset uses to start a run quietly. CalculateScore converts newly covered distance into score,
 * and UpdatePowerupTimes counts the active power-ups down. The last part holds flags and numbers
 * that outlive a run, kept in the engine's stored preferences.
 */
#include "src/run/GameStats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/CollectionManage.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksManager.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/run/MissionsLink.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/common/EnvType.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPieceConnectionMode.h"

using T = TaskTarget;

// The object belongs to the current world's services, not to a static variable, so a different
// world may give a different instance.
GameStats& GameStats::Instance() {
  return engine::World::Current().Service<GameStats>();
}

// Assigning a flag also tells the profile that the score multiplier changed, even if the value
// stays the same. Without a profile the value is just stored.
GameStats::BoosterFlag& GameStats::BoosterFlag::operator=(bool v) {
  value_ = v;
  if (PlayerInfo* p = PlayerInfo::TryInstance()) p->TriggerOnScoreMultiplierChanged();
  return *this;
}

void GameStats::Report(TaskTarget target, int magnitude) {
  missions_link::Report(target, magnitude);
}

void GameStats::Clear(TaskTarget target) {
  missions_link::Clear(target);
}

// ---------------------------------------------------------------- counters

#define SIMPLE_COUNTER(name, ...)                      \
  void GameStats::name(int v) {                        \
    name##_ = v;                                       \
    if (v != 0)                                        \
      for (TaskTarget t : {__VA_ARGS__}) Report(t, 1); \
  }

// Each generated setter reports 1 for each listed target when the new value is not zero, however
// large the step. Counters must therefore be raised one at a time: going from 3 to 5 in one call
// reports 1, not 2. The two barrier counters feed two targets each.
SIMPLE_COUNTER(rollsLeftTrack, T::RollLeft)
SIMPLE_COUNTER(rollsCenterTrack, T::RollCenter)
SIMPLE_COUNTER(rollsRightTrack, T::RollRight)
SIMPLE_COUNTER(rollUnderBarrier, T::RollUnderBarriers, T::DodgeBarriers)
SIMPLE_COUNTER(jumpBarrier, T::JumpBarriers, T::DodgeBarriers)
SIMPLE_COUNTER(jumpsOverTrains, T::JumpTrain)
SIMPLE_COUNTER(jumpsOverBuses, T::JumpBus)
SIMPLE_COUNTER(jumpsOverCars, T::JumpCar)
SIMPLE_COUNTER(trainHit, T::CrashTrains)
SIMPLE_COUNTER(movingTrainHit, T::CrashTrains)
SIMPLE_COUNTER(busHit, T::CrashBuses)
SIMPLE_COUNTER(movingBusHit, T::CrashBuses)
SIMPLE_COUNTER(carHit, T::CrashCars)
SIMPLE_COUNTER(movingCarHit, T::CrashCars)
SIMPLE_COUNTER(flowerBedHit, T::CrashFlowerBeds)
SIMPLE_COUNTER(barrierHit, T::CrashBarriers)
SIMPLE_COUNTER(coinsCoinMagnet, T::CoinsWithMagnet)
SIMPLE_COUNTER(coinsCollectedOnLeftTrack, T::CollectCoinsLeftLane)
SIMPLE_COUNTER(coinsCollectedOnCenterTrack, T::CollectCoinsCenterLane)
SIMPLE_COUNTER(coinsCollectedOnRightTrack, T::CollectCoinsRightLane)
SIMPLE_COUNTER(coinsInAir, T::EarnCoinWithoutTouchingGround)
SIMPLE_COUNTER(coinsWithSpringJump, T::CollectCoinsWithPowerJumper)
SIMPLE_COUNTER(powerJumperPickups, T::PickUpPowerJumpers)
SIMPLE_COUNTER(saveMeSymbolPickup, T::PickupKeys)
#undef SIMPLE_COUNTER

void GameStats::coinsWithFlypack(int v) {
  // This counter has no field of its own name; its value is kept in allCoinsInFlypack.
  allCoinsInFlypack = v;
  if (v != 0) Report(T::CoinsWithJetpack, 1);
}

// A coin counts for the earning mission and wipes the progress of the one that asks for score
// without coins. Listeners are told for zero as well, so Reset refreshes them.
void GameStats::coins(int v) {
  coins_ = v;
  if (v != 0) {
    Report(T::EarnCoin, 1);
    Clear(T::NoCoinsWithoutScore);
  }
  OnCoinsChanged();
}

// Works like coins: a jump clears the score-without-jumps mission. The rolls setter below does the
// same for its own mission.
void GameStats::jumps(int v) {
  jumps_ = v;
  if (v != 0) {
    Report(T::Jump, 1);
    Clear(T::NoJumpsWithoutScore);
  }
  OnJumpsChanged();
}

void GameStats::rolls(int v) {
  rolls_ = v;
  if (v != 0) {
    Report(T::Roll, 1);
    Clear(T::NoRollsWithoutScore);
  }
  OnRollsChanged();
}

void GameStats::chestPickups(int v) {
  // Setting the same value again does nothing, so a chest is not reported twice for one count.
  if (v == chestPickups_) return;
  chestPickups_ = v;
  OnChestsChanged();
  if (v != 0) Report(T::Chestes, 1);
}

// Raises its event only on a real change and reports nothing to the missions.
void GameStats::coinsWithHelmet(int v) {
  if (v == coinsWithHelmet_) return;
  coinsWithHelmet_ = v;
  OnCoinsWithHelmetChanged();
}

// A pickup ends the progress of both missions that forbid power-ups and adds one to the profile's
// lifetime figure. Zero returns before all of that.
void GameStats::pickedUpPowerups(int v) {
  pickedUpPowerups_ = v;
  if (v == 0) return;
  Report(T::Powerups, 1);
  Clear(T::NoPowerUpsWithoutScore);
  Clear(T::MetersNOpickupPowerUp);
  if (PlayerInfo* p = PlayerInfo::TryInstance()) p->stats()[Stat::PickupPowerup] += 1;
}

// Shared body of the power-up pickup setters. Zero does more than store: it writes a false entry
// for the type into oneOfEach_, which makes the type eligible for the one-of-each mission again.
void GameStats::PickupCounter(int& field, int v, TaskTarget target, PropType type) {
  field = v;
  if (v != 0) {
    Report(target, 1);
    ReportOneOfEachPowerupIfApplicable(type);
  } else {
    oneOfEach_[type] = false;
  }
}

void GameStats::shieldPickups(int v) {
  PickupCounter(shieldPickups_, v, T::Shield, PropType::shield);
}
void GameStats::flypackPickups(int v) {
  PickupCounter(flypackPickups_, v, T::Jetpack, PropType::flypack);
}
void GameStats::superShoesPickups(int v) {
  PickupCounter(superShoesPickups_, v, T::SuperSneakers, PropType::supershoes);
}
void GameStats::coinMagnetsPickups(int v) {
  PickupCounter(coinMagnetsPickups_, v, T::Magnets, PropType::coinmagnet);
}
void GameStats::doubleMultiplierPickups(int v) {
  PickupCounter(doubleMultiplierPickups_, v, T::DoubleMultiplier, PropType::doubleMultiplier);
}
// Sprint pickups share the Jetpack mission target with the flypack, but keep their own type for
// one-of-each.
void GameStats::sprintPickups(int v) {
  PickupCounter(sprintPickups_, v, T::Jetpack, PropType::sprint);
}

void GameStats::gameOverPlayLotteryCount(int v) {
  gameOverPlayLotteryCount_ = v;
  // The event starts with the second play; a count of 0 or 1 is stored silently.
  if (v >= 2) OnGameOverPlayLotteryCountIncreased();
}

// Counts a power-up type once until its counter is set back to zero: two shields in a run give one
// report. While the mission is inactive the entry stays false, so a later pickup can still count.
void GameStats::ReportOneOfEachPowerupIfApplicable(PropType type) {
  if (!missions_link::IsTaskTargetActive(T::OneOfEachPowerup)) return;
  auto it = oneOfEach_.find(type);
  // A type without an entry is ignored, which is why its counter must have been set to zero
  // beforehand.
  if (it == oneOfEach_.end() || it->second) return;
  it->second = true;
  Report(T::OneOfEachPowerup, 1);
}

// ---------------------------------------------------------------- reset and score

void GameStats::Reset() {
  // Values that need more than storing go through their setters with 0, to fire events or renew
  // one-of-each entries; the others are written straight to the field. A new counter has to be
  // added here, or it carries over into the next run.
  duration = 0;
  score_ = 0;
  meterScore = 0;
  metersLastUsedForScore = 0;
  coins(0);
  CoinNum = 0;
  // Opens the way for addCoinNoDounle to pay out this run's coins once.
  addGameStateCoin = true;
  coinsCoinMagnet_ = 0;
  if (coinsWithHelmet_ != 0) coinsWithHelmet(0);
  allCoinsInFlypack = 0;
  scoreBooster5Activated = false;
  scoreBooster10Activated = false;
  grindedTrains = 0;
  metersRunLeftTrack = metersRunCenterTrack = metersRunRightTrack = metersFly = metersRunGround =
      metersRunTrain = metersRunStation = 0;
  meters = 0;
  jumps(0);
  rolls(0);
  rollsLeftTrack_ = rollsCenterTrack_ = rollsRightTrack_ = 0;
  trackChanges = 0;
  rollUnderBarrier_ = jumpBarrier_ = 0;
  _jumpHighBarrier = 0;
  fallIntoWater = 0;
  jumpsOverTrains_ = jumpsOverBuses_ = jumpsOverCars_ = 0;
  trainHit_ = movingTrainHit_ = busHit_ = movingBusHit_ = carHit_ = movingCarHit_ = flowerBedHit_ =
      0;
  // Must go through the setter: writing the field directly would leave the shield marked as
  // already counted for one-of-each.
  shieldPickups(0);
  guardHitScreen = guardFallWater = 0;
  barrierHit_ = 0;
  flypackPickups(0);
  superShoesPickups(0);
  coinMagnetsPickups(0);
  // Written directly, so listeners to the chest count hear nothing of the reset.
  chestPickups_ = 0;
  pickedUpPowerups_ = 0;
  doubleMultiplierPickups(0);
  // Zeroed like the other pickup counters, so sprint counts towards one-of-each too.
  sprintPickups(0);
  gameOverPlayLotteryCount_ = 0;
  LastCollectZ = 0;
  LastCurGetCollectNum = 0;
  // The free revives granted by the character skill are the starting count of the run.
  reviveCount = CharSkillConfig::GetFreeRevive();
  if (Character* c = Character::Instance()) c->z = 0;
  if (Game* g = Game::Instance()) {
    g->UseSkillInSprint = false;
    g->UseSkillInSuperSprint = false;
  }
  RunHooks& hooks = RunHooks::Instance();
  // The hooks are optional callbacks, tested before each call because another part of the game may
  // not have set them.
  if (hooks.clearIngameSkillFlags) hooks.clearIngameSkillFlags();
  // These calls return references to shared values, so the assignment changes the value itself.
  Running::MoveOutCtl() = false;
  Running::NoRightAndLeftCtl() = false;
  TrackPieceConnectionMode::TLastZ() = 0;
  if (hooks.skyShow) hooks.skyShow();
  // Ends the magnet's display and restores the runner's shadow, in case the last run stopped with
  // a magnet active.
  if (Game* g = Game::Instance()) g->OnCoinMagnetEnd();
}

// Clears the score and its distance marker but not meters, so the next CalculateScore measures
// from zero.
void GameStats::ResetScore() {
  score_ = 0;
  meterScore = 0;
  metersLastUsedForScore = 0;
}

// Scores the distance covered since the last call and passes it to the missions that depend on
// score or distance.
void GameStats::CalculateScore() {
  // Written as a negated comparison, so a distance that is not a number returns here as well as
  // one that has not grown.
  if (!(meters > metersLastUsedForScore)) return;
  meterScore = meters - metersLastUsedForScore;
  metersLastUsedForScore = meters;
  PlayerInfo& profile = PlayerInfo::Instance();
  // From 117.5 to 120 metres the step is 2.5, which counts as 2; with a multiplier of 3 the gain
  // is 6. The marker has already moved to 120, so the half metre is not carried over.
  int whole = static_cast<int>(std::floor(meterScore));
  int gain = whole * profile.scoreMultiplier();
  score(score_ + gain);
  Report(T::Score, gain);
  // Score missions receive the multiplied gain, while the distance missions further down receive
  // whole metres, which the multiplier does not touch.
  Report(T::NoCoinsWithoutScore, gain);
  Report(T::NoRollsWithoutScore, gain);
  Report(T::NoJumpsWithoutScore, gain);
  Report(T::Meters, whole);
  Report(T::MetersNOpickupPowerUp, whole);
  Report(T::MetersNOdie, whole);
  EnvType scene = PlayerInfo::currentScene();
  // Just these two environments have distance missions of their own.
  if (scene == EnvType::Forest)
    Report(T::MetersSceneForest, whole);
  else if (scene == EnvType::Mine)
    Report(T::MetersSceneMine, whole);
  using C = Characters::CharacterType;
  // Built on the first call and reused. A character without an entry gets no mission of its own,
  // so a new one needs a line here.
  static const std::map<C, TaskTarget> kMeters = {
      {C::slick, T::MetersSlick},       {C::spike, T::MetersSpike},
      {C::frank, T::MetersFrank},       {C::nijia, T::MetersNijia},
      {C::darcy, T::MetersDarcy},       {C::explorer, T::MetersExploer},
      {C::princess, T::MetersPrincess}, {C::Caesar, T::MetersCaesar},
      {C::Jack, T::MetersJack},         {C::Pia, T::MetersPia},
      {C::Anna, T::MetersAnna},         {C::Velanna, T::MetersVelanna},
      {C::Seven, T::MetersSeven},       {C::Torvik, T::MetersTorvik}};
  auto it = kMeters.find(profile.currentCharacter());
  if (it != kMeters.end()) Report(it->second, whole);
  // A helmet does not count as a power-up for this mission: an empty list or a single helmet still
  // qualifies, but a helmet and a magnet together do not.
  bool onlyHelmet =
      powerups_.empty() || (powerups_.size() == 1 && powerups_.front()->type == PropType::helmet);
  if (onlyHelmet) Report(T::NoPowerUpsWithoutScore, gain);
  if (scoreBooster5Activated) Report(T::ScoreWithScorebooster, gain);
  OnScoreChanged();
}

void GameStats::AddPickupScore(bool asPowerup) {
  // A pickup is worth 30 times the multiplier, so 150 at a multiplier of 5.
  int gain = PlayerInfo::Instance().scoreMultiplier() * 30;
  score(score_ + gain);
  Report(T::Score, gain);
  Report(T::NoCoinsWithoutScore, gain);
  Report(T::NoRollsWithoutScore, gain);
  Report(T::NoJumpsWithoutScore, gain);
  // Score earned by picking up a power-up must not count towards scoring without power-ups.
  if (!asPowerup) Report(T::NoPowerUpsWithoutScore, gain);
}

// Chests score as an ordinary pickup and the four listed power-ups as power-ups. Other types, such
// as shield, helmet and sprint, add nothing here.
void GameStats::AddScoreForPickup(PropType type) {
  switch (type) {
    case PropType::chest:
      AddPickupScore(false);
      break;
    case PropType::flypack:
    case PropType::supershoes:
    case PropType::coinmagnet:
    case PropType::doubleMultiplier:
      AddPickupScore(true);
      break;
    default:
      break;
  }
}

int GameStats::CoinToScoreConversion(int coins) {
  // Uses the raw multiplier, unlike the distance score: 10 coins at a raw multiplier of 4 give 80.
  return coins * PlayerInfo::Instance().rawMultiplier() * 2;
}

// Pays the run's coins into the profile once. The flag stops a second payment until Reset sets it
// again.
void GameStats::addCoinNoDounle() {
  if (!addGameStateCoin) return;
  PlayerInfo::Instance().AddCoins(coins_);
  PlayerInfo::Instance().SaveIfDirty();  // a crash from here on keeps the run's coins
  OrbisSdk::Statistics("", "", "get_coins_in_game_run", 0, coins_);
  addGameStateCoin = false;
}

// ---------------------------------------------------------------- power-up timers

std::shared_ptr<ActiveProp> GameStats::RegisterPowerup(PropType type) {
  // The entry is shared with the caller, which can therefore read the remaining time while
  // UpdatePowerupTimes counts it down.
  auto p = std::make_shared<ActiveProp>();
  p->type = type;
  p->timeActivated = static_cast<float>(engine::Time::GameTime());
  // A headstart2000 gets no time, so the first timer update with a positive step removes it.
  p->timeLeft =
      type == PropType::headstart2000 ? 0.0f : PlayerInfo::Instance().GetPowerupDuration(type);
  // Keeps at most one entry per type, so picking up the same power-up again starts a fresh timer
  // instead of adding to the old one. A caller still holding the replaced entry sees a timer that
  // no longer runs.
  powerups_.erase(std::remove_if(powerups_.begin(), powerups_.end(),
                                 [type](const auto& q) { return q->type == type; }),
                  powerups_.end());
  AddScoreForPickup(type);
  powerups_.push_back(p);
  // Clearing first makes the mission hold the present number instead of a running sum: with three
  // active it reads 3.
  Clear(T::ActivePowerups);
  Report(T::ActivePowerups, static_cast<int>(powerups_.size()));
  return p;
}

void GameStats::UpdatePowerupTimes(float deltaTime) {
  if (pausePowerups) return;
  Game* game = Game::Instance();
  bool flypack = game && game->IsInFlypackMode();
  bool sprint = game && game->IsInSprintMode();
  // Walks backwards, because removing an entry shifts just the ones after it, which have been
  // visited already.
  for (size_t i = powerups_.size(); i-- > 0;) {
    ActiveProp& p = *powerups_[i];
    // Helmet and shield time does not run during a flypack or sprint, so the player loses none of
    // it there.
    if ((flypack || sprint) && (p.type == PropType::helmet || p.type == PropType::shield)) continue;
    p.timeLeft -= deltaTime;
    // An entry at exactly 0 stays for now; it goes once the time falls below zero.
    if (p.timeLeft >= 0) continue;
    // A flypack or sprint stays listed for as long as its mode lasts, even with its time used up,
    // and goes on the first update after the mode ends.
    if ((p.type == PropType::flypack && flypack) || (p.type == PropType::sprint && sprint))
      continue;
    powerups_.erase(powerups_.begin() + static_cast<long>(i));
    Clear(T::ActivePowerups);
    Report(T::ActivePowerups, static_cast<int>(powerups_.size()));
  }
}

// Empties the list and the active power-up mission together, so the two agree.
void GameStats::ClearPowerups() {
  powerups_.clear();
  Clear(T::ActivePowerups);
}

// Sets the time to zero but leaves the entry in the list. The next UpdatePowerupTimes with a
// positive step removes it and corrects the mission count, unless the rules there hold it back.
void GameStats::ZeroPowerup(PropType type) {
  for (auto& p : powerups_)
    if (p->type == type) p->timeLeft = 0;
}

// True while the entry is listed, which may be longer than its time lasts, since an active sprint
// keeps its entry.
bool GameStats::HaveSprintPowerUp() const {
  for (const auto& p : powerups_)
    if (p->type == PropType::sprint) return true;
  return false;
}

// ---------------------------------------------------------------- analytics of a death

namespace {

// Returns the first name whose limit is not below the time, so the limits must be in rising order.
// A limit belongs to its own bucket: with 30 and 60, a time of 30 gets the first name and 30.5 the
// second.
const char* Bucket(float t, const std::vector<std::pair<float, const char*>>& upper,
                   const char* beyond) {
  for (const auto& [limit, name] : upper)
    if (t <= limit) return name;
  return beyond;
}

}  // namespace

// Sends the analytics of a death. A first death adds a time bucket and a place; after that, game
// over sends the play time and a death that is not game over sends the place.
void GameStats::recordSceneRun(bool IsGameover, int deathTime, int subsceneID, float gametime) {
  // The install's first environment chooses the family: the mine is the relic one.
  const TrackHooks& trackHooks = TrackHooks::Instance();
  TrackController* tc = TrackController::Instance();
  // The hook decides if it is set, then the track controller, and with neither the forest is
  // assumed.
  EnvType first = trackHooks.globalFirstEnvType ? trackHooks.globalFirstEnvType()
                                                : (tc ? tc->firstEnvType : EnvType::Forest);
  bool relic = first == EnvType::Mine;
  std::string sub = std::to_string(subsceneID);
  auto send = [](const std::string& name) { OrbisSdk::Statistics("", "", name, 0, 1); };
  if (deathTime == 1) {
    if (relic)
      send(Bucket(gametime,
                  {{20, "Relic_frist_death_time0_20"},
                   {40, "Relic_frist_death_time20_40"},
                   {60, "Relic_frist_death_time40_60"},
                   {90, "Relic_frist_death_time60_90"},
                   {140, "Relic_frist_death_time90_140"},
                   {200, "Relic_frist_death_time140_200"},
                   {250, "Relic_frist_death_time200_250"},
                   {300, "Relic_frist_death_time250_300"},
                   {350, "Relic_frist_death_time300_350"}},
                  "Relic_frist_death_time350+"));
    else
      send(Bucket(gametime,
                  {{30, "Jungle_frist_death_time0-30"},
                   {60, "Jungle_frist_death_time30-60"},
                   {90, "Jungle_frist_death_time60-90"},
                   {120, "Jungle_frist_death_time90-120"},
                   {240, "Jungle_frist_death_time120-240"}},
                  "Jungle_frist_death_time240+"));
    // In the place names, 1 stands for the relic family and 2 for the jungle, followed by the
    // subscene number.
    send((relic ? "Death_frist_point_1_" : "Death_frist_point_2_") + sub);
  }
  if (IsGameover) {
    // A jungle run of 45 seconds that ends the game is sent as Jungle_play_time30-60.
    std::string prefix = relic ? "Relic_play_time" : "Jungle_play_time";
    static const std::vector<std::pair<float, const char*>> kPlay = {
        {30, "0-30"},     {60, "30-60"},    {90, "60-90"},   {120, "90-120"},
        {180, "120-180"}, {240, "180-240"}, {300, "240-300"}};
    send(prefix + Bucket(gametime, kPlay, "300+"));
  } else {
    send((relic ? "Death_point_1_" : "Death_point_2_") + sub);
  }
}

// ---------------------------------------------------------------- meta flags

void GameStats::FreeRoleVideoLockedIdx(int curidx) {
  // Stops at 30 to keep the sign bit of the int clear; the setter refuses negative values. Index 3
  // on a stored 5 gives 5 | 8 = 13.
  if (curidx < 0 || curidx > 30) return;
  // A bit set with OR, so a repeated index leaves the others alone.
  GlobalFreeRoleVideoPuzzle(GlobalFreeRoleVideoPuzzle() | (1 << curidx));
}

// Reads the bit that FreeRoleVideoLockedIdx sets: a stored 13 gives true for index 3 and false for
// index 1. An index out of range gives false.
bool GameStats::IsRoleVideoLocked(int curIdx) const {
  if (curIdx < 0 || curIdx > 30) return false;
  return (GlobalFreeRoleVideoPuzzle() >> curIdx) & 1;
}

bool GameStats::AutoOpenTaskPopup() {
  if (AutonOpenWeekAndGlobal || !FisrtAfterGameover) return false;
  if (PlayerInfo::Instance().OpenGameAppAmount() < 2) return false;
  // The season and weekly panels are not built yet: neither needs to show.
  return false;
}

bool GameStats::AutoOpenFreeRolePopup() {
  // The first call after the flag's initial false just sets it, so the popup cannot appear on that
  // call.
  if (!AppstartOpenFreeRole) {
    AppstartOpenFreeRole = true;
    return false;
  }
  // Either count above its limit, 12 in total or 5 in the daily one, keeps the popup closed.
  if (PlayerInfo::GameFreeRoleVideoAmoutTimes() > 12 ||
      PlayerInfo::GameFreeRoleVideoDailyTimes() > 5)
    return false;
  PlayerInfo& p = PlayerInfo::Instance();
  if (FirstStartFreerole || p.OpenGameAppAmount() < 2) {
    // Lets through even counts other than zero: 2 and 4 pass, while 0, 1 and 3 do not.
    if (GameoverMenuBackMainTimes == 0 || GameoverMenuBackMainTimes % 2 == 1 ||
        PlayerInfo::DailyShowRole())
      return false;
    // Marked before the collection is checked, so the daily showing is used up even if the
    // character turns out to be complete.
    PlayerInfo::DailyShowRole(true);
  } else {
    // Reached once the app has been opened at least twice and the flag is still unset; this one
    // call skips the even-count and daily tests.
    FirstStartFreerole = true;
  }
  // No popup once the explorer's collection is complete, as there is nothing left to offer.
  return !p.IsCollectionComplete(Characters::CharacterType::explorer);
}

// ---------------------------------------------------------------- stored preferences

using engine::Prefs;

// A missing key reads as 0, so a new install needs no setup. The integer getters below follow the
// same pattern.
int GameStats::GameoverTimes() {
  return Prefs::GetInt("GameoverTimes", 0);
}
void GameStats::GameoverTimes(int v) {
  Prefs::SetInt("GameoverTimes", v);
}
int GameStats::GlobalActiveMeters() {
  return Prefs::GetInt("ActiveMeters", 0);
}
void GameStats::GlobalActiveMeters(int v) {
  // A negative value is dropped and the old one stays stored; the other setters with this test
  // behave alike.
  if (v >= 0) Prefs::SetInt("ActiveMeters", v);
}
int GameStats::CurCollectionNum() {
  return Prefs::GetInt("CurCollectionNum", 0);
}
void GameStats::CurCollectionNum(int v) {
  if (v >= 0) Prefs::SetInt("CurCollectionNum", v);
}
int GameStats::GlobalRewardIdx() {
  return Prefs::GetInt("GlobalRewardIdx", 0);
}
void GameStats::GlobalRewardIdx(int v) {
  if (v >= 0) Prefs::SetInt("GlobalRewardIdx", v);
}
bool GameStats::WeekCollectRewardGet() {
  // Kept as a number, and only a stored 1 counts as true.
  return Prefs::GetInt("WeekCollectRewardGet", 0) == 1;
}
void GameStats::WeekCollectRewardGet(bool v) {
  Prefs::SetInt("WeekCollectRewardGet", v ? 1 : 0);
}
// Compares the collected count with the current pack's cgId. Without a current pack the answer is
// false.
bool GameStats::IsCollectFull() {
  const CollectionManage::Pack* pack = CollectionManage::Instance().GetCurCollection();
  return pack && CurCollectionNum() >= pack->cgId;
}
std::string GameStats::WeekLocalKey() {
  return Prefs::GetString("WeekLocalKey", "");
}
void GameStats::WeekLocalKey(const std::string& v) {
  Prefs::SetString("WeekLocalKey", v);
}
std::string GameStats::BattlePassLocalKey() {
  return Prefs::GetString("BattlePassLocalKey", "");
}
void GameStats::BattlePassLocalKey(const std::string& v) {
  Prefs::SetString("BattlePassLocalKey", v);
}
std::string GameStats::BattlePassLocalNewComing() {
  return Prefs::GetString("BattlePassLocalNewComing", "");
}
void GameStats::BattlePassLocalNewComing(const std::string& v) {
  Prefs::SetString("BattlePassLocalNewComing", v);
}
std::string GameStats::WeeklyLocalNewComing() {
  return Prefs::GetString("WeeklyLocalNewComing", "");
}
void GameStats::WeeklyLocalNewComing(const std::string& v) {
  Prefs::SetString("WeeklyLocalNewComing", v);
}
int GameStats::GameoverFirsTLockjungle() {
  return Prefs::GetInt("GameoverFirsTLockjungle", 0);
}
void GameStats::GameoverFirsTLockjungle(int v) {
  Prefs::SetInt("GameoverFirsTLockjungle", v);
}
// Tests whether the key exists, not its value, so the stored 0 still reads as true.
bool GameStats::GuideNewVersion() {
  return Prefs::HasKey("GuideNewVersion");
}
// The argument is ignored: a call with false sets the mark just as true does.
void GameStats::GuideNewVersion(bool) {
  Prefs::SetInt("GuideNewVersion", 0);
}
std::string GameStats::AutoOpenGlobalShowVersion() {
  return Prefs::GetString("AutoOpenGlobalShow", "");
}
void GameStats::AutoOpenGlobalShowVersion(const std::string& v) {
  Prefs::SetString("AutoOpenGlobalShow", v);
}
bool GameStats::TodayHaveTryPlayForest() {
  return false;
}
void GameStats::TodayHaveTryPlayForest(bool v) {
  Prefs::SetInt("TodayHaveTryPlayForest", v ? 0 : 1);
}
int GameStats::GlobalFreeRoleVideoPuzzle() {
  return Prefs::GetInt("GlobalFreeRoleVideoPuzzle", 0);
}
void GameStats::GlobalFreeRoleVideoPuzzle(int v) {
  if (v >= 0) Prefs::SetInt("GlobalFreeRoleVideoPuzzle", v);
}

// True at exactly level 3, 5, 10 or 15 while that level's key is absent. Level 4 gives false even
// if the tip for 3 was not shown.
bool GameStats::NewSkillTipShow() {
  PlayerInfo* p = PlayerInfo::TryInstance();
  if (!p) return false;
  int level = p->amountOfLevel();
  if (level != 3 && level != 5 && level != 10 && level != 15) return false;
  return !Prefs::HasKey(std::to_string(level) + "NewSkillTipShow");
}

// Marks every step reached so far, so a player at level 7 has 3 and 5 marked. The argument is not
// used.
void GameStats::NewSkillTipShow(bool) {
  PlayerInfo* p = PlayerInfo::TryInstance();
  if (!p) return;
  int level = p->amountOfLevel();
  for (int step : {3, 5, 10, 15})
    if (level >= step) Prefs::SetInt(std::to_string(step) + "NewSkillTipShow", 0);
}

// Has three answers: -1 with no profile or an unfinished tutorial, 0 when the tutorial is done and
// nothing is stored, and 1 when the step is marked. A stored 1 wins even before the tutorial is
// completed.
int GameStats::tutorialUpgradeSkill() const {
  PlayerInfo* profile = PlayerInfo::TryInstance();
  if (!profile) return -1;
  if (Prefs::GetInt("tutorialUpgradeSkill", 0) == 1) return 1;
  // After the tutorial the key's presence is enough, so a stored 0 also reads back as 1.
  if (profile->tutorialCompleted()) return Prefs::HasKey("tutorialUpgradeSkill") ? 1 : 0;
  return -1;
}

void GameStats::tutorialUpgradeSkill(int v) {
  Prefs::SetInt("tutorialUpgradeSkill", v);
}
