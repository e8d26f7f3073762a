/*
 * Fills the hook tables through which the app, profile, screens, track and run code reach objects
 * they do not know directly. The lambdas capture nothing and look up their target at the moment of
 * the call, so a table can be filled before the objects exist and stays right after one is
 * replaced. Where a target can be absent, the hook does nothing or answers with a neutral value
 * such as null, zero, false or nullopt. The functions at the end choose which tables are filled
 * for a full game, a menu scene or a smaller world. The full wiring finishes by listing the hooks
 * that are still empty.
 */
#include "src/app/start/Wiring.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "src/app/AppHooks.h"
#include "src/app/AudioPlayer.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/RobberWiring.h"
#include "src/app/menu/NoticeNetManage.h"
#include "src/app/OrbisSdk.h"
#include "src/pickups/CoinPlacements.h"
#include "src/pickups/IPickup.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/pickups/SpawnUpgrade.h"
#include "src/meta/CharacterScreenManager.h"
#include "src/meta/HelmScreen.h"
#include "src/meta/TaskPopup.h"
#include "src/meta/UIModelController.h"
#include "src/meta/UpgradeScreen.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ProfileHooks.h"
#include "src/rewards/ChestModelFactory.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/GlobalShow.h"
#include "src/rewards/InAppManager.h"
#include "src/rewards/NewUpdatePopup.h"
#include "src/rewards/RecodeManager.h"
#include "src/rewards/TrialManager.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/run/GameStats.h"
#include "src/server/ServerManager.h"
#include "src/ui/UIScreenController.h"
#include "src/run/Character.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/HillAttach.h"
#include "src/run/RunHooks.h"
#include "src/run/Sky.h"
#include "src/run/TimeLineCtl.h"
#include "src/run/Tramcar.h"
#include "src/server/HighestScoreSystem.h"
#include "src/server/ScoreRankRequest.h"
#include "src/track/MovingO.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"
#include "src/track/RobberHooks.h"
#include "src/track/TrackPiece.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/SettingsPopup.h"
#include "src/ui/UISliderInController.h"
#include "src/profile/Strings.h"
#include "engine/physics/CharacterController.h"

