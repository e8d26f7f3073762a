/*
 * Turns the finished run's stats into a result and plays it out as a chain of coroutines. Show
 * compares the profile's run count with the last settled one, and for a new run Settle raises the
 * coins, computes the final score and queues any waiting popups. Control then passes to
 * SetupAfterChest, either directly or when the chest popup closes, and that starts ShowGameOver.
 * ShowGameOver waits for popups, plays the missions and launches CountUpCoins, which ends by
 * opening the claim panel. The steps hand over through fields such as scoreFrom, collectedCoinsTo,
 * isNewHighscore and hasBeenSetupAfterAGame, so their order matters.
 */
#include "src/ui/GameOverScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "src/app/AdStrategy.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/profile/Saturate.h"
#include "src/profile/ShopManager.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/run/SaveMeManager.h"
#include "src/track/TrackController.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(GameOverScreen)

namespace {
using widget_ops::SetActive;
using widget_ops::SetText;
// Switches the label's parent object, so whatever else sits under that parent appears and
// disappears with the text. A missing label or a label without a parent is left alone.
void ShowParent(const engine::Ref<engine::ui::UILabel>& label, bool on) {
  if (engine::ui::UILabel* l = label.Get())
    if (engine::Transform* p = l->transform()->Parent()) p->gameObject()->SetActive(on);
}
// Replaces "{0}" with the value.
using widget_ops::Format;
// Whole numbers, halves to even.
int RoundEven(double v) {
  // nearbyint follows the current rounding mode, which by default sends ties to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}
using widget_ops::SmoothStep;
// A popup counts as built when the controller already holds it or a prefab exists under either
// spelling of the folder. GoOnToChestsOrSetup asks this first, because the result would otherwise
// wait for the close of a popup that cannot open.
bool ChestPopupBuilt(const UIScreenController& c) {
  return c.GetScreenFromCache(GameOverScreen::kChestPopup) ||
         engine::Resources::Exists(std::string("Prefabs/popups/") + GameOverScreen::kChestPopup) ||
         engine::Resources::Exists(std::string("Prefabs/Popups/") + GameOverScreen::kChestPopup);
}
constexpr const char* kFootClip = "GameOverScreen_FootUp";
constexpr const char* kShowState = "GameOver_show";
}  // namespace

// Registers the methods that can be called by name. The cast is needed because the celebration
// method is overloaded and its bare address would be ambiguous.
void GameOverScreen::Methods(engine::MethodTable<GameOverScreen>& m) {
  // Clips pass a number that is not read.
  m.Add("PushNewHighScoreCelebrationScreen",
        static_cast<void (GameOverScreen::*)(const std::string&)>(
            &GameOverScreen::PushNewHighScoreCelebrationScreen));
  m.Add("SetupAfterChest", &GameOverScreen::SetupAfterChest);
}

GameOverScreen* GameOverScreen::Find() {
  UIScreenController* c = UIScreenController::Instance();
  // The cast also yields null when the cached screen under this name is of another type, so
  // callers have one null case to test.
  return c ? dynamic_cast<GameOverScreen*>(c->GetScreenFromCache(kScreenName)) : nullptr;
}

float GameOverScreen::CountUpDuration(int coins) {
  // Grows linearly from 0.3 seconds at 0 coins to 3 seconds at 200 and stays there: 100 coins give
  // 0.3 + 2.7 * 0.5 = 1.65. The 0.3 base also keeps the divisor in CountUpCoins above zero for a
  // run without coins.
  return 0.3f + (3 - 0.3f) * std::min(1.0f, static_cast<float>(coins) / 200);
}

// ---- life ----
void GameOverScreen::Init() {
  UIBaseScreen::Init();
  scoreCounterSoundPlayer = gameObject()->GetComponent<ScoreCounterSoundPlayer>();
  if (GameOverNewUI* ui = selectUI.Get()) ui->Init(this);
  SetText(titleLabel, Strings::Get(LanguageKey::GAMEOVER_TITLE));
  // The chest opening's close reaches SetupAfterChest here too; it runs once either way.
  if (UIScreenController* c = UIScreenController::Instance()) {
    // The handler holds a Ref and tests it before use, since the controller can outlive this
    // screen. The id is kept so that OnDestroy can remove the handler.
    engine::Ref<GameOverScreen> self(this);
    popupClosedId_ = c->OnPopupClosed.Add([self](const std::string& name) {
      if (self) self->OnPopupClosed(name);
    });
  }
}

void GameOverScreen::OnPopupClosed(const std::string& name) {
  if (name != kChestPopup) return;
  UIScreenController* c = UIScreenController::Instance();
  // The name of the top screen is checked because a chest popup may also close over some other
  // screen, where this result must not start playing.
  if (c && c->GetTopScreenName() == kScreenName) SetupAfterChest();
}

void GameOverScreen::OnEnable() {
  if (engine::Animator* a = coinEffectAnr.Get()) a->gameObject()->SetActive(false);
  // The subscription is dropped again in OnDisable, so a finished video is handled here while the
  // screen is enabled.
  ads_.Subscribe(engine::WhileAlive(this, [this](OrbisSdk::AdEventType type, int id,
                                                 const std::string&) { OnAdEvent(type, id); }));
  if (engine::GameObject* g = showGo.Get()) g->transform()->SetLocalPosition({0, 655, 0});
  SetText(rankLabel, Strings::Get(LanguageKey::BUTTON_LABEL_RANK));
  SetText(restartLabel, Strings::Get(LanguageKey::BUTTON_LABEL_GO));
  RefreshLevelDisplay();
}

void GameOverScreen::OnDisable() {
  ads_.Unsubscribe();
  if (AdStrategy* a = AdStrategy::Instance()) a->CloseNativeAd();
}

void GameOverScreen::GainFocus() {
  UIBaseScreen::GainFocus();
  for (auto& c : boxcols)
    if (c) c->SetEnabled(true);
  if (engine::ui::UICollider* c = fbshareCollider.Get()) c->SetEnabled(true);
  if (engine::GameObject* n = newhigh.Get())
    if (engine::Transform* fx = n->transform()->Find("FX_gaofenjiesuan"))
      fx->gameObject()->SetActive(true);
}

void GameOverScreen::LooseFocus() {
  UIBaseScreen::LooseFocus();
  if (engine::GameObject* n = newhigh.Get())
    if (engine::Transform* fx = n->transform()->Find("FX_gaofenjiesuan"))
      fx->gameObject()->SetActive(false);
  if (engine::ui::UICollider* c = fbshareCollider.Get()) c->SetEnabled(true);
}

void GameOverScreen::Hide() {
  if (UISliderInController* s = UISliderInController::Instance()) s->Stop(false);
  if (GameOverNewUI* ui = selectUI.Get()) ui->Hide();
  UIBaseScreen::Hide();
}

// ---- settling ----
void GameOverScreen::Show() {
  PlayerInfo& p = PlayerInfo::Instance();
  // settledRun_ starts at -1, and the second test keeps that start value from ever matching as a
  // settled run. Settle overwrites the coin total with the raised one, so running it twice for one
  // run would apply the percentage twice.
  if (settledRun_ == p.numberOfRuns() && settledRun_ >= 0) {
    // Back from a screen pushed over the result: this run is settled already.
    UIBaseScreen::Show();
    if (GameOverNewUI* ui = selectUI.Get()) ui->gameObject()->SetActive(true);
    if (UISliderInController* s = UISliderInController::Instance()) s->Stop(true);
    return;
  }
  // Recorded before Settle does its work, so a Show that arrives in the meantime takes the branch
  // above instead of settling again.
  settledRun_ = p.numberOfRuns();
  Settle();
}

void GameOverScreen::Settle() {
  PlayerInfo& p = PlayerInfo::Instance();
  GameStats& stats = GameStats::Instance();
  Game* game = Game::Instance();
  UIScreenController* controller = UIScreenController::Instance();
  // 1. Analytics.
  if (p.numberOfRuns() > 1) OrbisSdk::Track("Constants.ACTION_LEVEL_END", "0", "0");
  TrackController* track = TrackController::Instance();
  GameStats::recordSceneRun(true, SaveMeManager::_numberInCurrentRun(),
                            track ? track->SubtrackId() : 0, game ? game->GetDuration() : 0);
  // 2.
  UIBaseScreen::Show();
  p.gameOverFullAdCount(SaturatingAdd(p.gameOverFullAdCount(), 1));
  // 3. Everything back to its start.
  if (engine::Animation* foot = BottomAni.Get()) {
    // Sampling at time 0 puts the foot bar in the clip's first pose before the clip is stopped.
    // Stopping without the sample could leave it in the pose of the previous result.
    if (engine::AnimationState* s = foot->State(kFootClip)) {
      foot->Play(kFootClip);
      s->time = 0;
      foot->Sample();
      foot->Stop();
    }
    foot->SetEnabled(false);
  }
  // Both animators are rewound while their blocks have not yet been hidden by the lines below;
  // ShowGameOver plays the same state again when a block's turn comes.
  for (auto* a : {ScoreAni.Get(), TaskAni.Get()})
    if (a) a->Play(kShowState, 0, 0);
  SetActive(ScoreBlock, false);
  SetActive(TaskBlock, false);
  SetActive(showGo, false);
  if (controller)
    if (UIBaseScreen* ingame = controller->GetScreenFromCache("IngameUI"))
      ingame->gameObject()->SetActive(false);
  // 4. The character's coin bonus on top of the doubled run coins.
  int percent = 200 + std::max(0, p.GetCharskillAddConfig(true));
  // The base of 200 is the doubling, and the character's bonus is added to it, with a negative
  // bonus counted as 0. With a bonus of 15, percent is 215, so 40 coins become 86 and the label
  // reads "+115%". Fractions are dropped: 33 coins give 70. The product is taken in 64 bits and
  // capped before it goes back into the int total that later steps read.
  int64_t coins = static_cast<int64_t>(stats.coins()) * percent / 100;
  stats.coins(static_cast<int>(std::min<int64_t>(coins, INT32_MAX)));
  SetText(CoinBuff, "+" + std::to_string(percent - 100) + "%");
  // 5.
  if (GameOverNewUI* ui = selectUI.Get()) ui->Show();
  if (UISliderInController* s = UISliderInController::Instance()) s->Stop(true);
  // 6. The final score.
  int scoreBonus = p.GetCharskillAddConfig(false);
  // stats.coins() is already the raised total here, so the coin bonus lifts the score as well.
  // With a score bonus of 10, a score of 1000 and coins converting to 200, the result is 1.1 *
  // 1200 = 1320. Working in double lets the sum pass the int range before the clamp brings it
  // back.
  double total = (1 + scoreBonus / 100.0) *
                 (static_cast<double>(stats.score()) +
                  static_cast<double>(GameStats::CoinToScoreConversion(stats.coins())));
  finalScore = static_cast<int>(std::clamp(total, 0.0, static_cast<double>(INT32_MAX)));
  ShowParent(ScoreBuff, scoreBonus > 0);
  if (scoreBonus > 0) SetText(ScoreBuff, "+" + std::to_string(scoreBonus) + "%");
  // 7.
  isNewHighscore = p.highestScore() < finalScore;
  SetText(collectedCoinLabel, "0");
  SetActive(newhigh, false);
  // 8.
  if (p.tutorialStep() == 5 && GameStats::GuideNewVersion())
    OrbisSdk::FisrtStatic("Guide_Settle_Return2");
  // 9. A new best, only when it is one.
  if (isNewHighscore) {
    // The comparison above had to come before this write, since afterwards the stored best equals
    // finalScore. It is strict, so a tie is not a new best. CountUpCoins later reads the saved
    // isNewHighscore to show the badge.
    p.highestScore(finalScore);
    if (auto& rivals = RunHooks::Instance().newBestScore) rivals(finalScore);
    TasksManager::Instance().PlayerDidThis(TaskTarget::BeatOwnHighscore, 1);
  }
  // 11. Trials: a helmet try counts the coins taken with the helmet, a character try the run
  // time.
  const ScreenHooks& hooks = ScreenHooks::Instance();
  // At most one trial advances per run, and the helmet is asked first. The character's duration is
  // multiplied by 1000 before the cast to keep its fraction: 12.5 becomes 12500.
  if (hooks.HelmetTrialRuns())
    p.IncreaseTrialProgress(stats.coinsWithHelmet());
  else if (hooks.CharacterTrialRuns() && game)
    p.IncreaseTrialProgress(static_cast<int>(game->GetStartGameDuration() * 1000));
  // 12. First half of the setup.
  hasBeenSetupAfterAGame = true;
  SetText(scoreLabel, std::to_string(stats.score()));
  if (NumberSprite* n = multipleNumber.Get()) n->SetLevelNumber(p.amountOfLevel());
  scoreFrom = stats.score();
  // 13. Pending celebrations first, then the chests or the rest of the setup.
  // Unlocks go to the unlock popup; anything else left waiting (a new best of a run restarted
  // from here) to the celebration.
  bool unlocks = false, others = false;
  // Two flags are enough because each kind of popup is queued once, however many rewards of that
  // kind are waiting.
  for (const CelebrationReward& r : RewardManager::GetAllRewardsToUnlockForCelebration()) {
    bool unlock = r.CelebrationRewardOrigin == CelebrationRewardOrigin::CharacterUnlock ||
                  r.CelebrationRewardOrigin == CelebrationRewardOrigin::HelmetUnlock;
    (unlock ? unlocks : others) = true;
  }
  if (unlocks) {
    engine::Log::Error("??????Bug", this);
    if (controller) controller->QueueUnlockCharacterChest();
  }
  if (others && controller) controller->QueueChest();
  // hasBeenSetupAfterAGame must be set before this call, because SetupAfterChest can run inside it
  // and returns at once while the flag is down. The celebrations are queued first so that the
  // chest popup is added behind them.
  GoOnToChestsOrSetup();
  // 14.
  if (engine::ui::UICollider* c = fbshareCollider.Get()) c->SetEnabled(true);
}

void GameOverScreen::GoOnToChestsOrSetup() {
  // A run without chests skips the popup and goes straight to the second half.
  if (GameStats::Instance().chestPickups() <= 0) {
    SetupAfterChest();
    return;
  }
  ShopManager::Instance().chestType = ChestType::Game;
  UIScreenController* controller = UIScreenController::Instance();
  if (!controller || !ChestPopupBuilt(*controller)) {
    // The chest opening is not in the game yet: the run's chests wait, the result goes on.
    engine::Log::Warning(std::string(kChestPopup) + " not built yet", this);
    SetupAfterChest();
    return;
  }
  // Nothing follows here: the closing of this popup brings control back through OnPopupClosed.
  controller->QueuePopup(kChestPopup);
}

void GameOverScreen::SetupAfterChest() {
  // The flag is taken down at once, so a second call, from the popup's close or by name, does not
  // count the tasks, metres and statistics again or start a second ShowGameOver.
  if (!hasBeenSetupAfterAGame) return;
  hasBeenSetupAfterAGame = false;
  GameStats& stats = GameStats::Instance();
  // 1.
  ScreenHooks::Instance().EndTrial();
  // The trial is ended above in this half and not in Settle, which still had to ask which kind of
  // trial was running.
  if (Game* game = Game::Instance()) game->ResetTest(false);
  // 2.
  int coins = stats.coins();
  collectedCoinsFrom = 0;
  collectedCoinsTo = coins;
  // Both ends of the count-up are fixed here, before the coroutine starts. The coins are the
  // raised total from Settle, and scoreFrom is the run's score before coins.
  scoreTo = scoreFrom + GameStats::CoinToScoreConversion(coins);
  // A run with no coins is not reported to the task.
  if (coins != 0)
    TasksManager::Instance().PlayerDidThis(TaskTarget::GetExactlyAmountOfCoins, coins);
  // 3.
  SetActive(showGo, true);
  // The blocks are switched on before ShowGameOver plays their animators; it hides the task block
  // again if no mission has changed.
  SetActive(TaskBlock, true);
  SetActive(ScoreBlock, true);
  // 4. Season distance.
  GameStats::GlobalActiveMeters(GameStats::GlobalActiveMeters() +
                                static_cast<int>(std::floor(stats.meters)));
  // 5.
  StartCoroutine("ShowGameOver", ShowGameOver());
  // 6.
  GameStats::GameoverTimes(SaturatingAdd(GameStats::GameoverTimes(), 1));
  OrbisSdk::Statistics("", "", "Get_coins_run", 0, coins);
  stats.FisrtAfterGameover = true;
}

engine::Routine GameOverScreen::ShowGameOver() {
  co_await engine::NextFrame();
  auto front = [] {
    // Without a controller the name is empty, which matches no popup and so ends the waits below.
    UIScreenController* c = UIScreenController::Instance();
    return c ? c->GetCurrentPopupName() : std::string();
  };
  while (front() == "CelebrationPopup") co_await engine::NextFrame();
  while (front() == "UnlockCharacterPopup") co_await engine::NextFrame();
  MissionListView* list = taskList.Get();
  if (list) list->Show();
  // The mission part is skipped when the list is absent or reports no change, and the coins then
  // start without its delays.
  if (list && list->TaskNewChange()) {
    co_await engine::WaitForSeconds(0.5f);
    SetActive(TaskTitle, false);
    SetActive(TaskBlock, true);
    if (engine::Animator* a = TaskAni.Get()) a->Play(kShowState);
    // Awaited, so the missions and the popups they raise are over before the coins begin.
    // CountUpCoins below is started on its own instead and runs alongside the rest of this
    // routine.
    co_await PlayMissions();
    co_await engine::WaitForSeconds(1.0f);
    SetActive(TaskTitle, false);
    // The block is put away for the coins; without its animator it is hidden.
    if (engine::Animator* a = TaskAni.Get())
      a->Play("GameOver_end");
    else
      SetActive(TaskBlock, false);
  } else {
    SetActive(TaskBlock, false);
  }
  SetActive(newhigh, false);
  if (engine::Animator* a = ScoreAni.Get()) a->Play(kShowState);
  StartCoroutine("CountUpCoins", CountUpCoins());
  co_await engine::WaitForSeconds(0.5f);
  co_await engine::WaitForSeconds(1.0f);
}

engine::Routine GameOverScreen::PlayMissions() {
  auto front = [] {
    UIScreenController* c = UIScreenController::Instance();
    return c ? c->GetCurrentPopupName() : std::string();
  };
  // Takes the three mission slots in turn: progress, reward, level bar, then a fresh task. The
  // Refs are read again after the waits, because an object can be destroyed while the coroutine is
  // suspended.
  for (int i = 0; i < 3; ++i) {
    MissionListView* list = taskList.Get();
    if (!list) break;
    co_await list->TaskPorgressUp(i);
    // A slot that is not complete has only its progress shown; the reward, the bar and the
    // replacement are skipped.
    if (!(list = taskList.Get()) || !list->SlotComplete(i)) continue;
    co_await list->AutoGetReward(i);
    // The level bar fills by the claim's experience, then the level check.
    int exp = PlayerInfo::Instance().amountOfExp();
    // The flag is shared with the callback instead of living in the coroutine, so the callback may
    // still run after this routine has ended. The wait below also stops when lerpTool is gone,
    // since nothing would then set the flag.
    auto filled = std::make_shared<bool>(false);
    if (LerpTool* lerp = lerpTool.Get()) {
      lerp->m_slider = levelSlider;
      // Experience was read after the reward was claimed, so the bar moves by the last point
      // gained: at 2 points it runs from 1/3 to 2/3 in half a second.
      lerp->SliderLerp(0.5f, (exp - 1) / 3.0f, exp / 3.0f, [filled] { *filled = true; });
    } else {
      *filled = true;
    }
    while (!*filled && lerpTool) co_await engine::NextFrame();
    // Comes after the bar has filled, and the display is refreshed afterwards because the check
    // may change level and experience.
    if ((list = taskList.Get())) list->CheckPlayerLevel();
    RefreshLevelDisplay();
    // The template may list fewer animators than there are slots.
    if (i < static_cast<int>(TaskChange.size()))
      if (engine::Animator* a = TaskChange[static_cast<size_t>(i)].Get()) a->Play("Gameover_task");
    co_await engine::WaitForSeconds(0.5f);
    if ((list = taskList.Get())) list->freshTask(i);
  }
  while (front() == "CelebrationPopup") co_await engine::NextFrame();
  while (front() == "UnlockCharacterPopup") co_await engine::NextFrame();
  while (front() == "LevelUpPopup") co_await engine::NextFrame();
  while (front() == "RatingPopup") co_await engine::NextFrame();
}

engine::Routine GameOverScreen::CountUpCoins() {
  // Moves score and coins by one shared factor, so both labels arrive together whatever their
  // sizes.
  float duration = CountUpDuration(collectedCoinsTo);
  countingUpCoins = true;
  if (engine::ui::UILabel* l = collectedCoinLabel.Get()) {
    l->color = engine::Color::White();
    l->SetText(std::to_string(collectedCoinsFrom));
  }
  co_await engine::WaitForSeconds(0.2f);
  if (ScoreCounterSoundPlayer* s = scoreCounterSoundPlayer.Get()) s->PlayCoinSound(0);
  double factor = 0;
  while (factor < 1) {
    co_await engine::NextFrame();
    // Advances by the frame's share of the duration, so the length does not depend on the frame
    // rate: at 1.65 seconds a frame of 0.0165 adds 0.01. The cap at 1 keeps a long frame from
    // overshooting the totals and ends the loop.
    factor = std::min(1.0, factor + engine::Time::DeltaTime() / duration);
    SetText(scoreLabel, std::to_string(RoundEven(SmoothStep(scoreFrom, scoreTo, factor))));
    SetText(collectedCoinLabel,
            std::to_string(RoundEven(SmoothStep(collectedCoinsFrom, collectedCoinsTo, factor))));
  }
  if (ScoreCounterSoundPlayer* s = scoreCounterSoundPlayer.Get()) s->StopScoreSound();
  SetText(scoreLabel, std::to_string(scoreTo));
  SetText(collectedCoinLabel, std::to_string(collectedCoinsTo));
  countingUpCoins = false;
  // The badge waits until the numbers have stopped. The celebration is queued even if the badge
  // object is missing.
  if (isNewHighscore) {
    if (engine::GameObject* n = newhigh.Get()) {
      n->SetActive(true);
      if (auto* a = n->GetComponent<engine::Animation>()) a->Play("GameOver_VIP");
    }
    // Queued with the badge; the menu celebrates it.
    PushNewHighScoreCelebrationScreen(0);
  }
  // The claim panel opens after the count has finished and gets the same total that the coin label
  // shows.
  if (GameOverNewUI* ui = selectUI.Get()) ui->ShowDownGo(collectedCoinsTo);
  co_await engine::WaitForSeconds(0.1f);
}

// ---- the video ----
void GameOverScreen::OnAdEvent(OrbisSdk::AdEventType type, int id) {
  // Events of other kinds and finished videos with another reward id are ignored, so they cannot
  // trigger the doubling.
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished ||
      id != GameOverNewUI::kDoubleCoinsRewardId)
    return;
  if (GameOverNewUI* ui = selectUI.Get()) ui->OnDoubleVideoFinished();
}

