#include "src/app/start/AutoPlay.h"

#include <algorithm>
#include <bit>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "src/app/AudioPlayer.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/RunBot.h"
#include "src/pickups/IPickup.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/pickups/SpecialPickups.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/BoundJump.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Flypack.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/TimeLineCtl.h"
#include "src/run/Tramcar.h"
#include "src/run/WallWalking.h"
#include "src/track/MovingTrain.h"
#include "src/track/RendererActivatorManager.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"
#include "src/run/Tutorial.h"
#include "src/ui/TutorialPanel.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(AutoPlay)

namespace {

// Screens slide and fade in; a person would not tap before they settle.
constexpr double kSettleSeconds = 0.6;
// The settle time is also at least this many frames: on a loaded machine 0.6 s of real time
// can pass within a frame or two, before a tap's handler has run and its screen has come.
constexpr long kSettleFrames = 12;
// Frames a screen left by a tap may take to go (its exit), before the tap is taken as lost.
constexpr long kLeaveFrames = 600;

AutoPlay*& Current() {
  static AutoPlay* current = nullptr;
  return current;
}

std::string Joined(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + (n.empty() ? "?" : n);
  return out;
}

}  // namespace

AutoPlay::AutoPlay() = default;
AutoPlay::~AutoPlay() {
  if (Current() == this) Current() = nullptr;
}

AutoPlay* AutoPlay::Instance() {
  return Current();
}

AutoPlay* AutoPlay::Install(int runs) {
  engine::GameObject* go = engine::GameObject::Create("AutoPlay");
  engine::DontDestroyOnLoad(go);
  AutoPlay* play = go->AddComponent<AutoPlay>();
  play->runs = runs;
  Current() = play;
  engine::App::AddReportLine([] {
    AutoPlay* p = Current();
    if (!p) return std::string("autoplay: gone");
    const Tally& t = p->tally();
    // A run still going when the program ends has its flights counted too.
    int flights = t.flights + (p->InRun() ? GameStats::Instance().flypackPickups() : 0);
    int robbers = t.robbers + (p->InRun() && p->bot_ ? p->bot_->robbersKnocked : 0);
    bool live = p->InRun() && p->bot_;
    int slides = t.slideScenes + (live ? p->bot_->slideScenes : 0);
    int chains = t.chainScenes + (live ? p->bot_->chainScenes : 0);
    int leaps = t.boundJumps + (live ? p->bot_->boundJumps : 0);
    int leapCoins = t.boundJumpCoins + (live ? p->bot_->boundJumpCoins : 0);
    int superChests = t.superChests + (p->InRun() ? GameStats::Instance().superChestPickups : 0);
    return "autoplay: " + std::to_string(t.runsEnded) + " of " + std::to_string(t.runsStarted) +
           " runs ended, best score " + std::to_string(t.bestScore) + ", coins " +
           std::to_string(t.coins) + ", power-ups " + std::to_string(t.powerups) + ", chests " +
           std::to_string(t.chests) + " (" + std::to_string(t.chestOpenings) +
           " openings), flights " + std::to_string(flights) + ", revives " +
           std::to_string(t.revives) + " (" + std::to_string(t.videoRevives) +
           " by video), missions paid " + std::to_string(t.missionsPaid) + ", sets advanced " +
           std::to_string(t.setsAdvanced) + ", level reached " + std::to_string(t.levelReached) +
           ", wall runs " + std::to_string(t.wallRuns) + ", moving obstacles passed " +
           std::to_string(t.movingPassed) + ", set pieces played " + std::to_string(t.setPieces) +
           ", robbers knocked away " + std::to_string(robbers) + ", cart rides " +
           std::to_string(t.cartRides) + ", hill rides " + std::to_string(t.hillRides) +
           ", slide cut-scenes " + std::to_string(slides) + ", chain cut-scenes " +
           std::to_string(chains) + ", bound jumps " + std::to_string(leaps) + " (" +
           std::to_string(leapCoins) + " coins in them), super chests " +
           std::to_string(superChests) + ", deaths by " + Joined(t.deaths);
  });
  return play;
}

bool AutoPlay::Settled(double now) const {
  return now >= waitUntil_ && engine::Time::FrameCount() >= settleFrame_;
}

bool AutoPlay::done() const {
  return runs > 0 && tally_.runsEnded >= runs && !inRun_ && lastTop_ == "FrontUI" &&
         menuTaps.empty();
}