namespace {

// The announcement ticker's request.
void WireNotices(AppHooks& h) {
  // The listener is taken by value and then moved on, so whatever it captured is not copied a
  // second time on the way to the request.
  h.requestNoticeData = [](std::function<void(const std::string&)> listener) {
    ScoreRankRequest::Instance().RequestNoticeDataAES(std::move(listener));
  };
}

// The scene's sky for the hooks, kept between calls: the whole-world search it replaces made the
// frame the runner enters a new stretch, or a cut-scene ends, one of the longest of a run. The
// active sky (for the track) and any sky (the one a cut-scene switched off) are kept apart; a
// sky that is gone, unloaded or, for the first, switched off is looked for again.
template <bool kIncludeInactive>
Sky* CachedSky() {
  // A struct local to a function template is a different type in each instantiation.
  // CachedSky<false> and CachedSky<true> therefore ask the world for two different services;
  // moving this struct out of the template would make both share one reference.
  struct SkyCache {
    engine::Ref<Sky> sky;
  };
  // The cache is a service of the current world, not a static variable, so the reference is looked
  // up through whichever world is current at the call.
  SkyCache& cache = engine::World::Current().Service<SkyCache>();
  Sky* s = cache.sky.Get();
  // The order matters: the pointer is tested before it is used, the sky before its game object,
  // and the scene pointer before IsLoaded. With kIncludeInactive true the activity test is
  // skipped, so a switched-off sky still counts as a hit.
  if (s && !s->IsBeingDestroyed() && !s->gameObject()->IsBeingDestroyed() &&
      (kIncludeInactive || s->gameObject()->ActiveInHierarchy()) && s->gameObject()->GetScene() &&
      s->gameObject()->GetScene()->IsLoaded())
    return s;
  // Reached when nothing is cached or the cached sky failed a test. A search that finds nothing is
  // not remembered, so while the scene has no matching sky every call searches the world again.
  s = engine::FindObjectOfType<Sky>(kIncludeInactive);
  if (s) cache.sky = s;
  return s;
}
// For changes to the sky being shown: a sky that is switched off is not returned, so the caller
// gets null and leaves it alone.
Sky* ActiveSky() { return CachedSky<false>(); }
// For switching the sky back on, when a search limited to active objects would miss it.
Sky* AnySky() { return CachedSky<true>(); }

// Hooks for the app table. GlobalInit is looked up on each call and may be absent, for example in
// a world that loads the main scene itself.
void WireApp(AppHooks& h) {
  // Three answers are possible: true, false, or nullopt when there is no start-up component to
  // ask. Callers must not read nullopt as "offline".
  h.checkNetwork = []() -> std::optional<bool> {
    if (GlobalInit* g = GlobalInit::Instance()) return g->CheckNetwork();
    return std::nullopt;
  };
  h.setInternetReachability = [](bool ok) {
    if (GlobalInit* g = GlobalInit::Instance()) g->internetReachability = ok;
  };
  // Like checkNetwork, nullopt means that nobody could answer, while false means that the first
  // environment is known and is not the Mine.
  h.firstEnvIsMine = []() -> std::optional<bool> {
    if (GlobalInit* g = GlobalInit::Instance()) return g->firstEnvType() == EnvType::Mine;
    return std::nullopt;
  };
  // With a start-up component the choice goes through its setter. Without one it is written
  // straight to the preferences, where Forest is stored as 0 and any other value as 1, so
  // EnvType::Mine is saved as 1.
  h.setFirstEnvType = [](EnvType env) {
    if (GlobalInit* g = GlobalInit::Instance())
      g->firstEnvType(env);
    else
      engine::Prefs::SetInt("FirstEnv", env == EnvType::Forest ? 0 : 1);
  };
  h.clearFirstLoad = [] {
    if (GlobalInit* g = GlobalInit::Instance()) g->firstLoad = false;
  };
  // After the map's scene swap: the dome shows over the Forest and hides in the Mine.
  h.setSkyMesh = [] {
    if (Sky* s = engine::FindObjectOfType<Sky>(true)) s->SetSkyMesh();
  };
  // Kept as a function of its own because the menu wiring needs this one app hook without the
  // others set here.
  WireNotices(h);
}

// Hooks for the player's server records and the announcements. WireScreenOwners fills the other
// part of the same ScreenHooks table, so a screen that needs both parts needs both calls.
void WireScreens(ScreenHooks& h) {
  // The server's public-profile records, as the settings popup reads and renames them.
  h.playerName = []() -> std::optional<std::string> {
    ::PlayerName* name = ServerManager::Instance().PlayerName();
    if (!name || name->Value().empty()) return std::nullopt;
    return name->Value();
  };
  // current() is tested first; CanUploadPlayerName is asked only when it holds.
  h.canRenamePlayer = [] {
    ServerManager& server = ServerManager::Instance();
    return server.current() && server.CanUploadPlayerName();
  };
  // The rename is dropped without any report when there is no record or its present name is empty.
  // These are the cases in which playerName answers nullopt, so a caller can test that first.
  h.renamePlayer = [](const std::string& newName) {
    ::PlayerName* name = ServerManager::Instance().PlayerName();
    if (!name || name->Value().empty()) return;
    name->UploadKeyValue_Strict(newName);
  };
  // Same rule as playerName: an absent record and an empty code both become nullopt.
  h.countryCode = []() -> std::optional<std::string> {
    ::CountryCode* code = ServerManager::Instance().CountryCode();
    if (!code || code->Value().empty()) return std::nullopt;
    return code->Value();
  };
  // The owner pointer is the key of the registration. The same pointer has to be passed to
  // offPlayerNameChange later, or the handler cannot be matched and taken off.
  h.onPlayerNameChange = [](const void* owner, std::function<void()> handler) {
    ServerManager::Instance().RegisterOnPlayerNameChange(owner, std::move(handler));
  };
  // Paired with offPictureUrlChange in the same way, with the owner as the key.
  h.onPictureUrlChange = [](const void* owner, std::function<void()> handler) {
    ServerManager::Instance().RegisterOnPictrueUrlChange(owner, std::move(handler));
  };
  // Taking off never makes a server record: it may run while the world tears down.
  h.offPlayerNameChange = [](const void* owner) {
    // TryInstance can answer null, in which case there is nothing to unregister. Instance(), used
    // by the registering hooks, returns a reference and offers no such way out.
    if (ServerManager* s = ServerManager::TryInstance()) s->UnregisterOnPlayerNameChange(owner);
  };
  h.offPictureUrlChange = [](const void* owner) {
    if (ServerManager* s = ServerManager::TryInstance()) s->UnregisterOnPictrueUrlChange(owner);
  };
  h.playerPicture = [] { return ServerManager::PlayerPicture(); };

  // The menu's announcement service.
  h.requestNotices = [] { NoticeNetManage::Instance().RequestNoticeInfo(); };
  h.nextNotice = [] { return NoticeNetManage::Instance().GetCurInfo(); };
}

// What the run's screens and the meta-game's screens ask of the meta-game and the rewards.
void WireScreenOwners(ScreenHooks& h) {
  // Rewards.
  h.openRewardVideo = [](int rewardId, const std::string& position, const std::string& reason) {
    VideoLoadingPopup::adType = 2;
    VideoLoadingPopup::rewardId = rewardId;
    VideoLoadingPopup::ad_position = position;
    VideoLoadingPopup::ad_reason = reason;
    if (UIScreenController* ui = UIScreenController::Instance())
      ui->PushPopup(VideoLoadingPopup::kPopupName);
  };
  // Passes the reward with its callback to the manager; the callback is moved, so this lambda
  // keeps no copy of it.
  h.grantReward = [](RewardType type, const std::string& method, const std::string& event3,
                     int amount, bool pay, std::function<void()> callback) {
    FreeRewardManager::Instance().SetRewardType(type, method, event3, amount, pay,
                                                std::move(callback));
  };
  h.helmetTrialRuns = [] { return TrialManager::Instance().IsTestHelm; };
  h.characterTrialRuns = [] { return TrialManager::Instance().IsTestChar; };
  h.endTrial = [] { TrialManager::Instance().End(); };
  // Clears only the preUseTryRole flag. It does not end a trial that is running, which is what
  // endTrial does.
  h.dropPendingTrial = [] { TrialManager::Instance().preUseTryRole = false; };
  h.seasonNeedsUpdate = [] { return GlobalShow::IsNeedUpdate(); };
  h.seasonNewComing = [] { return GlobalShow::IsNewComing(); };
  h.weeklyNeedsUpdate = [] { return WeeklyShow::IsNeedUpdate(); };
  h.weeklyNewComing = [] { return WeeklyShow::IsNewComing(); };
  h.weeklyNeedToShow = [] { return WeeklyShow::IsNeedToShow(); };
  h.sendRedeemCode = [](const std::string& code) { RecodeManager::Instance().SendRecode(code); };

  // Meta-game.
  h.activateModelAnchors = [](bool on) {
    if (UIModelController* models = UIModelController::Instance()) models->ActivateAnchors(on);
  };
  // Sets a flag on the cached helmet screen instead of starting anything itself. With no
  // controller, no cached screen or a screen of another type, the pointer is null and the request
  // is lost.
  h.resetHelmAnimation = [] {
    UIScreenController* ui = UIScreenController::Instance();
    if (auto* helm = ui ? dynamic_cast<HelmScreen*>(ui->GetScreenFromCache("HelmScreen")) : nullptr)
      helm->resetHelmAnimation = true;
  };
  // Writes through the reference that curshowType() returns, so the choice is shared static state
  // and needs no open task popup.
  h.weeklyTaskTabNext = [] { TaskPopup::curshowType() = TaskPopup::ShowType::Weekly; };
  // The return type is written out because the two branches of the conditional, a model pointer
  // and nullptr, must become one pointer type. Null means that there is no factory, or that the
  // factory gave null.
  h.chestModelInCell = [](ChestType type) -> engine::GameObject* {
    ChestModelFactory* factory = ChestModelFactory::Instance();
    return factory ? factory->GetChestInCell(type) : nullptr;
  };
}

// Hooks for the profile code, so that it can reach the server, rewards, shop popups and character
// screens without including them.
void WireProfile(ProfileHooks& h) {
  // Server, rewards and the run's statistics.
  h.uploadPlayerLevel = [](const std::string& level) {
    ServerManager::Instance().UploadPlayerLevel(level);
  };
  h.showDailyLandingAward = [](const DailyLandingAward& award, const std::string& method,
                               std::function<void()> callback) {
    FreeRewardManager::Instance().SetDailyLandingAward(award, method, std::move(callback));
  };
  h.currentTrialIndex = [] { return TrialManager::Instance().CurrentTrialIndex(); };
  // Gives the address of the manager's own member, not a copy. The caller sees later changes to
  // the trial, does not own the object and must not delete it.
  h.currentTrialInfo = [] { return &TrialManager::Instance().currentTrialInfo; };
  // The flag picks the currency that is short: true asks for coins, false for keys. For example,
  // (500, true, true) sets up the popup for a price of 500 coins.
  h.notEnoughCurrency = [](int price, bool isPopup, bool coins) {
    InAppManager::instance().SetupNativePopup(
        price, isPopup, coins ? InAppData::DataType::Coin : InAppData::DataType::Key);
  };
  // The static flag is set before the push so that the popup opens with the right value. Without a
  // controller nothing is shown, but the flag stays changed.
  h.showUpdatePopup = [](bool update) {
    NewUpdatePopup::ShowUpdate() = update;
    if (UIScreenController* ui = UIScreenController::Instance()) ui->PushPopup("NewUpdatePopup");
  };
  h.tutorialUpgradeSkill = [] { return GameStats::Instance().tutorialUpgradeSkill(); };
  h.scoreBooster5Activated = [] {
    return static_cast<bool>(GameStats::Instance().scoreBooster5Activated);
  };

  // Meta-game.
  h.freeUpgradeType = [] { return UpgradeScreen::curFreeType(); };
  h.selectCharacterForPlay = [](Characters::CharacterType type, int themeIndex) {
    UIModelController::SelectCharacterForPlay(type, themeIndex);
  };
  h.characterPurchaseSucceeded = [](Characters::CharacterType type, int themeIndex) {
    CharacterScreenManager::Instance().CharacterPurchaseSuccessful(type, themeIndex);
  };
  h.characterPurchaseFailed = [] { CharacterScreenManager::Instance().CharacterPurchaseFailure(); };

  // Screen controller.
  h.pushPopup = [](const std::string& name) {
    if (UIScreenController* ui = UIScreenController::Instance()) ui->PushPopup(name);
  };
  h.queuePopupAfterActive = [](const std::string& name) {
    if (UIScreenController* ui = UIScreenController::Instance())
      ui->QueuePopupRightAfterCurrentActivePopup(name);
  };
  h.queueChest = [] {
    if (UIScreenController* ui = UIScreenController::Instance()) ui->QueueChest();
  };
  // No controller gives an empty string here. The RunHooks hook of the same name answers nullopt
  // instead, so the two are not interchangeable.
  h.topScreenName = []() -> std::string {
    UIScreenController* ui = UIScreenController::Instance();
    return ui ? ui->GetTopScreenName() : std::string();
  };
}

// Hooks for the track and its moving objects. They are written to work without a run controller, a
// runner or audio, so the fallback values below are part of what the track code relies on.
void WireTrack(TrackHooks& h) {
  // Run controller.
  h.rootTrack = []() -> TrackPiece* {
    Game* g = Game::Instance();
    return g ? g->rootTrack.Get() : nullptr;
  };
  h.initTrackRoot = [] {
    if (Game* g = Game::Instance()) g->InitTrackRoot();
  };
  h.setInvincibleShowChange = [](bool on) {
    if (Game* g = Game::Instance()) g->IninvincibleShowChange = on;
  };
  h.pickupTransition = [] {
    if (Game* g = Game::Instance()) g->PickupTransition();
  };

  // Runner and its track follower.
  h.characterZ = [] {
    Character* c = Character::Instance();
    return c ? c->z : 0.0f;
  };
  // Goes from the runner to its forward movement to the piece. Each link may be missing, and a gap
  // anywhere gives null instead of a crash.
  h.characterPiece = []() -> TrackPiece* {
    Character* c = Character::Instance();
    CharacterMoveForward* mf = c ? c->characterMoveForward() : nullptr;
    return mf ? mf->OnTrackPiece() : nullptr;
  };
  // Same chain as characterPiece; with a link missing, the choice of the next piece is simply not
  // made.
  h.chooseNextTrackPiece = [](TrackPiece* p) {
    Character* c = Character::Instance();
    if (CharacterMoveForward* mf = c ? c->characterMoveForward() : nullptr)
      mf->ChooseNextTrackPiece(p);
  };
  h.moveBack = [] {
    Character* c = Character::Instance();
    CharacterMoveForward* mf = c ? c->characterMoveForward() : nullptr;
    return mf && mf->MoveBack;
  };

  // Profile.
  h.tutorialStep = [] { return PlayerInfo::Instance().tutorialStep(); };
  h.tutorialForest = [] { return PlayerInfo::TutorialForest(); };
  // The environment crosses this hook as a plain number and setForceNextEnvType casts it back
  // without a range check, so callers should pass only numbers that came from EnvType.
  h.forceNextEnvType = [] { return static_cast<int>(PlayerInfo::Instance().forceNextEnvType()); };
  h.setForceNextEnvType = [](int env) {
    PlayerInfo::Instance().forceNextEnvType(static_cast<EnvType>(env));
  };
  h.amountOfLevel = [] { return PlayerInfo::Instance().amountOfLevel(); };
  h.setCurrentScene = [](EnvType env) { PlayerInfo::currentScene(env); };

  // Start-up.
  // Without the start-up component (a world that loads the main scene itself) the run
  // controller's own first environment stands.
  h.globalFirstEnvType = [] {
    if (GlobalInit* g = GlobalInit::Instance()) return g->firstEnvType();
    TrackController* tc = TrackController::Instance();
    return tc ? tc->firstEnvType : GlobalInit::StoredFirstEnvType();
  };
  h.debugSwitch = [] {
    GlobalInit* g = GlobalInit::Instance();
    return g && g->debug;
  };

  // The sky of the scene (none in bare test worlds: nothing is made for them).
  h.changeSky = [](const Environment& env) {
    if (Sky* s = ActiveSky()) s->ChangeSky(env);
  };
  h.changeTintValue = [](bool indoor) {
    if (Sky* s = ActiveSky()) s->ChangeTintValue(indoor);
  };

  // Analytics, audio and camera.
  h.analyticsTrack = [](const std::string& action, const std::string& a, const std::string& b) {
    OrbisSdk::TrackEvent(action, a + "," + b);
  };
  h.isMusicPlaying = [](const std::string& name) {
    AudioPlayer* a = AudioPlayer::Instance();
    return a && a->IsMusicPlaying(name);
  };
  h.playMusic = [](const std::string& name) {
    if (AudioPlayer* a = AudioPlayer::Instance()) a->PlayMusic(name, 0.5f, 0.5f, 0.5f);
  };
  // Only the main camera is touched; with none, the colour is not kept for a camera that appears
  // later.
  h.setCameraBackground = [](engine::Color colour) {
    if (engine::Camera* c = engine::Camera::main()) c->backgroundColor = colour;
  };
  h.playSound = [](const std::string& name, bool restart) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(name, restart);
  };
  h.soundWorld = [] { return AudioPlayer::SoundWorld != 0; };
  // The argument is a key into the string table, not the text itself. It is looked up only when
  // there is a controller to show the result.
  h.queueMessage = [](const std::string& key) {
    if (UISliderInController* s = UISliderInController::Instance()) s->QueueMessage(Strings::Get(key));
  };