// ---- smaller parts ----
void GameOverScreen::PushNewHighScoreCelebrationScreen(const std::string&) {
  // The variant called from clips forwards to the number variant, so the reward is built in one
  // place.
  PushNewHighScoreCelebrationScreen(0);
}

void GameOverScreen::PushNewHighScoreCelebrationScreen(int) {
  PlayerInfo& p = PlayerInfo::Instance();
  CelebrationReward r;
  r.CelebrationRewardOrigin = CelebrationRewardOrigin::NewHighScore;
  r.rewardType = CelebrationRewardType::highscore;
  // The character and theme are those selected at this moment and travel with the reward.
  r.characterType = p.currentCharacter();
  r.characterThemeIndex = p.currentThemeIndex();
  RewardManager::AddRewardToUnlock(r, true);
}

void GameOverScreen::RefreshUpgradeTip() {
  engine::ui::UISprite* tip = hightScoreTip.Get();
  if (!tip) return;
  int n = PlayerInfo::Instance().CanIncreasePowerup();
  // Sprite and number are hidden together when no power-up can be raised.
  tip->SetEnabled(n > 0);
  if (engine::Transform* child = tip->transform()->Find("label (2)"))
    if (auto* l = child->gameObject()->GetComponent<engine::ui::UILabel>()) {
      l->SetEnabled(n > 0);
      l->SetText(std::to_string(n));
    }
}