bool AutoPlay::Tap(const std::string& name) {
  if (!engine::ui::UIEventSystem::Get().TapObject(name)) return false;
  engine::Log::Info("autoplay: tap " + name);
  tally_.taps.push_back(name);
  waitUntil_ = engine::Time::RealtimeSinceStartup() + kSettleSeconds;
  settleFrame_ = engine::Time::FrameCount() + kSettleFrames;
  return true;
}

bool AutoPlay::TapTutorialFinger() {
  UIScreenController* ui = UIScreenController::Instance();
  auto* panel = ui ? dynamic_cast<TutorialPanel*>(ui->GetScreenFromCache("TutorialPanel")) : nullptr;
  engine::GameObject* target = panel ? panel->Target() : nullptr;
  engine::Vector2 at;
  if (!target || !engine::ui::UIEventSystem::Get().ScreenPointOf(target, at)) return false;
  engine::Log::Info("autoplay: tutorial finger on '" + target->Name() + "' followed at tutorial step " +
                    std::to_string(PlayerInfo::Instance().tutorialStep()));
  engine::ui::UIEventSystem::Get().Script().Tap(at);
  tally_.taps.push_back(target->Name());
  followedFinger_ = true;
  waitUntil_ = engine::Time::RealtimeSinceStartup() + kSettleSeconds;
  return true;
}

bool AutoPlay::TapFirst(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (Tap(n)) return true;
  return false;
}

void AutoPlay::PlayRun() {
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (!c || !game) return;
  if (!bot_) bot_ = std::make_unique<autoplay::RunBot>(c);
  double now = engine::Time::RealtimeSinceStartup();
  if (runStart_ < 0) runStart_ = now;
  bot_->swipes = now - runStart_ < swipeSeconds;
  bot_->Watch();
  if (ShootingLesson()) {
    // A picture of a tutorial lesson: its answer waits until the picture is taken.
    Tutorial* lesson = c->Curturorial;
    if (lesson && Tutorial::NoPause() && lesson->gameObject()->Name() == shootAt) {
      if (shootSince_ < 0) shootSince_ = now;
      if (now - shootSince_ >= shootAfter) {
        engine::Log::Info("autoplay: picture of '" + shootAt + "'");
        engine::App::RequestScreenshot();
        shootAt.clear();
      }
      return;
    }
  }
  if (!game->isDead && !game->isPaused()) bot_->Tick();
  if (!startPowerup.empty() && !tookPowerupThisRun_ && !game->isDead && !game->isPaused() &&
      now - runStart_ >= startPowerupAfter) {
    tookPowerupThisRun_ = true;
    TakeStartPowerup();
  }
}

void AutoPlay::TakeStartPowerup() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  CharacterAttachmentCollection* modifiers = game ? game->Attachment() : nullptr;
  if (startPowerup == "shield" && modifiers) {
    modifiers->Add(modifiers->Shield());
  } else if (startPowerup == "coinmagnet" && modifiers) {
    modifiers->Add(modifiers->CoinMagnet());
  } else if (startPowerup == "flypack") {
    Game::PickupFlypack();
  } else {
    engine::Log::Error("autoplay: no power-up named '" + startPowerup + "'");
    return;
  }
  if (PickupParticles* particles = c ? c->CharacterPickupParticleSystem.Get() : nullptr)
    particles->PickedupPowerUp();
  engine::Log::Info("autoplay: took " + startPowerup);
}

void AutoPlay::CountProgress() {
  if (!engine::World::TryCurrent()) return;
  PlayerInfo& p = PlayerInfo::Instance();
  tally_.levelReached = p.amountOfLevel();
  if (startTaskSum_ < 0) return;
  tally_.missionsPaid = p.taskCompletedSum() - startTaskSum_;
  tally_.setsAdvanced = p.currentTaskSet() - startTaskSet_;
}