  // The run as the track's movers see it.
  h.runReady = [] {
    Game* g = Game::Instance();
    return g && g->awakeDone;
  };
  // Zero stands for "no run" here and in the two speed hooks below, so a caller that divides by a
  // speed has to guard against it.
  h.currentSpeed = [] {
    Game* g = Game::Instance();
    return g ? g->currentSpeed : 0.0f;
  };
  h.minSpeed = [] {
    Game* g = Game::Instance();
    return g ? g->speed.min : 0.0f;
  };
  h.normalizedGameSpeed = [] {
    Game* g = Game::Instance();
    return g ? g->NormalizedGameSpeed() : 0.0f;
  };
  // With no run controller the answer is false, so false does not prove that a runner is alive;
  // isInGame tells whether a run is going on.
  h.isDead = [] {
    Game* g = Game::Instance();
    return g && g->isDead;
  };
  h.isInGame = [] {
    Game* g = Game::Instance();
    return g && g->IsInGame.Value();
  };
  // The position of the character controller's transform is preferred, and the runner's own
  // transform is used only when there is no controller. Without a runner the result is a
  // default-constructed vector.
  h.runnerPosition = [] {
    Character* c = Character::Instance();
    if (!c) return engine::Vector3();
    if (engine::CharacterController* cc = c->characterController.Get())
      return cc->transform()->Position();
    return c->transform()->Position();
  };
  // This camera is reached through the runner, while shakeCamera below reaches its camera through
  // the run controller, so the two hooks depend on different objects being present.
  h.runnerCamera = []() -> engine::Transform* {
    Character* c = Character::Instance();
    GameCamera* cam = c ? c->characterCamera.Get() : nullptr;
    return cam ? cam->transform() : nullptr;
  };
  // With no runner the answer is lane 1, not 0 as in the other numeric hooks, so callers that use
  // it as an index get a lane other than the first.
  h.runnerTargetLane = [] {
    Character* c = Character::Instance();
    return c ? c->TrackIndexTarget : 1;
  };
  // A missing runner or controller counts as not grounded.
  h.runnerGrounded = [] {
    Character* c = Character::Instance();
    engine::CharacterController* cc = c ? c->characterController.Get() : nullptr;
    return cc && cc->isGrounded;
  };
  h.shakeCamera = [](float intensity, float duration, float frequency) {
    Game* g = Game::Instance();
    if (GameCamera* cam = g ? g->characterCamera.Get() : nullptr)
      cam->Shake(intensity, duration, frequency, 0);
  };
  // Works with addWallHint: this one asks whether the hint should be shown for an environment, the
  // other records it, and both take the environment so that each is handled separately.
  h.wallHintDue = [](EnvType env) { return PlayerInfo::Instance().CheckWallWalkingTutorial(env); };
  h.addWallHint = [](EnvType env) { PlayerInfo::Instance().AddWallWalkingTutorial(env); };
}