void GameOverScreen::RefreshLevelDisplay() {
  PlayerInfo& p = PlayerInfo::Instance();
  SetText(maxLevel, std::to_string(p.amountOfLevel()));
  // Three points of experience fill the bar, the same scale that PlayMissions animates with.
  if (engine::ui::UIProgressBar* s = levelSlider.Get()) s->SetValue(p.amountOfExp() / 3.0f);
  SetText(allMeters, Format(Strings::Get(LanguageKey::INGAME_METER),
                            std::to_string(static_cast<int>(GameStats::Instance().meters))));
}

void GameOverScreen::ShowFirstRunFinger() {
  UIScreenController* c = UIScreenController::Instance();
  engine::GameObject* button = close.Get();
  engine::GameObject* place = close_pos.Get();
  // Checked before anything is changed, so a missing part leaves the tutorial state untouched.
  if (!c || !button || !place) return;
  c->ReadyTutorial();
  // Removes the copy of an earlier call, so repeated calls do not pile up buttons.
  if (engine::GameObject* old = fingerButton_.Get()) engine::Destroy(old);
  engine::Transform* parent = place->transform()->Parent();
  engine::GameObject* copy = engine::Instantiate(button, parent);
  // The copy was created under the marker's own parent, so the marker's local position means the
  // same place for it. It moves under the screen only after that, with its world position kept.
  copy->transform()->SetLocalPosition(place->transform()->LocalPosition());
  copy->transform()->SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  if (auto* col = copy->GetComponent<engine::ui::UICollider>()) col->SetEnabled(true);
  copy->transform()->SetParent(transform(), true);
  engine::ui::UIEventListener::Get(copy)->onClick = [](engine::GameObject*) {
    if (UIScreenController* ctrl = UIScreenController::Instance()) ctrl->HideTutorial();
  };
  fingerButton_ = copy;
  float height = 1280;
  if (engine::ui::UIRoot* r = c->root.Get()) height = static_cast<float>(r->ActiveHeight());
  // Converts pixels to the root's units, where the active height spans 2. At the fallback height
  // of 1280, -30 becomes about -0.047 and -87 about -0.136.
  engine::Vector3 offset{-30 * 2 / height, -87 * 2 / height, 0};
  c->ShowTutorialNew(copy, offset, -90, copy->transform()->Position(), 1);
}

void GameOverScreen::OnDestroy() {
  // An id of 0 means Init found no controller and added no handler.
  if (popupClosedId_ != 0)
    if (UIScreenController* c = UIScreenController::Instance())
      c->OnPopupClosed.Remove(popupClosedId_);
}