bool AutoPlay::SightInView() {
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (!c || !game || game->isDead) return false;
  bool seen = false;
  engine::Vector3 at = c->transform()->Position(), fwd = c->transform()->Forward();
  if (shootWhen == "wallrun") {
    WallWalking* w = WallWalking::Instance();
    seen = w && w->IsActive();
  } else if (shootWhen == "oncoming") {
    for (const auto& ref : MovingTrain::activeTrains()) {
      MovingTrain* t = ref.Get();
      if (!t || !t->enabled() || t->direction != MovingTrain::Direction::vertical || !t->train)
        continue;
      engine::Vector3 d = t->train->Position() - at;
      float ahead = engine::Vector3::Dot(d, fwd);
      engine::Vector3 side = d - fwd * ahead;
      seen = seen || (ahead > 35 && ahead < 90 && side.Magnitude() < 45);
    }
  } else if (shootWhen == "robber") {
    // A robber holding its figure, a little ahead: the approach.
    if (GlobalInit* g = GlobalInit::Instance())
      for (const auto& ref : g->robbermodelList) {
        RobberModel* m = ref.Get();
        if (!m || !m->isUseFul) continue;
        engine::Vector3 d = m->transform()->Position() - at;
        float ahead = engine::Vector3::Dot(d, fwd);
        engine::Vector3 side = d - fwd * ahead;
        seen = seen || (ahead > 40 && ahead < 75 && side.Magnitude() < 30);
      }
  } else if (shootWhen == "cart") {
    seen = Tramcar::Instance().IsActive() && !game->_unHandlable;
  } else if (shootWhen == "hill") {
    seen = c->InHill;
  } else if (shootWhen == "hilllean") {
    // On a hill or fall ride that allows leaning the bot tilts (as a controller stick would),
    // and the picture waits for the ride's lean clip.
    bool lean = c->InHill && c->LeanRide();
    if (engine::InputSystem* in = engine::InputSystem::Find(engine::World::Current())) {
      engine::InputEvent tilt;
      tilt.type = engine::InputEvent::Type::Tilt;
      tilt.position.x = lean ? 0.8f : 0.0f;
      in->Push(tilt);
    }
    CharacterRendering* r = CharacterRendering::Instance();
    const std::string clip = r ? r->leanAnimation : "";
    // Seen from the run's own camera, once the ride's cut-scene is over.
    TimeLineCtl* scenes = TimeLineCtl::Instance();
    seen = lean && (clip.rfind("hill_lean", 0) == 0 || clip.rfind("fall_lean", 0) == 0) &&
           !(scenes && scenes->AnyPlaying());
  } else if (shootWhen == "flight") {
    // Up at flight height, in the level flight: the speed stripes fade in there.
    Flypack* f = Flypack::Instance();
    seen = game->IsInFlypackMode() && f && at.y >= f->flyHeight - 0.5f;
  } else if (shootWhen == "fade") {
    RendererActivatorManager* m = RendererActivatorManager::Existing();
    seen = m && m->rendererActivators.size() >= 12;
  } else if (shootWhen == "slide" || shootWhen == "chain") {
    // A section's cut-scene, once its camera has swung out to the side.
    TimeLineCtl* t = TimeLineCtl::Instance();
    seen = t && t->IsPlaying(shootWhen == "slide" ? "Hua_strat_Forest" : "PH_strat");
  } else if (shootWhen == "boundjump") {
    // Early in the leap, with the arc of coins ahead and above.
    BoundJump* b = BoundJump::Instance();
    float t = b && b->arcDistance > 0 ? (c->z - b->startZ) / b->arcDistance : 0;
    seen = b && b->IsActive() && t > 0.05f && t < 0.12f;
  } else if (shootWhen == "superchest") {
    // A super chest standing on the track a little ahead, not yet taken.
    for (SuperChestPickup* s : engine::FindObjectsOfType<SuperChestPickup>()) {
      if (!s->canPickup) continue;
      engine::Vector3 d = s->transform()->Position() - at;
      float ahead = engine::Vector3::Dot(d, fwd);
      engine::Vector3 side = d - fwd * ahead;
      seen = seen || (ahead > 30 && ahead < 50 && side.Magnitude() < 30);
    }
  } else if (shootWhen == "subenv") {
    // Into a stretch of another sub-environment, once the sky's tint fade has run.
    CharacterMoveForward* mf = c->characterMoveForward();
    TrackPiece* piece = mf ? mf->OnTrackPiece() : nullptr;
    seen = piece && piece->subscene != 0;
  }
  // Held for a few frames, so the sight has settled (a wall run a little longer, until the
  // runner is up on the wall).
  sightFrames_ = seen ? sightFrames_ + 1 : 0;
  // A ride a little longer still, until the runner sits in the cart or is past the hill's gate.
  if (shootWhen == "cart" || shootWhen == "hill") return sightFrames_ >= 60;
  // A lean blended in, the stripes faded in.
  if (shootWhen == "hilllean" || shootWhen == "flight") return sightFrames_ >= 45;
  if (shootWhen == "slide" || shootWhen == "chain") return sightFrames_ >= 75;
  return sightFrames_ >= (shootWhen == "wallrun" ? 18 : shootWhen == "subenv" ? 90 : 4);
}