// The part of RunHooks that acts on the world: sky, coins, cut-scenes, rides and the in-run
// screen. Only the full wiring calls it, so in the smaller set-ups these hooks are left unfilled
// by this code.
void WireRun(RunHooks& h) {
  // The sky: its first weather at every menu stage and run start; shown again with the run.
  h.skyInit = [] {
    if (Sky* s = engine::FindObjectOfType<Sky>()) s->Init();
  };
  // Needs AnySky, since the sky to be shown is normally inactive at this point and ActiveSky would
  // not return it.
  h.skyShow = [] {
    if (Sky* s = AnySky()) s->gameObject()->SetActive(true);
  };

  // Flight coins, high coin lines and the power-up spawn selector.
  h.spawnFlightCoins = [](float startZ, float length, float height) {
    if (InAirCoinsManager* m = InAirCoinsManager::Instance()) m->Spawn(startZ, length, height);
  };
  h.releaseFlightCoins = [] {
    if (InAirCoinsManager* m = InAirCoinsManager::Instance()) m->ReleaseCoins();
  };
  h.clearTopLevelLines = [] {
    if (CoinLineManager* m = CoinLineManager::Instance()) m->ClearTopLevelLines();
  };
  // Registered() is asked first because Instance() gives a reference and cannot report absence;
  // with no manager registered, the restart is skipped.
  h.restartSpawnUpgrade = [] {
    if (SpawnUpgradeManager::Registered()) SpawnUpgradeManager::Instance().Restart();
  };

  // Cut-scenes.
  h.resetTimeLine = [] {
    if (TimeLineCtl* t = TimeLineCtl::Instance()) t->ResetTimeLine();
  };
  h.playCutScene = [](const std::string& operation) {
    if (TimeLineCtl* t = TimeLineCtl::Instance()) t->Call(operation);
  };
  // Lets a caller find out beforehand whether playCutScene will reach anything, since that hook
  // does nothing when the controller is missing.
  h.cutScenesReady = [] { return TimeLineCtl::Instance() != nullptr; };
  // False means either that the director is not playing or that there is no controller, so a
  // caller waiting for a scene to end is not held up by a missing controller.
  h.cutScenePlaying = [](const std::string& director) {
    TimeLineCtl* t = TimeLineCtl::Instance();
    return t && t->IsPlaying(director);
  };
  // Rides: the mine cart, and the hill ride's end when the run is left.
  h.tramcarActive = [] { return Tramcar::Instance().IsActive(); };
  h.stopTramcar = [] { Tramcar::Instance().Stop(StopFlag::STOP); };
  // The ride starts by being added to the run's attachments, which requires both a run controller
  // and its attachment collection. The collection gets the address of the shared Tramcar, the same
  // object that tramcarActive and stopTramcar use.
  h.startTramcar = [] {
    Game* g = Game::Instance();
    if (g && g->attachment) g->attachment->Add(&Tramcar::Instance());
  };
  h.hillOver = [] { HillAttach::Instance().HillOver(true); };

  // Robbers (the start-up's list).
  h.resetRobberList = [] {
    if (GlobalInit* g = GlobalInit::Instance()) g->ResetRobberlist();
  };

  // The track's movers, and the leaderboard's rival banner.
  h.activateAutoPilot = [] { MovingO::ActivateAutoPilot(); };
  h.newBestScore = [](int score) {
    if (HighestScoreSystem* s = HighestScoreSystem::Instance()) s->End(score);
  };

  // In-run screen.
  h.clearIngameSkillFlags = [] {
    IngameScreen::inSkillTime() = false;
    IngameScreen::canUserSkill() = false;
  };
  // The result tells whether a screen was there to receive the change, not whether the button is
  // visible: hiding it successfully also returns true.
  h.setPauseButtonVisibility = [](bool visible) {
    IngameScreen* screen = IngameScreen::Instance();
    if (!screen) return false;
    screen->SetPauseButtonVisibility(visible);
    return true;
  };
  h.ingameCountDown = [] {
    if (IngameScreen* screen = IngameScreen::Instance()) screen->CountDown();
  };
}

