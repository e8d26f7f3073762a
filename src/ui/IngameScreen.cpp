/*
 * Drives the display during a run: score, coins, meter marks, multiplier, resume countdown, the
 * coin-charged skill and the feedback for hitting the robber. Init and Show connect the screen to
 * the profile, the stats and the run controller; events then refresh some labels while Update
 * polls the rest. Coins fill a gauge, a full gauge arms the skill, a double tap fires it and a
 * timer coroutine ends it. The skill's kind and flags live in a world service behind static
 * accessors. Named coroutines are stopped before they are restarted, so a repeated trigger renews
 * an effect instead of overlapping it.
 */
#include "src/ui/IngameScreen.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/app/AdStrategy.h"
#include "src/app/OrbisSdk.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/profile/CollectionManage.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/run/Character.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/MissionsLink.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/TimeLineCtl.h"
#include "src/track/TrackController.h"
#include "src/ui/IngameWidgets.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(IngameScreen)

using engine::GameObject;
using engine::Ref;
using engine::ui::UILabel;

namespace {
// Kept per world and outside the component, so the static accessors for the skill work even when
// no screen is registered.
struct IngameState {
  Ref<IngameScreen> instance;
  DoubleSkillType currentSkillType = DoubleSkillType::Sprint;
  bool canUserSkill = false;
  bool inSkillTime = false;
};
IngameState& IngameData() {
  return engine::World::Current().Service<IngameState>();
}

using widget_ops::SetActive;

// -1 before tutorial step 2, then 1 once the skill was first used, else 0.
int TutorialSkillValue() {
  if (PlayerInfo::Instance().tutorialStep() < 2) return -1;
  return engine::Prefs::HasKey("tutorialSkill") ? 1 : 0;
}

// Fills the first "{0}" of a text: "{0} m" with "250" becomes "250 m". A text without the mark
// comes back unchanged.
std::string FormatFirst(std::string text, const std::string& value) {
  size_t p = text.find("{0}");
  if (p != std::string::npos) text.replace(p, 3, value);
  return text;
}

// The number after the "x" of a multiplier label; 0 when there is none.
int LabelMultiplier(const UILabel* l) {
  if (!l || l->text.size() < 2 || l->text[0] != 'x') return 0;
  // Skips the "x", so "x12" gives 12; atoi turns a non-numeric rest into 0.
  return std::atoi(l->text.c_str() + 1);
}

using widget_ops::LerpColor;

bool Same(engine::Color a, engine::Color b) {
  // A small tolerance per channel, as blended float colours seldom match exactly.
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
         std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

std::string SkillSprite(DoubleSkillType type) {
  UIPosScalesAndAtlas* a = UIPosScalesAndAtlas::Instance();
  return a ? a->GetSprNameBySkillbytype(type, true) : std::string();
}

float CurveOr(const engine::AnimationCurve& c, float t, float fallback) {
  // A curve without keys cannot shape anything, so the caller's plain value is used.
  return c.length() > 0 ? c.Evaluate(t) : fallback;
}
}  // namespace

void IngameScreen::Methods(engine::MethodTable<IngameScreen>& m) {
  m.Add("ResetMultiplierLabelColour", &IngameScreen::ResetMultiplierLabelColour);
  m.Add("CloseShowMeters", &IngameScreen::CloseShowMeters);
}

IngameScreen* IngameScreen::Instance() {
  // TryCurrent lets callers ask while no world exists, for example during teardown, and get null.
  engine::World* w = engine::World::TryCurrent();
  return w ? w->Service<IngameState>().instance.Get() : nullptr;
}
DoubleSkillType& IngameScreen::CurrentSkillType() {
  return IngameData().currentSkillType;
}
bool& IngameScreen::canUserSkill() {
  return IngameData().canUserSkill;
}
bool& IngameScreen::inSkillTime() {
  return IngameData().inSkillTime;
}

std::string IngameScreen::FormatScore(int value) {
  // Pads to six digits: 4210 becomes "004210", a negative value "000000", and 1234567 keeps its
  // seven digits.
  std::string digits = std::to_string(value < 0 ? 0 : value);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return digits;
}

float IngameScreen::NextMeterMark(float passed) {
  static const float marks[] = {250, 500, 1000, 1500, 2000, 3000, 5000, 10000, 15000};
  // Strictly greater, so passing 250 leads to 500 and not to 250 again. Beyond the list the marks
  // go on in steps of 5000: 15000 leads to 20000, then 25000.
  for (float m : marks)
    if (m > passed) return m;
  return passed + 5000;
}

// ---------------------------------------------------------------- life

void IngameScreen::Awake() {
  IngameState& s = IngameData();
  // The first screen to wake becomes the instance and alone listens for banner changes. The
  // handler checks the instance again, in case another screen has taken its place.
  if (!s.instance) {
    s.instance = this;
    AdStrategy::BannerChanged().Add(engine::WhileAlive(this, [this](bool on) {
      if (IngameScreen::Instance() == this) SetBanner(on);
    }));
  }
  if (auto* bar = PowerCenter.Get())
    if (engine::Transform* t = bar->transform()->Find("icon1/role"))
      SkillIcon = t->gameObject()->GetComponent<engine::ui::UISprite>();
  SetActive(TutorialSkill, false);
  if (UILabel* p = HitRobberPoint.Get()) {
    // The copy gives two "+5" labels, so a second hit can start its flight while the first is
    // still in the air.
    GameObject* copy = engine::Instantiate(p->gameObject(), p->transform()->Parent());
    copy->SetName(p->gameObject()->Name() + "2");
    HitRobberPoint2 = copy->GetComponent<UILabel>();
    // The target moves under the labels' parent, keeping its world position. RobberPointFlight
    // compares local positions, which is valid just because both share that parent.
    if (GameObject* target = scorelabelPos.Get())
      target->transform()->SetParent(p->transform()->Parent(), true);
  }
}

void IngameScreen::OnDestroy() {
  IngameState& s = IngameData();
  // A screen that did not become the instance must not clear the one that did.
  if (s.instance.Get() != this) return;
  s.instance = nullptr;
}

void IngameScreen::OnEnable() {
  mTimeStart = engine::Time::RealtimeSinceStartup();
  if (TimeLineCtl* t = TimeLineCtl::Instance()) {
    // The source is remembered with the id, so OnDisable removes the handler from the controller
    // it was added to, even if Instance() has changed by then.
    tramcarTutorialSource_ = t;
    tramcarTutorialId_ =
        t->OnTramcarTutorial.Add(engine::WhileAlive(this, [this] { OnTramcarTutorial(); }));
  }
}

void IngameScreen::OnDisable() {
  // Only when the controller still exists: its scene may be gone first.
  if (auto* t = dynamic_cast<TimeLineCtl*>(tramcarTutorialSource_.Get()))
    t->OnTramcarTutorial.Remove(tramcarTutorialId_);
  tramcarTutorialSource_ = nullptr;
  tramcarTutorialId_ = 0;
}

void IngameScreen::Init() {
  UIBaseScreen::Init();
  resetMultiplierLabel();
  if (UILabel* l = scoreLabel.Get()) l->text = FormatScore(GameStats::Instance().score());
  StopCountdown();
  // Init may run again to reset the labels; without this guard a second pass would add every
  // handler twice.
  if (subscribed_) return;
  subscribed_ = true;
  // The screen lives as long as the app; the guards cover a world torn down first.
  Ref<IngameScreen> self(this);
  multiplierId_ = PlayerInfo::Instance().onScoreMultiplierChanged.Add([self] {
    if (IngameScreen* s = self.Get()) s->resetMultiplierLabel();
  });
  GameStats& stats = GameStats::Instance();
  coinsId_ = stats.OnCoinsChanged.Add([self] {
    if (IngameScreen* s = self.Get())
      if (UILabel* l = s->coinLabel.Get()) l->text = std::to_string(GameStats::Instance().coins());
  });
  chestsId_ = stats.OnChestsChanged.Add([self] {
    if (IngameScreen* s = self.Get())
      if (IngameChestPickedHelper* h = s->chestPickedHelper.Get()) h->Show();
  });
  SubscribeGame();
}

// The run controller may come with a later scene than the UI: taken when first seen.
void IngameScreen::SubscribeGame() {
  Game* g = Game::Instance();
  // Called from both Init and Show. The same controller is hooked once, while a new one, after a
  // scene change, gets its own handlers.
  if (!g || subscribedGame_.Get() == g) return;
  subscribedGame_ = g;
  Ref<IngameScreen> self(this);
  introId_ = g->OnIntroRun.Add([self] {
    if (IngameScreen* s = self.Get()) s->OnGameStarted();
  });
  freshId_ = g->OnFreshUIGet.Add([self] {
    if (IngameScreen* s = self.Get()) s->FreshSkillGetGem();
  });
}

void IngameScreen::OnGameStarted() {
  // Starts the gauge from nothing: no coins counted, the full-gauge latch open and the first meter
  // mark at 250.
  LastCoinsNum = 0;
  collectionCoins = 0;
  canPlaySound = true;
  if (auto* bar = PowerCenter.Get()) bar->SetValue(0);
  SetActive(skillMaxBg, false);
  SetActive(SkillGet, false);
  NextShowMeters = 250;
  if (UIPowerupHandler* h = uipowerup.Get()) h->GameStart();
  Game* g = Game::Instance();
  if (SlideinPowerupHelper* s = slideinPowerupHelper.Get())
    if (!g || !g->isReadyForSlideinPowerups) s->HidePowerups(true);
}

// ---------------------------------------------------------------- show and hide

void IngameScreen::Show() {
  if (AdStrategy* ads = AdStrategy::Instance()) ads->ShowBanner();
  UIBaseScreen::Show();
  tutorialSkill = TutorialSkillValue();
  SubscribeGame();
  Game* game = Game::Instance();
  // Copied into the shared state, because drawing and firing the skill read it from there.
  if (game) CurrentSkillType() = game->CurrentSkillType();

  SetActive(showplane, true);
  SetActive(showplane1, true);
  Character* character = Character::Instance();
  // Near the start of a run the robber labels and coin colour are put back to rest. Further along
  // they are left alone, so returning from a pause does not cut off feedback in progress.
  if (!character || character->z < 10) {
    for (const Ref<UILabel>& p : {HitRobberPoint, HitRobberPoint2})
      if (UILabel* l = p.Get()) {
        l->SetEnabled(false);
        for (auto* sp : l->GetComponentsInChildren<engine::ui::UISprite>(true))
          sp->SetEnabled(false);
      }
    SetLabelColour(coinLabel.Get(), engine::Color::White());
    if (engine::Animator* a = hitrobberAni.Get())
      if (engine::Transform* parent = a->transform()->Parent())
        parent->gameObject()->SetActive(false);
  }

  RefreshSkillOnShow();

  if (!game) {
    engine::Log::Error("You must be running the wrong scene", this);
    return;
  }
  if (auto* bar = PowerCenter.Get()) bar->gameObject()->SetActive(tutorialSkill != -1);
  SetSkillUI(true);
  SetActive(TutorialSkill, false);
  SetActive(leanTip, false);
  if (IngameChestPickedHelper* h = chestPickedHelper.Get()) h->HidePanel();

  UIScreenController* ui = UIScreenController::Instance();
  // Returning to a paused run starts the countdown, and UpdateCountdown lifts the pause at its
  // end. Without focus the run stays paused.
  if (game->isPaused() && (!ui || ui->GameIsFocused())) {
    _countdownSeconds = 3;
    _countingDown = true;
    // Makes the next RealDelta start from zero, so the time spent paused is not taken off the
    // countdown.
    mTimeStarted = false;
    mActual = 0;
  }
  // While the countdown runs, the tasks are not told that the run is on.
  if (!_countingDown) {
    TasksManager::Instance().inRun(true);
    if (UILabel* l = multiplierLabel.Get())
      if (!Same(l->color, MULTIPLIER_LABEL_ORIGINAL_COLOR))
        SetLabelColour(l, MULTIPLIER_LABEL_ORIGINAL_COLOR);
  }
  SetActive(pauseButton, true);
  if (engine::ui::UISprite* icon = SkillIcon.Get())
    if (UIPosScalesAndAtlas* a = UIPosScalesAndAtlas::Instance())
      icon->spriteName = a->GetSprNameBySkill(true);

  // Weekly token counter.
  bool tokenShown = false;
  if (const CollectionManage::Pack* pack = CollectionManage::Instance().GetCurCollection()) {
    static const std::pair<const char*, const char*> icons[] = {
        {"1", "w_token01"}, {"2", "w_token02"}, {"4", "w_token04"}, {"5", "w_token05"}};
    // A counter needs a running pack that is not yet full and has an icon in the table; for other
    // versions tokenShown stays false and the counter is hidden.
    if (pack->version != "3" && pack->Check() && !GameStats::IsCollectFull())
      for (const auto& [version, sprite] : icons)
        if (pack->version == version) {
          tokenShown = true;
          if (engine::ui::UISprite* i = TokenIcon.Get()) i->spriteName = sprite;
        }
  }
  SetActive(TokenShow, tokenShown);
}

void IngameScreen::Hide() {
  resetMultiplierLabel();
  // Ends the countdown without lifting the pause; the next Show starts a fresh one if the run is
  // still paused.
  StopCountdown();
  SetActive(showplane, false);
  SetActive(showplane1, false);
  UIBaseScreen::NoSetActiveHide();
  if (AdStrategy* ads = AdStrategy::Instance()) ads->CloseBanner();
}

// ---------------------------------------------------------------- small operations

void IngameScreen::CountDown() {
  _countdownSeconds = 3;
  _countingDown = true;
  mTimeStarted = false;
  mActual = 0;
  // The pause is triggered after the countdown is set up; UpdateCountdown releases it when the
  // count falls below zero.
  if (Game* g = Game::Instance()) g->TriggerPause(true);
}

void IngameScreen::SetPauseButtonVisibility(bool visible) {
  SetActive(pauseButton, visible);
}

void IngameScreen::SetBanner(bool on) {
  SetActive(Bottom_Banner, on);
}

void IngameScreen::SetLabelColour(UILabel* l, engine::Color c) {
  if (l) l->color = c;
}

void IngameScreen::ResetMultiplierLabelColour() {
  UILabel* l = multiplierLabel.Get();
  if (!l) return;
  engine::Color want = GameStats::Instance().scoreBooster5Activated
                           ? SCOREBOOSTER_ACTIVE_COLOR
                           : MULTIPLIER_LABEL_ORIGINAL_COLOR;
  if (!Same(l->color, want)) l->color = want;
}

void IngameScreen::resetMultiplierLabel() {
  UILabel* l = multiplierLabel.Get();
  if (!l) return;
  PlayerInfo& p = PlayerInfo::Instance();
  int multiplier = p.scoreMultiplier();
  // Without the booster, or with the double score on, the number is written at once and does not
  // climb.
  if (!GameStats::Instance().scoreBooster5Activated || p.doubleScore()) {
    l->text = "x" + std::to_string(multiplier);
    return;
  }
  // The label's own text holds the progress of the climb, one step per call. From x3 to a
  // multiplier of 5 the calls show x4 and x5, a third call sets doLastIteration, and a fourth
  // marks the label as updated. That extra round gives UpdateBooster one last fade towards the
  // active colour. A label above the multiplier drops to it at once.
  int shown = LabelMultiplier(l);
  if (shown >= multiplier) {
    l->text = "x" + std::to_string(multiplier);
    _isMultiplierLabelUpdated = doLastIteration;
    doLastIteration = true;
  } else {
    l->text = "x" + std::to_string(shown + 1);
    _isMultiplierLabelUpdated = false;
    doLastIteration = false;
  }
}

void IngameScreen::StopCountdown() {
  _countingDown = false;
  for (const Ref<UILabel>& r : {countdownStartingLabel, countdownLabel})
    if (UILabel* l = r.Get()) {
      l->text.clear();
      l->SetEnabled(false);
    }
}

// ---------------------------------------------------------------- every frame

void IngameScreen::Update() {
  // The booster and the countdown come first, and CalculateScore must run before the score is
  // compared below, or the label would lag a frame behind.
  UpdateBooster();
  UIScreenController* ui = UIScreenController::Instance();
  if (_countingDown && (!ui || ui->GameIsFocused())) UpdateCountdown();
  GameStats& stats = GameStats::Instance();
  stats.CalculateScore();
  UpdateMeters();
  if (UILabel* l = TokenNum.Get())
    l->text = std::to_string(static_cast<int>(stats.LastCurGetCollectNum));
  // The text is rebuilt on a change only, which spares a new string in each frame.
  if (stats.score() != score) {
    score = stats.score();
    if (UILabel* l = scoreLabel.Get()) l->text = FormatScore(score);
  }
  if (Game* g = Game::Instance())
    if (g->isReadyForSlideinPowerups) {
      TrackController* track = TrackController::Instance();
      // On the tutorial track the request stays set and is tried again next frame. Clearing it
      // before showing makes one request produce one offer.
      if (!track || !track->IsRunningOnTutorialTrack()) {
        g->isReadyForSlideinPowerups = false;
        if (SlideinPowerupHelper* s = slideinPowerupHelper.Get()) s->ShowPowerups();
      }
    }
  UpdateSkill();
}

void IngameScreen::UpdateBooster() {
  UILabel* l = multiplierLabel.Get();
  if (!l) return;
  PlayerInfo& p = PlayerInfo::Instance();
  if (!GameStats::Instance().scoreBooster5Activated || _isMultiplierLabelUpdated || p.doubleScore())
    return;
  // A fade lasts a quarter of a second of game time, then resetMultiplierLabel takes the next
  // step. The climb from x3 to x5 needs four fades, about one second.
  lerpFactor += 4 * engine::Time::DeltaTime();
  if (lerpFactor > 1) {
    resetMultiplierLabel();
    lerpFactor = 0;
    return;
  }
  // Until the last round the fades go to electric blue; the final one goes to the active colour,
  // near which the label then stays.
  bool atTarget = LabelMultiplier(l) >= p.scoreMultiplier() && doLastIteration;
  l->color = LerpColor(SCOREBOOSTER_WHITE,
                  atTarget ? SCOREBOOSTER_ACTIVE_COLOR : SCOREBOOSTER_ELECTRICBLUE, lerpFactor);
}

double IngameScreen::RealDelta() {
  // Uses the real clock, so the countdown does not depend on the game's time, which may stand
  // still in a pause.
  double now = engine::Time::RealtimeSinceStartup();
  if (!mTimeStarted) {
    mTimeStarted = true;
    mTimeStart = now;
    mActual = 0;
    return 0;
  }
  // A clock that steps back counts as no time passed.
  mActual += std::max(0.0, now - mTimeStart);
  mTimeStart = now;
  // Whole milliseconds, the rest carried, so the count does not drift.
  std::fesetround(FE_TONEAREST);
  // 16.7 ms returns 0.017 and carries -0.0003 into the next call. nearbyint obeys the rounding
  // mode, which is why that is set first.
  mTimeDelta = std::nearbyint(mActual * 1000.0) / 1000.0;
  mActual -= mTimeDelta;
  return mTimeDelta;
}

void IngameScreen::UpdateCountdown() {
  // Runs faster than real seconds: from 3 to 0 takes about 1.7 seconds, so a digit stays for
  // roughly 0.57.
  _countdownSeconds -= 1.75f * static_cast<float>(RealDelta());
  UILabel* caption = countdownStartingLabel.Get();
  UILabel* digit = countdownLabel.Get();
  if (caption) {
    caption->text = Strings::Get(LanguageKey::INGAME_UI_COUNTDOWN_STARTING);
    if (!caption->enabled()) caption->SetEnabled(true);
  }
  if (digit) {
    // Rounds up, so 2.4 still shows "3".
    digit->text = std::to_string(static_cast<int>(std::ceil(_countdownSeconds)));
    if (!digit->enabled()) digit->SetEnabled(true);
    engine::Vector3 zero{0, 0, 0};
    // The resting scale is taken once, while a zero vector means not yet known. Reading it in
    // later frames would pick up the enlarged scale and make the growth compound.
    if (_cachedCountdownLabelScale == zero)
      _cachedCountdownLabelScale = digit->transform()->LocalScale();
    float frac = _countdownSeconds - std::floor(_countdownSeconds);
    // The digit grows as its time runs out: 2.9 gives a factor of 1.05 and 2.4 gives 1.3.
    digit->transform()->SetLocalScale(_cachedCountdownLabelScale * (1 + 0.5f * (1 - frac)));
  }
  if (_countdownSeconds >= 0) return;
  StopCountdown();
  if (Game* g = Game::Instance()) {
    g->Pause(false);
    g->TriggerPause(false);
  }
  if (Character* c = Character::Instance())
    c->sameLaneTimeStamp = static_cast<float>(engine::Time::GameTime());
}

void IngameScreen::UpdateMeters() {
  GameStats& stats = GameStats::Instance();
  if (stats.meters <= NextShowMeters) return;
  float passed = NextShowMeters;
  // The next mark is set before the hill check, so a mark passed in a hill is used up without a
  // banner instead of appearing late. At 260 metres the banner says 250 and the next mark is 500.
  NextShowMeters = NextMeterMark(passed);
  Character* c = Character::Instance();
  if (c && c->InHill) return;
  if (UISliderInController* slider = UISliderInController::Instance())
    slider->OnRunMeters(FormatFirst(Strings::Get(LanguageKey::INGAME_METER),
                                    std::to_string(static_cast<int>(passed))));
}

// ---------------------------------------------------------------- double-tap skill

void IngameScreen::SetSkillUI(bool reset) {
  engine::Color c = reset ? engine::Color::White() : engine::Color(0, 127.5f, 204, 1);
  for (const Ref<engine::ui::UISprite>& r :
       {TwinkleObj1, TwinkleObj2, TwinkleObjSkill1, TwinkleObjSkill2})
    if (auto* s = r.Get()) s->color = c;
}

void IngameScreen::RefreshSkillOnShow() {
  tutorialSkill = TutorialSkillValue();
  SetActive(SkillGet, false);
  SetActive(SkillIconMax, canUserSkill());
  if (inSkillTime()) {
    StopCoroutine("EndDoubleSkill");
    // SkillTime is counted down by the coroutine itself, so it holds what is left: with 2.3
    // seconds remaining the new timer goes on from 2.3.
    StartCoroutine("EndDoubleSkill", EndDoubleSkill(SkillTime));
    SetActive(SkillIconUse, true);
  } else {
    SetActive(SkillIconUse, false);
  }
}

bool IngameScreen::DoubleTapBlocked() const {
  // The screen keeps running under the pause screen and popups: taps there are not for it.
  Game* g = Game::Instance();
  if (!g || g->isPaused() || _countingDown) return true;
  UIScreenController* ui = UIScreenController::Instance();
  // Without a UI controller no popup or other screen can be on top, so taps count.
  if (!ui) return false;
  return ui->isShowingPopup() || ui->GetTopScreenName() != "IngameUI";
}

void IngameScreen::UpdateSkill() {
  Game* game = Game::Instance();
  if (!game || PlayerInfo::Instance().tutorialStep() < 2) return;
  engine::ui::UIProgressBar* bar = PowerCenter.Get();
  // The gauge stays full while the skill runs. LastCoinsNum is not moved here, so coins picked up
  // meanwhile enter the gauge in the first frame after the skill.
  if (inSkillTime()) {
    if (bar) bar->SetValue(1);
    return;
  }
  GameStats& stats = GameStats::Instance();
  // Until the skill has been used for the first time, 50 coins fill the gauge; afterwards the
  // profile's value decides. A value of zero or less falls back to 50, which also keeps the
  // divisions below valid.
  float target = tutorialSkill != 0
                     ? PlayerInfo::Instance().GetPowerupDuration(PropType::ChargeEnergy)
                     : 50.0f;
  if (target <= 0) target = 50;
  // Adding stops once the gauge is over full. One large gain can still overshoot, so the bar's
  // value is capped: 60 coins for a target of 50 show as 1.
  if (collectionCoins / target <= 1) {
    int grown = stats.CoinNum - LastCoinsNum;
    // A counter that fell, as with a new run, adds nothing; LastCoinsNum still follows it, so
    // later gains are measured from the new value.
    if (grown > 0) {
      collectionCoins += static_cast<float>(grown);
      PlaySkillIconAdd();
    }
  }
  LastCoinsNum = stats.CoinNum;
  float gauge = collectionCoins / target;
  if (bar) bar->SetValue(std::min(1.0f, gauge));
  // canPlaySound works as a latch: a full gauge arms the skill once, and FireSkill or a new run
  // opens the latch again.
  if (gauge >= 1 && canPlaySound) {
    SetActive(TutorialSkill, tutorialSkill == 0);
    canUserSkill() = !inSkillTime();
    SetActive(SkillIconMax, true);
    SetActive(skillMaxBg, true);
    canPlaySound = false;
  }
  DoubleSkillType skill = CurrentSkillType();
  Character* character = Character::Instance();
  if (skill == DoubleSkillType::Sprint || skill == DoubleSkillType::SuperSprint) {
    GameCamera* cam = GameCamera::Instance();
    engine::Camera* camera = cam ? cam->Camera() : nullptr;
    // Both sprints are held back in a hill or while the camera is off. The return skips the tap
    // check, so the skill stays armed for later.
    bool blocked = (character && character->InHill) || !camera || !camera->enabled();
    // The first sprite's red channel tells which look is set, so the colours are written on a
    // change. Without that sprite they are written in each frame.
    auto* probe = TwinkleObjSkill1.Get();
    if (blocked) {
      if (!probe || probe->color.r != 0) SetSkillUI(false);
      return;
    }
    if (!probe || probe->color.r != 1) SetSkillUI(true);
  }
  if (engine::Input::GetMouseButtonDown(0) && !DoubleTapBlocked()) {
    t2 = engine::Time::RealtimeSinceStartup();
    // A tap at 10.0 is stored, and one at 10.2 fires if the skill is armed and isClick is set; one
    // at 10.4 would just become the new first tap. FireSkill disarms the skill, so a quick third
    // tap cannot fire it again.
    if (t2 - t1 < 0.3 && canUserSkill() && isClick) {
      if (skill == DoubleSkillType::Sprint && game->IsInWallWalkingMode()) return;
      if (game->isDead) return;
      FireSkill();
    }
    t1 = t2;
  }
  // Checked again because FireSkill may have started the skill in this same frame.
  if (!inSkillTime()) {
    SetActive(Ref<GameObject>(TwinkleObj1 ? TwinkleObj1->gameObject() : nullptr), true);
    SetActive(Ref<GameObject>(TwinkleObj2 ? TwinkleObj2->gameObject() : nullptr), true);
  }
}

void IngameScreen::PlaySkillIconAdd() {
  GameObject* add = SkillIconAdd.Get();
  if (!add) return;
  // Restarted on every coin, so its tweens play from the start.
  add->SetActive(false);
  add->SetActive(true);
  // The earlier hide timer must go, or it would hide the icon less than 0.4 seconds after the
  // latest coin.
  StopCoroutine("SkillIconAdd");
  StartCoroutine("SkillIconAdd", HideSkillIconAdd());
}

engine::Routine IngameScreen::HideSkillIconAdd() {
  co_await engine::WaitForSeconds(0.4f);
  SetActive(SkillIconAdd, false);
}

void IngameScreen::FireSkill() {
  Game* game = Game::Instance();
  PlayerInfo& p = PlayerInfo::Instance();
  GameStats& stats = GameStats::Instance();
  // The key's mere presence counts: TutorialSkillValue returns 1 from now on once the tutorial
  // step is reached, and the gauge uses the profile's target.
  engine::Prefs::SetInt("tutorialSkill", 1);
  tutorialSkill = 1;
  SetActive(TutorialSkill, false);
  // Set before the effects begin, so the gauge neither fills nor arms while the skill runs;
  // EndDoubleSkill clears it.
  inSkillTime() = true;
  canUserSkill() = false;
  canPlaySound = true;
  collectionCoins = 0;
  SetActive(SkillIconMax, false);
  SetActive(SkillIconUse, true);
  missions_link::Report(TaskTarget::USEskillTimes, 1);
  int level = p.amountOfLevel();
  auto stat = [](const char* event, int value) { OrbisSdk::Statistics("", "", event, 0, value); };
  switch (CurrentSkillType()) {
    case DoubleSkillType::Sprint:
      game->UseSkillInSprint = true;
      game->StartSprint();
      SkillTime = p.GetPowerupDuration(PropType::sprint);
      stat("Player_Equip_Sprint", 0);
      break;
    case DoubleSkillType::Shield:
      if (game->Attachment()) game->Attachment()->Add(&Shield::Instance());
      SkillTime = p.GetPowerupDuration(PropType::shield);
      stat("Player_Equip_Shield", 0);
      break;
    case DoubleSkillType::GetGold:
      stat("Player_Equip_Coin Bunus", 0);
      stats.coins(stats.coins() + level * 5);
      ShowSkillBanner(SkillSprite(DoubleSkillType::GetGold), level * 5);
      // The coin setter reports one coin itself, so the rest is reported here: level 4 pays 20
      // coins and reports 19.
      missions_link::Report(TaskTarget::EarnCoin, level * 5 - 1);
      SkillTime = 0;
      stat("Get_coins_run", level * 5);
      break;
    case DoubleSkillType::AddScore:
      stats.score(stats.score() + level * 500);
      ShowSkillBanner(SkillSprite(DoubleSkillType::AddScore), level * 500);
      // An instant reward lasts no time, yet it still goes through EndDoubleSkill, which clears
      // the icons and the flag.
      SkillTime = 0;
      stat("Player_Equip_Score Bonus", 0);
      break;
    case DoubleSkillType::AddGems:
      stat("Player_Equip_Gem Bonus", 0);
      p.AddKeys(1);
      ShowSkillBanner(SkillSprite(DoubleSkillType::AddGems), 1);
      SkillTime = 0;
      stat("Get_diamonds_run", 1);
      break;
    case DoubleSkillType::Magnet:
      if (game->Attachment()) game->Attachment()->Add(&CoinMagnet::Instance());
      SkillTime = p.GetPowerupDuration(PropType::coinmagnet);
      stat("Player_Equip_Coin Magnet", 0);
      break;
    case DoubleSkillType::SuperSprint:
      game->UseSkillInSuperSprint = true;
      game->StartSprint();
      SkillTime = p.GetPowerupDuration(PropType::sprint);
      stat("Player_Equip_SuperSprint", 0);
      break;
  }
  // One timer at a time, or an older one could end the new skill early.
  StopCoroutine("EndDoubleSkill");
  StartCoroutine("EndDoubleSkill", EndDoubleSkill(SkillTime));
}

engine::Routine IngameScreen::EndDoubleSkill(float delay) {
  co_await engine::NextFrame();
  SkillTime = delay;
  bool shield = CurrentSkillType() == DoubleSkillType::Shield;
  // A time of 0 still passes once and then drops below zero, unless powerups are paused. A shield
  // also ends as soon as it is no longer active, whatever time is left.
  while (SkillTime >= 0) {
    if (shield) {
      Game* g = Game::Instance();
      if (!g || !g->Attachment() || !g->Attachment()->IsActive(&Shield::Instance())) break;
    }
    // While powerups are paused the loop keeps waiting without using up the skill's time.
    if (!GameStats::Instance().pausePowerups) SkillTime -= engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  SetActive(SkillIconMax, false);
  SetActive(SkillIconUse, false);
  SetActive(skillMaxBg, false);
  inSkillTime() = false;
}

void IngameScreen::ShowSkillBanner(const std::string& sprite, int amount) {
  GameObject* banner = SkillGet.Get();
  if (!banner) return;
  // Switching off and on restarts what plays on activation when a second reward follows closely.
  banner->SetActive(false);
  banner->SetActive(true);
  if (auto* img = SkillgetImg.Get()) {
    img->spriteName = sprite;
    img->MakePixelPerfect();
  }
  if (UILabel* l = SkillgetTex.Get()) l->text = "+" + std::to_string(amount);
}

void IngameScreen::FreshSkillGet() {
  int level = PlayerInfo::Instance().amountOfLevel();
  DoubleSkillType skill = CurrentSkillType();
  // Repeats the amounts FireSkill pays, so both must change together. At level 3 this shows 15
  // coins or 1500 points; other kinds show 1.
  int amount = skill == DoubleSkillType::GetGold    ? level * 5
               : skill == DoubleSkillType::AddScore ? level * 500
                                                    : 1;
  ShowSkillBanner(SkillSprite(skill), amount);
}

void IngameScreen::FreshSkillGetGem() {
  ShowSkillBanner(SkillSprite(DoubleSkillType::AddGems), 1);
}

// ---------------------------------------------------------------- robber feedback

void IngameScreen::ShowHitRobber() {
  if (engine::Animator* a = hitrobberAni.Get())
    if (engine::Transform* parent = a->transform()->Parent()) parent->gameObject()->SetActive(true);
  StopCoroutine("DelayCloseRobberHIT");
  // A new hit restarts the three seconds before the display closes. The parent is activated first,
  // so the animator can play when the routine starts.
  StartCoroutine("DelayCloseRobberHIT", DelayCloseRobberHIT());
}

engine::Routine IngameScreen::DelayCloseRobberHIT() {
  engine::Animator* a = hitrobberAni.Get();
  if (a && a->HasState("HIT")) a->Play("HIT");
  double now = engine::Time::RealtimeSinceStartup();
  // Hits no more than 3 real seconds apart form a series: at 10, 12 and 14 seconds they count 1,
  // 2, 3, while the next at 18 starts again at 1.
  if (now - HitRobbertime > 3) RobberHit = 0;
  HitRobbertime = now;
  RobberHit += 1;
  if (UILabel* l = hitrobberLabel.Get()) l->text = std::to_string(RobberHit);
  if (auto* sp = robberHitSp.Get()) {
    // English has a separate picture for a single hit. Otherwise the language table supplies the
    // name of a sprite here, not a text to show.
    if (RobberHit == 1 && Strings::Language() == "english")
      sp->spriteName = "hit_EN";
    else
      sp->spriteName = Strings::Get(LanguageKey::HITS_LAB);
  }
  co_await engine::WaitForSeconds(3);
  if (engine::Animator* an = hitrobberAni.Get())
    if (engine::Transform* parent = an->transform()->Parent())
      parent->gameObject()->SetActive(false);
}

void IngameScreen::ShowHitRobberPoint() {
  // Takes turns between the two labels, starting with the original, and stays with that one if
  // there is no copy.
  Ref<UILabel> label = LastRobberPoint.Get() == HitRobberPoint.Get() && HitRobberPoint2
                           ? HitRobberPoint2
                           : HitRobberPoint;
  if (!label) return;
  LastRobberPoint = label;
  label->text = "+5";
  label->transform()->SetLocalPosition({0, 0, 0});
  float offset = 0;
  if (Character* c = Character::Instance()) {
    // The outer tracks shift the flight by 180 to the left or right; the middle track, or no
    // character, leaves it centred.
    if (c->currentTrackIndex == 0) offset = -180;
    if (c->currentTrackIndex == 2) offset = 180;
  }
  StartCoroutine(RobberPointFlight(label, offset));
}

engine::Routine IngameScreen::RobberPointFlight(Ref<UILabel> label, float offsetX) {
  co_await engine::WaitForSeconds(0.1f);
  UILabel* l = label.Get();
  GameObject* target = scorelabelPos.Get();
  if (!l) co_return;
  l->SetEnabled(true);
  for (auto* sp : l->GetComponentsInChildren<engine::ui::UISprite>(true)) sp->SetEnabled(true);
  engine::Vector3 start = l->transform()->LocalPosition();
  engine::Vector3 goal = target ? target->transform()->LocalPosition() : start;
  // Fixed at the start: the path is the full distance from the parent's origin to the score
  // target, or zero without a target.
  float dx = goal.x - start.x, dy = goal.y - start.y;
  float cx = 0, cy = 0;
  while (true) {
    // Fetched again after each wait, as the label may have been destroyed; the flight then ends
    // without paying.
    l = label.Get();
    if (!l) co_return;
    float dt = engine::Time::DeltaTime();
    // Grows by the distance times the frame time, so fx and fy equal the seconds flown and the
    // flight lasts one second at most. With dx = 200, a quarter second gives cx = 50 and fx =
    // 0.25. An axis with no distance counts as finished, which avoids dividing by zero.
    cx += dx * dt;
    cy += dy * dt;
    float fx = dx != 0 ? cx / dx : 1, fy = dy != 0 ? cy / dy : 1;
    engine::Vector3 p{offsetX + CurveOr(HitrobberPointCurveX, fx, fx) * dx,
                      CurveOr(HitrobberPointCurveY, fy, fy) * dy, 0};
    l->transform()->SetLocalPosition(p);
    l->transform()->SetLocalScale(
        {CurveOr(HitrobberPointCurveScale, fx, 1), CurveOr(HitrobberPointCurveScale, fy, 1), 1});
    float ex = goal.x - p.x, ey = goal.y - p.y;
    // Also ends once the path is done, so a lane offset can never keep it flying.
    if (ex * ex + ey * ey < 50 * 50 || (fx >= 1 && fy >= 1)) break;
    co_await engine::NextFrame();
  }
  l->SetEnabled(false);
  for (auto* sp : l->GetComponentsInChildren<engine::ui::UISprite>(true)) sp->SetEnabled(false);
  GameStats& stats = GameStats::Instance();
  // Paid on arrival, so the coin label changes together with the flash.
  stats.coins(stats.coins() + 5);
  // The coin setter already reported one coin.
  missions_link::Report(TaskTarget::EarnCoin, 4);
  // Without the stop, an older flash would turn the label white in the middle of the new one.
  StopCoroutine("CoinLabelFlash");
  StartCoroutine("CoinLabelFlash", CoinLabelFlash());
}

engine::Routine IngameScreen::CoinLabelFlash() {
  SetLabelColour(coinLabel.Get(), engine::Color(1, 0.86f, 0.1f, 1));
  if (engine::Animator* a = scoreLabelAnimator.Get())
    if (a->HasState("Score_labe")) a->Play("Score_labe");
  co_await engine::WaitForSeconds(0.5f);
  SetLabelColour(coinLabel.Get(), engine::Color::White());
}

// ---------------------------------------------------------------- lean tip

void IngameScreen::OnTramcarTutorial() {
  StopCoroutine("LeanTip");
  StartCoroutine("LeanTip", LeanTipRoutine());
}

engine::Routine IngameScreen::LeanTipRoutine() {
  co_await engine::NextFrame();
  SetActive(leanTip, true);
  // Stored as soon as the tip appears, so it counts as seen even if the routine is cut short.
  PlayerInfo::Instance().hasLeanTutorial(true);
  Running* running = Running::Instance();
  if (running) running->Pause(true);
  float counter = 0;
  while (counter < 1.5f) {
    // Counts frames and not time, so it goes on whatever the pause does to the clock: about 75
    // frames reach 1.5. Tilting the device past 0.5 to either side jumps to 2 and ends the wait in
    // the same frame.
    counter += 0.02f;
    if (std::abs(engine::Input::acceleration().x) > 0.5f) counter = 2;
    if (counter < 1.5f) co_await engine::NextFrame();
  }
  // Looked up again, since the run may have ended or been replaced during the wait.
  if (Running* r = Running::Instance()) r->Pause(false);
  SetActive(leanTip, false);
}