void AutoPlay::WatchDeath() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  bool dead = inRun_ && game && game->isDead;
  if (dead && !wasDead_ && c) {
    tally_.deaths.push_back(c->lastHitName);
    engine::Log::Info("autoplay: death by '" + c->lastHitName + "' (" + c->lastHitTag +
                      ") " + std::to_string(static_cast<int>(engine::Time::RealtimeSinceStartup() - runStart_)) +
                      " s into the run");
  }
  wasDead_ = dead;
}

void AutoPlay::StartedRun() {
  followedFinger_ = false;
  if (startTaskSum_ < 0) {
    startTaskSum_ = PlayerInfo::Instance().taskCompletedSum();
    startTaskSet_ = PlayerInfo::Instance().currentTaskSet();
  }
  coinsAtStart_ = PlayerInfo::Instance().amountOfCoins();
  tally_.runsStarted++;
  {
    // Where the run is: the start environment, the environment scenes loaded and the switches.
    TrackController* tc = TrackController::Instance();
    std::string scenes;
    for (const char* env : {"Forest", "Mine"})
      if (engine::SceneManager::GetSceneByName(env)) scenes += scenes.empty() ? env : std::string(",") + env;
    engine::Log::Info("autoplay: run " + std::to_string(tally_.runsStarted) + " starts in " +
                      (tc ? engine::EnumName(tc->firstEnvType) : std::string("?")) + ", scenes " +
                      scenes + ", sound " + std::to_string(AudioPlayer::SoundWorld) + ", music " +
                      std::to_string(AudioPlayer::MusicWorld));
  }
  inRun_ = true;
  pausedThisRun_ = false;
  tookPowerupThisRun_ = false;
  gameoverSince_ = -1;
  revivesThisRun_ = 0;
  runStart_ = -1;
}

void AutoPlay::OnRunEnded() {
  GameStats& stats = GameStats::Instance();
  tally_.runsEnded++;
  tally_.coins += stats.coins();
  tally_.bestScore = std::max(tally_.bestScore, stats.score());
  tally_.powerups += stats.pickedUpPowerups();
  // One bit a chest picked up in the run.
  tally_.chests += std::popcount(static_cast<unsigned>(stats.chestPickups()));
  tally_.flights += stats.flypackPickups();
  lastRunCoins_ = stats.coins();
  lastRunScore_ = stats.score();
  if (bot_) {
    tally_.wallRuns += bot_->wallRuns;
    tally_.movingPassed += bot_->movingPassed;
    tally_.setPieces += bot_->setPiecesPlayed;
    tally_.robbers += bot_->robbersKnocked;
    tally_.cartRides += bot_->cartRides;
    tally_.hillRides += bot_->hillRides;
    tally_.slideScenes += bot_->slideScenes;
    tally_.chainScenes += bot_->chainScenes;
    tally_.boundJumps += bot_->boundJumps;
    tally_.boundJumpCoins += bot_->boundJumpCoins;
  }
  tally_.superChests += stats.superChestPickups;
  inRun_ = false;
  bot_.reset();
}