// What the run asks of the screens, the character screen and the settings: filled for a run and
// for the menu preview scenes alike.
UIScreenController* ScreensIfInstanced() {
  return UIScreenController::isInstanced ? UIScreenController::Instance() : nullptr;
}

void WireRunScreens(RunHooks& h) {
  h.inSkillTime = [] { return IngameScreen::inSkillTime(); };

  // Screen controller.
  h.queuePopup = [](const std::string& name) {
    if (UIScreenController* ui = ScreensIfInstanced()) ui->QueuePopup(name);
  };
  h.gameOverTriggered = [] {
    if (UIScreenController* ui = ScreensIfInstanced()) ui->GameOverTriggered();
  };
  h.showMainMenu = [] {
    if (UIScreenController* ui = ScreensIfInstanced()) ui->ShowMainMenu();
  };
  h.pushScreen = [](const std::string& name) {
    if (UIScreenController* ui = ScreensIfInstanced()) ui->PushScreen(name);
  };
  // nullopt means that there is no controller, which the caller can tell apart from a controller
  // whose top screen has an empty name.
  h.topScreenName = []() -> std::optional<std::string> {
    if (UIScreenController* ui = ScreensIfInstanced()) return ui->GetTopScreenName();
    return std::nullopt;
  };
  // No controller answers false, the same as a queue with popups waiting, so a caller that waits
  // for an empty queue keeps waiting until a controller exists.
  h.popupQueueEmpty = [] {
    UIScreenController* ui = UIScreenController::Instance();
    return ui && ui->IsPopupQueueEmpty();
  };
  h.tabletDevice = [] {
    UIScreenController* ui = ScreensIfInstanced();
    return ui && ui->curDeviceType == UIScreenController::DeviceType::iPad;
  };
  h.tallPhoneDevice = [] {
    UIScreenController* ui = UIScreenController::Instance();
    return ui && ui->curDeviceType == UIScreenController::DeviceType::iPhoneX;
  };
  // Writes a static flag, so it takes effect whether or not a controller exists.
  h.setGetBtnPressed = [](bool pressed) { UIScreenController::isGetBtnPressed = pressed; };
  // Lends the controller's root. Null means no controller or no root, and the caller does not take
  // ownership.
  h.uiRoot = []() -> engine::ui::UIRoot* {
    UIScreenController* ui = UIScreenController::Instance();
    return ui ? ui->root.Get() : nullptr;
  };

  // Character screen and the model anchors.
  h.shownThemeIndex = [] { return CharacterScreenManager::Instance().currentCThemeShownIndex; };
  h.setShownThemeIndex = [](int themeIndex) {
    CharacterScreenManager::Instance().currentCThemeShownIndex = themeIndex;
  };
  h.shownCharacter = [] { return CharacterScreenManager::Instance().currenCharacterShown(); };
  h.selectCharacter = [](Characters::CharacterType type, int themeIndex) {
    CharacterScreenManager::Instance().SelectCharacter(type, themeIndex);
  };
  h.selectCharacterForPlay = [](Characters::CharacterType type, int themeIndex) {
    UIModelController::SelectCharacterForPlay(type, themeIndex);
  };

  // Settings.
  h.soundVolume = [] { return Settings::optionSoundVolume(); };
}

// What the run asks of the pickups: the world's timed power-ups and the runner's pickup effect.
// Filled wherever a run controller or a runner may stand (a run, the menu preview scenes, test
// worlds), so the runner always meets the power-ups it did before.
void WireRunPickups(RunHooks& h) {
  // Instance() returns a reference, so these three pointers are never null. The written return
  // types turn the concrete power-ups into the interfaces the run knows, and the objects stay
  // owned by their own classes.
  h.shieldPowerup = []() -> RunShield* { return &Shield::Instance(); };
  h.coinMagnetPowerup = []() -> RunCoinMagnet* { return &CoinMagnet::Instance(); };
  h.doubleScorePowerup = []() -> ICharacterAttachment* {
    return &DoubleScoreMultiplier::Instance();
  };
  // Searches the runner's children on each call and wraps the result in a reference, which is
  // empty when nothing is found. The runner is expected to keep the result, as resetCoinEffect
  // reads a stored one.
  h.pickupParticles = [](Character& runner) {
    return engine::Ref<PickupParticles>(runner.GetComponentInChildren<PickupParticles>(true));
  };
  // Uses the reference already held by the runner, without a search. Either the particles or their
  // coin effect may be missing, and then nothing is moved.
  h.resetCoinEffect = [](Character& runner) {
    if (PickupParticles* p = runner.CharacterPickupParticleSystem.Get())
      if (p->CoinEFX) p->CoinEFX->SetLocalPosition(PickupParticles::coinEfxOffset());
  };
}

// A template, since the hooks have different signatures. The hook is only tested for being empty:
// it is neither copied nor called, so the check has no side effects in the game.
template <class F>
void Check(std::vector<std::string>& out, const char* name, const F& hook) {
  if (!hook) out.emplace_back(name);
}

}  // namespace