void AutoPlay::Update() {
  UIScreenController* ui = UIScreenController::Instance();
  if (!ui) return;
  std::string top = ui->GetTopScreenName();
  std::string popup = ui->GetCurrentPopupName();
  double now = engine::Time::RealtimeSinceStartup();
  WatchDeath();
  if (top != lastTop_ || popup != lastPopup_) {
    waitUntil_ = std::max(waitUntil_, now + kSettleSeconds);
    settleFrame_ = std::max(settleFrame_, engine::Time::FrameCount() + kSettleFrames);
    // A run started by a menu tap (the map's play button) is played like the bot's own.
    if (top == "IngameUI" && lastTop_ == "FrontUI" && !inRun_ && menuTapped_) {
      engine::Log::Info("autoplay: a run started by a tap");
      StartedRun();
    } else if (top == "IngameUI" && !inRun_ && followedFinger_) {
      engine::Log::Info("autoplay: a run started by the tutorial's play button");
      StartedRun();
    }
    if (top == "GameoverUI" && lastTop_ != "GameoverUI") {
      if (inRun_) OnRunEnded();
      // A new result: claimed once, left once.
      claimed_ = false;
      gameoverSince_ = -1;
    }
    if (top != "GameoverUI") {
      leftGameoverFrame_ = -1;
      wayOutTapped_ = false;
    }
    lastTop_ = top;
    if (popup == "Box_Open")
      engine::Log::Info("autoplay: chest opening, profile coins " +
                        std::to_string(PlayerInfo::Instance().amountOfCoins()) + ", keys " +
                        std::to_string(PlayerInfo::Instance().amountOfKeys()));
    lastPopup_ = popup;
    engine::Log::Info("autoplay: screen '" + top + "', popup '" + popup + "'");
  }

  if (!tapRoute.empty()) {
    // A walk through the menus for a picture: no runs.
    if (routeStep_ < tapRoute.size()) {
      if (Settled(now) && Tap(tapRoute[routeStep_])) ++routeStep_;
      return;
    }
    if (shootAt == "taps") {
      if (shootSince_ < 0) shootSince_ = now;
      if (now - shootSince_ >= shootAfter) {
        engine::Log::Info("autoplay: picture after the taps");
        engine::App::RequestScreenshot();
        shootAt.clear();
      }
    }
    return;
  }
  if (inRun_ && popup.empty() && (top == "IngameUI" || top.empty())) PlayRun();
  if (!shootAt.empty() && menuTaps.empty() && !ShootingLesson()) {
    // A sight that never comes within shootGiveUpFrame frames: a plain picture of the run.
    bool giveUp = !shootWhen.empty() && engine::Time::FrameCount() > shootGiveUpFrame;
    bool onScreen = (top == shootAt && popup.empty()) || (!popup.empty() && popup == shootAt);
    if (giveUp && onScreen && shootSince_ < 0)
      engine::Log::Info("autoplay: no " + shootWhen + " seen; a plain picture");
    if (onScreen && (shootWhen.empty() || giveUp || SightInView())) {
      if (shootSince_ < 0) shootSince_ = now;
      if (now - shootSince_ >= shootAfter) {
        engine::Log::Info("autoplay: picture of '" + shootAt + "'" +
                          (shootWhen.empty() ? "" : " with " + shootWhen));
        engine::App::RequestScreenshot();
        shootAt.clear();
      }
    } else {
      shootSince_ = -1;
    }
  }
  // Stay on the screen to be pictured; the runs wait.
  if (!shootAt.empty() && top == shootAt && popup.empty() && top != "IngameUI") return;
  if (!shootAt.empty() && !popup.empty() && popup == shootAt && menuTaps.empty()) return;
  if (!Settled(now)) return;
  if (!menuTaps.empty() && !inRun_ && (runs == 0 || tally_.runsEnded >= runs) && top == "FrontUI" &&
      (popup.empty() || menuTapped_)) {
    // Popups the menu raised by itself are closed first (below); ours stay.
    if (Tap(menuTaps.front())) {
      menuTaps.erase(menuTaps.begin());
      menuTapped_ = true;
    }
    return;
  }

  if (popup != "SaveMePopup") awaitingRevive_ = false;
  if (popup == "SaveMePopup") {
    if (awaitingRevive_) return;  // the video plays, or the popup is on its way out
    // Twice a run at most: the free revive, else the video, else keys; then the run ends.
    if (revivesThisRun_ < 2) {
      const char* how = Tap("Free")                     ? "free"
                        : (videoRevive && Tap("Video")) ? "video"
                        : Tap("Keys")                   ? "keys"
                                                        : nullptr;
      if (how) {
        revivesThisRun_++;
        awaitingRevive_ = true;
        tally_.revives++;
        if (std::string(how) == "video") tally_.videoRevives++;
        engine::Log::Info(std::string("autoplay: revive by ") + how);
        runStart_ = -1;  // swipe again for a while after coming back
        return;
      }
    }
    Tap("Cancel");
    return;
  }
  if (popup == "VideoLoadingPopup") return;  // the video is on its way
  if (popup == "Box_Open") {
    // The run's chests: press each one open, then take the prizes with the panel's OK.
    if (Tap("Ok")) {
      tally_.chestOpenings++;
      engine::Log::Info("autoplay: chests opened, profile coins " +
                        std::to_string(PlayerInfo::Instance().amountOfCoins()) + ", keys " +
                        std::to_string(PlayerInfo::Instance().amountOfKeys()));
      return;
    }
    Tap("Box");
    return;
  }
  if (popup == "GetFreeRewardPopup") {
    Tap("Button");
    return;
  }
  if (popup == "DailyRewardsPopup") {
    // Today's award is left to the player (a run's coins stay the run's): the bot steps past
    // the popup, which offers no close before collecting.
    engine::Log::Info("autoplay: daily reward left");
    ui->ClosePopup(popup);
    waitUntil_ = now + kSettleSeconds;
    return;
  }
  if (popup == "DailyLandingTipPopup") {
    Tap("Know");
    return;
  }
  if (popup == "CelebrationPopup") {
    // Press the chest open while it waits; otherwise the tap goes on.
    TapFirst({"ChestTouch", "Continue"});
    return;
  }
  if (!popup.empty()) {
    // A popup a run does not need (news, rewards): close it the way a player would.
    TapFirst({"Close", "CloseBtn", "close", "Back", "OK", "Ok"});
    return;
  }
  if (top == "FrontUI") {
    if (lastRunScore_ >= 0) {
      // One line a run: what it picked up and what the profile gained over it.
      engine::Log::Info("autoplay run " + std::to_string(tally_.runsEnded) + ": score " +
                        std::to_string(lastRunScore_) + ", coins " + std::to_string(lastRunCoins_) +
                        ", profile coins " + std::to_string(coinsAtStart_) + " -> " +
                        std::to_string(PlayerInfo::Instance().amountOfCoins()) + ", best " +
                        std::to_string(PlayerInfo::Instance().highestScore()) + ", level " +
                        std::to_string(PlayerInfo::Instance().amountOfLevel()) + ", experience " +
                        std::to_string(PlayerInfo::Instance().amountOfExp()) + ", mission set " +
                        std::to_string(PlayerInfo::Instance().currentTaskSet()));
      lastRunScore_ = -1;
    }
    if (quitWhenDone && done()) {
      quitWhenDone = false;
      engine::Log::Info("autoplay: all runs played");
      engine::Application::Quit();
      return;
    }
    if (inRun_ || (runs > 0 && tally_.runsStarted >= runs)) return;
    if (runs == 0 && menuTapped_) return;  // taps alone: no runs after them
    // A new player follows the tutorial's finger into the next run.
    if (PlayerInfo::Instance().tutorialStep() < 5 && TapTutorialFinger()) return;
    if (Tap("GoBtn")) StartedRun();
    return;
  }
  if (top == "IngameUI" && inRun_ && pauseSeconds > 0 && !pausedThisRun_ && runStart_ >= 0 &&
      now - runStart_ >= pauseSeconds) {
    // A break in the run: pause, then resume through the count-down.
    if (Tap("PauseButton")) pausedThisRun_ = true;
    return;
  }
  if (top == "PauseUI") {
    Tap("Resume");
    return;
  }
  if (top != "GameoverUI" && top != "IngameUI" && !top.empty()) {
    // A lesson on a menu screen is followed; a screen the menu opened by itself (the one-time
    // character screen) is left back to the menu.
    if (PlayerInfo::Instance().tutorialStep() < 5 && TapTutorialFinger()) return;
    TapFirst({"Back", "Close", "CloseBtn"});
    return;
  }
  if (top == "GameoverUI") {
    // Once Restart or Menu is tapped the screen plays its exit before the next one is on top;
    // that is counted in frames of game time, and on a loaded machine it outlasts the settle
    // time in real seconds: the result must not be claimed again nor the way out tapped twice.
    // A way out that never leaves (a lost tap) is tapped again after a while.
    if (leftGameoverFrame_ >= 0 && engine::Time::FrameCount() - leftGameoverFrame_ < kLeaveFrames)
      return;
    leftGameoverFrame_ = -1;
    if (gameoverSince_ < 0) gameoverSince_ = now;
    // First the coins: claimed, or doubled by a video every other run. The choice shows once
    // the numbers have counted up; a screen that never offers it is left after a while.
    if (!claimed_) {
      bool twice = alwaysDouble || (doubleCoins && tally_.runsEnded % 2 == 0);
      if ((twice && Tap("DoubleCoins")) || Tap("Claim")) {
        claimed_ = true;
        claimedAt_ = now;
        return;
      }
      if (now - gameoverSince_ < 12) return;
    }
    bool more = runs == 0 || tally_.runsStarted < runs;
    // After the first run the screen points at the way back to the menu (shown half a second
    // after the claim); a new player takes it.
    if (more && PlayerInfo::Instance().tutorialStep() <= 1) {
      if (TapTutorialFinger()) return;
      if (now - claimedAt_ < 1.5) return;
    }
    if (more && Tap("Restart")) {
      leftGameoverFrame_ = engine::Time::FrameCount();
      // A retried tap is the same restart: the run is counted once.
      if (!wayOutTapped_) StartedRun();
      wayOutTapped_ = true;
      return;
    }
    if (!more && Tap("Menu")) leftGameoverFrame_ = engine::Time::FrameCount();
  }
}