// Returns the names of the empty hooks in the order checked below, or an empty list when all of
// these are filled. The list is kept by hand, so a hook added to a table is reported only once it
// has a line here too.
std::vector<std::string> UnwiredHooks() {
  std::vector<std::string> out;
  const AppHooks& a = AppHooks::Instance();
// The name is used twice: as the member to test and, through #n, as text.
// GAME_APP_HOOK(checkNetwork) tests a.checkNetwork and would report "AppHooks.checkNetwork". A
// misspelt name fails to compile instead of going unnoticed.
#define GAME_APP_HOOK(n) Check(out, "AppHooks." #n, a.n)
  GAME_APP_HOOK(checkNetwork);
  GAME_APP_HOOK(setInternetReachability);
  GAME_APP_HOOK(firstEnvIsMine);
  GAME_APP_HOOK(setFirstEnvType);
  GAME_APP_HOOK(clearFirstLoad);
  GAME_APP_HOOK(setSkyMesh);
  GAME_APP_HOOK(requestNoticeData);
#undef GAME_APP_HOOK
  const ProfileHooks& p = ProfileHooks::Instance();
// Each table has its own macro because the prefix and the local variable differ. Each is undefined
// after its block so that it cannot be used on the wrong table.
#define GAME_PROFILE_HOOK(n) Check(out, "ProfileHooks." #n, p.n)
  GAME_PROFILE_HOOK(uploadPlayerLevel);
  GAME_PROFILE_HOOK(showDailyLandingAward);
  GAME_PROFILE_HOOK(currentTrialIndex);
  GAME_PROFILE_HOOK(currentTrialInfo);
  GAME_PROFILE_HOOK(notEnoughCurrency);
  GAME_PROFILE_HOOK(showUpdatePopup);
  GAME_PROFILE_HOOK(tutorialUpgradeSkill);
  GAME_PROFILE_HOOK(scoreBooster5Activated);
  GAME_PROFILE_HOOK(freeUpgradeType);
  GAME_PROFILE_HOOK(selectCharacterForPlay);
  GAME_PROFILE_HOOK(characterPurchaseSucceeded);
  GAME_PROFILE_HOOK(characterPurchaseFailed);
  GAME_PROFILE_HOOK(pushPopup);
  GAME_PROFILE_HOOK(queuePopupAfterActive);
  GAME_PROFILE_HOOK(queueChest);
  GAME_PROFILE_HOOK(topScreenName);
#undef GAME_PROFILE_HOOK
  const ScreenHooks& s = ScreenHooks::Instance();
#define GAME_SCREEN_HOOK(n) Check(out, "ScreenHooks." #n, s.n)
  GAME_SCREEN_HOOK(playerName);
  GAME_SCREEN_HOOK(canRenamePlayer);
  GAME_SCREEN_HOOK(renamePlayer);
  GAME_SCREEN_HOOK(countryCode);
  GAME_SCREEN_HOOK(onPlayerNameChange);
  GAME_SCREEN_HOOK(onPictureUrlChange);
  GAME_SCREEN_HOOK(offPlayerNameChange);
  GAME_SCREEN_HOOK(offPictureUrlChange);
  GAME_SCREEN_HOOK(playerPicture);
  GAME_SCREEN_HOOK(requestNotices);
  GAME_SCREEN_HOOK(nextNotice);
  GAME_SCREEN_HOOK(openRewardVideo);
  GAME_SCREEN_HOOK(grantReward);
  GAME_SCREEN_HOOK(helmetTrialRuns);
  GAME_SCREEN_HOOK(characterTrialRuns);
  GAME_SCREEN_HOOK(endTrial);
  GAME_SCREEN_HOOK(dropPendingTrial);
  GAME_SCREEN_HOOK(seasonNeedsUpdate);
  GAME_SCREEN_HOOK(seasonNewComing);
  GAME_SCREEN_HOOK(weeklyNeedsUpdate);
  GAME_SCREEN_HOOK(weeklyNewComing);
  GAME_SCREEN_HOOK(weeklyNeedToShow);
  GAME_SCREEN_HOOK(sendRedeemCode);
  GAME_SCREEN_HOOK(activateModelAnchors);
  GAME_SCREEN_HOOK(resetHelmAnimation);
  GAME_SCREEN_HOOK(weeklyTaskTabNext);
  GAME_SCREEN_HOOK(chestModelInCell);
#undef GAME_SCREEN_HOOK
  const TrackHooks& t = TrackHooks::Instance();
#define GAME_TRACK_HOOK(n) Check(out, "TrackHooks." #n, t.n)
  GAME_TRACK_HOOK(rootTrack);
  GAME_TRACK_HOOK(initTrackRoot);
  GAME_TRACK_HOOK(setInvincibleShowChange);
  GAME_TRACK_HOOK(pickupTransition);
  GAME_TRACK_HOOK(characterZ);
  GAME_TRACK_HOOK(characterPiece);
  GAME_TRACK_HOOK(chooseNextTrackPiece);
  GAME_TRACK_HOOK(moveBack);
  GAME_TRACK_HOOK(tutorialStep);
  GAME_TRACK_HOOK(tutorialForest);
  GAME_TRACK_HOOK(forceNextEnvType);
  GAME_TRACK_HOOK(setForceNextEnvType);
  GAME_TRACK_HOOK(amountOfLevel);
  GAME_TRACK_HOOK(setCurrentScene);
  GAME_TRACK_HOOK(globalFirstEnvType);
  GAME_TRACK_HOOK(debugSwitch);
  GAME_TRACK_HOOK(analyticsTrack);
  GAME_TRACK_HOOK(isMusicPlaying);
  GAME_TRACK_HOOK(playMusic);
  GAME_TRACK_HOOK(changeSky);
  GAME_TRACK_HOOK(changeTintValue);
  GAME_TRACK_HOOK(setCameraBackground);
  GAME_TRACK_HOOK(runReady);
  GAME_TRACK_HOOK(currentSpeed);
  GAME_TRACK_HOOK(minSpeed);
  GAME_TRACK_HOOK(normalizedGameSpeed);
  GAME_TRACK_HOOK(isDead);
  GAME_TRACK_HOOK(isInGame);
  GAME_TRACK_HOOK(runnerPosition);
  GAME_TRACK_HOOK(runnerCamera);
  GAME_TRACK_HOOK(runnerTargetLane);
  GAME_TRACK_HOOK(runnerGrounded);
  GAME_TRACK_HOOK(playSound);
  GAME_TRACK_HOOK(soundWorld);
  GAME_TRACK_HOOK(shakeCamera);
  GAME_TRACK_HOOK(queueMessage);
  GAME_TRACK_HOOK(wallHintDue);
  GAME_TRACK_HOOK(addWallHint);
#undef GAME_TRACK_HOOK
  const RunHooks& r = RunHooks::Instance();
// These names are filled by three functions, WireRun, WireRunScreens and WireRunPickups, so after
// a smaller wiring the world-facing ones are expected to be listed.
#define GAME_RUN_HOOK(n) Check(out, "RunHooks." #n, r.n)
  GAME_RUN_HOOK(skyInit);
  GAME_RUN_HOOK(skyShow);
  GAME_RUN_HOOK(spawnFlightCoins);
  GAME_RUN_HOOK(releaseFlightCoins);
  GAME_RUN_HOOK(clearTopLevelLines);
  GAME_RUN_HOOK(restartSpawnUpgrade);
  GAME_RUN_HOOK(shieldPowerup);
  GAME_RUN_HOOK(coinMagnetPowerup);
  GAME_RUN_HOOK(doubleScorePowerup);
  GAME_RUN_HOOK(pickupParticles);
  GAME_RUN_HOOK(resetCoinEffect);
  GAME_RUN_HOOK(tramcarActive);
  GAME_RUN_HOOK(stopTramcar);
  GAME_RUN_HOOK(startTramcar);
  GAME_RUN_HOOK(hillOver);
  GAME_RUN_HOOK(playCutScene);
  GAME_RUN_HOOK(cutScenesReady);
  GAME_RUN_HOOK(resetTimeLine);
  GAME_RUN_HOOK(cutScenePlaying);
  GAME_RUN_HOOK(resetRobberList);
  GAME_RUN_HOOK(activateAutoPilot);
  GAME_RUN_HOOK(topMenuOnNewGameStart);
  GAME_RUN_HOOK(clearIngameSkillFlags);
  GAME_RUN_HOOK(setPauseButtonVisibility);
  GAME_RUN_HOOK(ingameCountDown);
  GAME_RUN_HOOK(newBestScore);
  GAME_RUN_HOOK(inSkillTime);
  GAME_RUN_HOOK(queuePopup);
  GAME_RUN_HOOK(gameOverTriggered);
  GAME_RUN_HOOK(showMainMenu);
  GAME_RUN_HOOK(pushScreen);
  GAME_RUN_HOOK(topScreenName);
  GAME_RUN_HOOK(popupQueueEmpty);
  GAME_RUN_HOOK(tabletDevice);
  GAME_RUN_HOOK(tallPhoneDevice);
  GAME_RUN_HOOK(setGetBtnPressed);
  GAME_RUN_HOOK(uiRoot);
  GAME_RUN_HOOK(shownThemeIndex);
  GAME_RUN_HOOK(setShownThemeIndex);
  GAME_RUN_HOOK(shownCharacter);
  GAME_RUN_HOOK(selectCharacter);
  GAME_RUN_HOOK(selectCharacterForPlay);
  GAME_RUN_HOOK(soundVolume);
#undef GAME_RUN_HOOK
  // Appends to the same list, so robber hooks come last in the result.
  UnwiredRobberHooks(out);
  return out;
}

// For worlds that need only the profile's hooks; the other tables are left as they are.
void WireProfileHooks() {
  WireProfile(ProfileHooks::Instance());
}

// Fills only the rewards and meta-game part of ScreenHooks. The player name, country, picture and
// announcement hooks come from WireScreens and are not set here.
void WireScreenHooks() {
  WireScreenOwners(ScreenHooks::Instance());
}

// Screens and pickups are filled together because both belong to RunHooks and a runner may need
// either. Sky, rides and cut-scenes are not included.
void WireRunScreenHooks() {
  WireRunScreens(RunHooks::Instance());
  WireRunPickups(RunHooks::Instance());
}

// The menu's selection: everything for profile and screens, but of the app table only the
// announcement request, and of the run table only the screen and pickup hooks. Track, world-facing
// run hooks and robbers are left out.
void WireMenuHooks() {
  WireProfile(ProfileHooks::Instance());
  WireScreens(ScreenHooks::Instance());
  WireScreenOwners(ScreenHooks::Instance());
  WireNotices(AppHooks::Instance());
  WireRunScreens(RunHooks::Instance());
  WireRunPickups(RunHooks::Instance());
}

// The full set for the game. The functions that share a table in this file assign different hooks,
// so their order is free, and calling this again only puts equal lambdas in place of the old ones.
void WireHooks() {
  WireApp(AppHooks::Instance());
  WireProfile(ProfileHooks::Instance());
  WireScreens(ScreenHooks::Instance());
  WireScreenOwners(ScreenHooks::Instance());
  WireTrack(TrackHooks::Instance());
  WireRun(RunHooks::Instance());
  WireRunScreens(RunHooks::Instance());
  WireRunPickups(RunHooks::Instance());
  WireRobbers(RobberHooks::Instance());
  // Has to stay last: run before any of the calls above, it would report hooks that are about to
  // be filled. An empty hook is only logged, one line each, and does not stop the start.
  for (const std::string& name : UnwiredHooks())
    engine::Log::Info(name + " is empty: nothing in the game answers it yet");
}
