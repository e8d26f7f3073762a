/*
 * Plays the pending celebration rewards one after another and credits them. SetupShowing fetches
 * the rewards and builds a slot for each, with a chest where the origin has one; a press and
 * release, or a direct call of OnReleased when there is no chest, starts the Reveal routine.
 * Reveal shows the prize, pays it, may offer to double it for a video, waits for a tap and ends in
 * FinishOpening, which brings the next reward forward, builds a new showing or closes the popup.
 * Flags such as celebrationHasStarted, _maySetTimeScale and isWaitingForInput decide what a tap
 * does at each stage.
 */
#include "src/rewards/CelebrationPopup.h"

#include "src/rewards/SuperChestEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventListener.h"
#include "src/app/AudioPlayer.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Helmets.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Game.h"
#include "src/profile/RewardManager.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/rewards/CelebrationPopupLabelTemplate.h"
#include "src/rewards/SuperChestEffect.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(CelebrationPopup)
using engine::GameObject;
using engine::Vector3;
using Origin = CelebrationRewardOrigin;
using Type = CelebrationRewardType;

const Vector3 CelebrationPopup::FIRST_SLOT_POSITION{0, 15, -50};
// Rewards behind the first wait far back along z: (0, 15, -50) plus this offset puts them at (0,
// 15, 9320).
const Vector3 CelebrationPopup::OTHER_SLOT_OFFSET{0, 0, 9370};

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The same three origins for which SetupShowing creates a chest. PayReward uses this to report
// only keys that came out of a chest.
bool HasChest(Origin o) {
  return o == Origin::Chest || o == Origin::SuperChest || o == Origin::ChestMini;
}
bool IsUnlock(Origin o) {
  return o == Origin::CharacterUnlock || o == Origin::HelmetUnlock;
}
// Origins revealed by a picture or the new-best view. Reveal skips the prize model, the glow and
// the chest animation for them.
bool ShowsModel(Origin o) {
  return IsUnlock(o) || o == Origin::NewHighScore;
}

using widget_ops::SetLayerRecursively;

void EnableCollider(const engine::Ref<engine::ui::UICollider>& c, bool on) {
  if (auto* collider = c.Get()) collider->SetEnabled(on);
}

void DuckedSound(const char* name) {
  // The music is ducked under every sound of the reveal.
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound(name, 0.5f, 0.5f, 1.0f);
}

// The title of the theme wins over the name of the character; a character that is not in the data
// gives an empty string.
std::string ThemeOrCharacterName(Characters::CharacterType type, int themeIndex) {
  if (const CharacterTheme* t = CharacterThemes::GetThemeForCharacter(type, themeIndex))
    return Strings::Get(t->title);
  const Characters::Model* m = Characters::characterData().Find(type);
  return m ? Strings::Get(m->name) : std::string();
}

}  // namespace

void CelebrationPopup::Methods(engine::MethodTable<CelebrationPopup>& m) {
  m.Add("OnPressed", &CelebrationPopup::OnPressed);
  m.Add("OnReleased", &CelebrationPopup::OnReleased);
  m.Add("OnDoubleClick", &CelebrationPopup::OnDoubleClick);
  m.Add("SkipNow", &CelebrationPopup::SkipNow);
  m.Add("StartOneStepUnlock", &CelebrationPopup::StartOneStepUnlock);
  m.Add("ONFBShare", &CelebrationPopup::ONFBShare);
  m.Add("OnContinueClick", &CelebrationPopup::OnContinueClick);
}

// ---- payment ----

void CelebrationPopup::PayReward(const CelebrationReward& reward, bool removeFromPending) {
  PlayerInfo& p = PlayerInfo::Instance();
  switch (reward.rewardType) {
    case Type::powerup:
      p.IncreaseUpgradeAmount(reward.powerupType, reward.amount);
      break;
    case Type::symbol:
      p.CollectSymbol(reward.characterType, reward.amount);
      break;
    case Type::keys:
      p.AddKeys(reward.amount);
      if (HasChest(reward.CelebrationRewardOrigin))
        OrbisSdk::Statistics("", "", "get_gems_game_mystery_box", 0, reward.amount);
      break;
    case Type::topRun:
      if (removeFromPending)
        if (UIScreenController* c = UIScreenController::Instance())
          c->PayoutCelebrationReward(reward);
      break;
    default:
      break;  // coins come from the count-up; the rest credits nothing here
  }
  // Removed before the save below, so the credit and the shorter pending list are stored together.
  if (removeFromPending) RewardManager::RewardPayedOut(reward);
  p.SaveIfDirty();
}

bool CelebrationPopup::IsDoubleOffered(const CelebrationReward& reward) {
  // Only the kinds whose second payment credits something.
  switch (reward.rewardType) {
    case Type::coins:
    case Type::powerup:
    case Type::symbol:
    case Type::keys:
      return true;
    default:
      return false;
  }
}

// Grows with the amount between two limits: 20000 coins take 1.5 + 0.5 = 2 s, 100000 take 4 s, and
// larger amounts stay at 4 s.
float CelebrationPopup::CoinCountUpDuration(int amount) {
  return std::clamp(1.5f + 2.5f * static_cast<float>(amount) / 100000.0f, 1.5f, 4.0f);
}

// ---- life ----

void CelebrationPopup::Init() {
  UIBaseScreen::Init();
  // The listeners hold this reference and test it before each call, so an input event that arrives
  // after the popup is gone does nothing.
  engine::Ref<CelebrationPopup> self(this);
  if (auto* c = openButton.Get())
    engine::ui::UIEventListener::Get(c->gameObject())->onPress = [self](GameObject*, bool down) {
      if (!self) return;
      if (down)
        self->OnPressed();
      else
        self->OnReleased();
    };
  if (auto* c = continueButton.Get())
    engine::ui::UIEventListener::Get(c->gameObject())->onClick = [self](GameObject*) {
      if (self) self->OnContinueClick();
    };
  if (auto* c = watchDoubleButton.Get())
    engine::ui::UIEventListener::Get(c->gameObject())->onClick = [self](GameObject*) {
      if (self) self->OnDoubleClick();
    };
}

// The result of a reward video reaches OnAdEvent only between here and OnDisable.
void CelebrationPopup::OnEnable() {
  ads_.Subscribe(engine::WhileAlive(this, [this](OrbisSdk::AdEventType type, int id,
                                                 const std::string&) { OnAdEvent(type, id); }));
}

void CelebrationPopup::OnDisable() {
  ads_.Unsubscribe();
}

void CelebrationPopup::Show() {
  UIBaseScreen::Show();
  // Read before the scale is set to 1, because Hide needs the old value. The reveal runs on game
  // time and would stand still at a scale of 0.
  _timeScaleBeforeCelebrationPopup = engine::Time::TimeScale();
  engine::Time::SetTimeScale(1);
  if (auto* g = GlowEffect.Get()) g->SetEnabled(false);
  SetupShowing();
}

void CelebrationPopup::Hide() {
  // A time scale of 0 taken from a popup that lost its focus to this one (the save-me popup
  // as the run ends) would freeze the game over behind it; only a paused run stays frozen.
  float restore = _timeScaleBeforeCelebrationPopup;
  Game* game = Game::Instance();
  if (restore <= 0 && !(game && game->isPaused())) restore = 1;
  engine::Time::SetTimeScale(restore);
  StopCoroutine("AnimateStripes");
  UIBaseScreen::Hide();
}

// Returns null, after logging, when the path is empty or unknown, so callers have to test the
// result.
GameObject* CelebrationPopup::Clone(const std::string& path, engine::Transform* parent) {
  if (path.empty() || !engine::Resources::Exists(path)) {
    engine::Log::Error("CelebrationPopup: no template '" + path + "'", this);
    return nullptr;
  }
  return engine::Resources::Instantiate(path, parent);
}

void CelebrationPopup::SetOpenArea(bool on) {
  EnableCollider(openButton, on);
}
void CelebrationPopup::SetContinueArea(bool on) {
  EnableCollider(continueButton, on);
}

void CelebrationPopup::ShowDoubleOffer(bool on) {
  if (GameObject* g = watchDoublePrefab.Get()) g->SetActive(on);
}

void CelebrationPopup::SetGlow(float white) {
  // The clamped value is also kept in the member, because FadeGlow starts its next fade from
  // there.
  glowWhite_ = std::clamp(white, 0.0f, 1.0f);
  // Black is no glow: the sprite's alpha carries the colour's brightness.
  if (auto* g = GlowEffect.Get()) g->color.a = glowWhite_;
}

// Builds a complete showing from the rewards pending now. Show calls it first, and FinishOpening
// calls it again when further rewards have queued up and may be shown in the same popup.
void CelebrationPopup::SetupShowing() {
  GameObject* parent = boxParent.Get();
  rewardsToUnlock = RewardManager::GetRewardsToUnlockForCelebration();
  _numberOfRewards = static_cast<int>(rewardsToUnlock.size());
  if (auto* l = doubleLabe.Get())
    l->SetText(Strings::Get(LanguageKey::UI_POPUP_CELEBRATION_DOUBLE));
  if (auto* l = doubleScriptLabel.Get())
    l->SetText(Strings::Get(LanguageKey::UI_POPUP_CELEBRATION_DOUBLE_DESCRIPT));
  // With nothing to show or nowhere to put it, the popup closes before any slot is made, so the
  // code below can rely on rewardsToUnlock[0] and slots[0].
  if (_numberOfRewards == 0 || !parent) {
    if (!parent) engine::Log::Error("CelebrationPopup: boxParent is not set", this);
    anotherReward = false;
    CloseSelf();
    SetOpenArea(false);
    return;
  }
  anotherReward = _numberOfRewards > 1;
  _currentReward = 0;
  SetOpenArea(true);
  SetContinueArea(true);
  ShowDoubleOffer(false);
  if (GameObject* old = tapToStartGo.Get()) engine::Destroy(old);
  tapToStartGo = {};
  tapToStartLabel = {};
  if (GameObject* hint = Clone(tapToStartLabelPrefab, transform())) {
    hint->transform()->SetLocalPosition(_continueLabelPosition);
    tapToStartGo = engine::Ref<GameObject>(hint);
    auto* l = hint->GetComponentInChildren<engine::ui::UILabel>();
    tapToStartLabel = engine::Ref<engine::ui::UILabel>(l);
    // Starts invisible; the hint is made visible further down only if the front reward has a chest
    // to tap.
    if (l) l->color.a = 0;
    // One above the background panel, so that the hint is drawn over it.
    if (auto* panel = hint->GetComponent<engine::ui::UIPanel>(); panel && _backgroundPanel)
      panel->depth = _backgroundPanel.Get()->depth + 1;
  }
  for (auto& s : slots)
    if (GameObject* g = s.Get()) engine::Destroy(g);
  slots.clear();
  _celebrationRewardContainer.clear();
  // One slot for each reward, in the same order. Slot 0 is the front place, and later chests are
  // moved into it rather than shown in their own slots.
  for (int i = 0; i < _numberOfRewards; ++i) {
    GameObject* slot = GameObject::Create("Slot" + std::to_string(i), parent->transform());
    slot->SetLayer(parent->Layer());
    slot->transform()->SetLocalPosition(i == 0 ? FIRST_SLOT_POSITION
                                               : FIRST_SLOT_POSITION + OTHER_SLOT_OFFSET);
    slots.emplace_back(slot);
  }
  for (int i = 0; i < _numberOfRewards; ++i) {
    // Origins without a chest leave the path null, so no template is looked up and no error is
    // logged for them.
    const std::string* path = nullptr;
    switch (rewardsToUnlock[i].CelebrationRewardOrigin) {
      case Origin::ChestMini:
        path = &miniChestPrefab;
        break;
      case Origin::SuperChest:
        path = &superChestPrefab;
        break;
      case Origin::Chest:
        path = &chestPrefab;
        break;
      default:
        break;
    }
    GameObject* chest = path ? Clone(*path, slots[i].Get()->transform()) : nullptr;
    if (chest) {
      chest->transform()->SetLocalPosition({0, 0, 0});
      chest->transform()->SetLocalScale(_boxScale);
      chest->transform()->SetLocalEulerAngles(_boxRotation);
    }
    // Also added when it is null, which keeps the index of a chest equal to the index of its
    // reward; CurrentChest depends on that.
    _celebrationRewardContainer.emplace_back(chest);
  }
  SetGlow(0);
  // The super-chest glow of this showing, in the front slot, switched for the front reward.
  _containerEffect = {};
  if (superChestEffectPrefab.empty()) {
    engine::Log::Error("CelebrationPopup ERROR: superChestEffectPrefab is not assigned", this);
  } else if (GameObject* glow = Clone(superChestEffectPrefab, slots[0].Get()->transform())) {
    glow->transform()->SetLocalPosition({0, 0, 0});
    _containerEffect = glow->GetComponent<SuperChestEffect>();
    if (!_containerEffect)
      engine::Log::Error(
          "CelebrationPopup ERROR: unable to find SuperChestEffect component on "
          "superChestEffectPrefab",
          this);
    else
      SwitchSuperChestEffect(rewardsToUnlock[0]);
  }
  PrepareView(rewardsToUnlock[0]);
  // A chest waits, bobbing, for the player's tap. A reward without one has nothing to open, so its
  // reveal starts at once.
  if (CurrentChest()) {
    if (auto* l = tapToStartLabel.Get()) {
      l->SetText(Strings::Get(LanguageKey::CELEBRATION_POPUP_OPEN));
      l->color.a = 1;
    }
    StartCoroutine("Bob", Bob(slots[0]));
  } else {
    OnReleased();
  }
}

// There is one glow for the whole showing, so it has to be switched each time another reward comes
// to the front.
void CelebrationPopup::SwitchSuperChestEffect(const CelebrationReward& reward) {
  SuperChestEffect* glow = _containerEffect.Get();
  if (!glow) return;
  if (reward.CelebrationRewardOrigin == Origin::SuperChest) {
    glow->FastForwardEffect(3);
    glow->StartEffect();
  } else {
    glow->StopEffect();
  }
}

// Sets the touch area and background for the reward now in front. Only chests open on a tap;
// unlocks and a new high score keep the open area off because their reveal is started by code.
void CelebrationPopup::PrepareView(const CelebrationReward& reward) {
  switch (reward.CelebrationRewardOrigin) {
    case Origin::Chest:
    case Origin::SuperChest:
    case Origin::ChestMini:
      ResetBackground();
      SetOpenArea(true);
      break;
    case Origin::CharacterUnlock:
    case Origin::HelmetUnlock:
      ResetBackground();
      SetOpenArea(false);
      break;
    case Origin::NewHighScore:
      ResetBackground();
      SetOpenArea(false);
      if (GameObject* old = _currentNewHighScoreHandler.Get()) engine::Destroy(old);
      _currentNewHighScoreHandler = {};
      // Without the new-best view the plain reward shows.
      if (!_NewHighScoreHandlerPrefab.empty() &&
          engine::Resources::Exists(_NewHighScoreHandlerPrefab))
        _currentNewHighScoreHandler = engine::Ref<GameObject>(
            engine::Resources::Instantiate(_NewHighScoreHandlerPrefab, transform()));
      break;
    default:
      break;
  }
}

// Null means that the current reward has no chest, that its chest has been destroyed, or that the
// index is outside the showing.
GameObject* CelebrationPopup::CurrentChest() const {
  if (_currentReward < 0 || _currentReward >= static_cast<int>(_celebrationRewardContainer.size()))
    return nullptr;
  return _celebrationRewardContainer[_currentReward].Get();
}

// Only the first press counts until FinishOpening clears the flag. Setting stopIdleAnim ends the
// sine loop in Bob, which then brings the slot back to its rest height.
void CelebrationPopup::OnPressed() {
  if (_isFingerPressed) return;
  _isFingerPressed = true;
  stopIdleAnim = true;
  if (GameObject* chest = CurrentChest())
    if (auto* a = chest->GetComponent<engine::Animation>(); a && a->GetClip("down"))
      a->Play("down");
}

// Starts the reveal of the current reward, at most one at a time: a second release while one is
// running returns at the first test. MoveNextToFront and SetupShowing call it directly for rewards
// without a chest.
void CelebrationPopup::OnReleased() {
  if (celebrationHasStarted) return;
  if (_currentReward >= _numberOfRewards) return;
  SetOpenArea(false);
  if (SuperChestEffect* glow = _containerEffect.Get()) glow->StopEffect();
  StartCoroutine("FadeHint", FadeLabel(tapToStartLabel, 0, 0.5f));
  celebrationHasStarted = true;
  StartCoroutine("Reveal", Reveal(_currentReward));
}

// Works only while Reveal allows it, from the moment the prize appears until the continue hint is
// shown. At scale 4, a game-time wait of 2 s passes in half a second.
void CelebrationPopup::SkipNow() {
  if (_maySetTimeScale) engine::Time::SetTimeScale(4);
}

// One touch area with two meanings: during the wait at the end of Reveal it moves on, and before
// that it only speeds the reveal up.
void CelebrationPopup::OnContinueClick() {
  if (isWaitingForInput)
    skipWaitBackButtonPressed = true;
  else
    SkipNow();
}

void CelebrationPopup::ShowUnlockPicture(const CelebrationReward& r) {
  auto* s = unlockPicture.Get();
  if (!s) return;
  std::string sprite, atlas = "CharacterAtlas";
  Origin o = r.CelebrationRewardOrigin;
  Characters::CharacterType character = r.characterType;
  if (o == Origin::CharacterUnlock || o == Origin::NewHighScore) {
    // A new high score shows the character being played now, not the one stored in the reward.
    if (o == Origin::NewHighScore) character = PlayerInfo::Instance().currentCharacter();
    if (const Characters::Model* m = Characters::characterData().Find(character))
      sprite = m->buttonIconSpriteName;
  } else if (o == Origin::HelmetUnlock) {
    atlas = "IconAtlas";
    sprite = "helm_" + engine::EnumName(r.helmType);
  }
  s->atlasName = atlas;
  s->spriteName = sprite;
  // An unknown character leaves the sprite name empty, and the picture is then hidden rather than
  // shown blank.
  s->gameObject()->SetActive(!sprite.empty());
}

// Replaces the prize label with one for this reward. If the template or its component is missing
// there is no label, and the fades and the count-up cope with that because they test the
// reference.
void CelebrationPopup::CreateLabel(const CelebrationReward& r) {
  if (GameObject* old = celPopLabelTemple ? celPopLabelTemple.Get()->gameObject() : nullptr)
    engine::Destroy(old);
  celPopLabelTemple = {};
  GameObject* go = Clone(rewardLabelTemplate, transform());
  if (!go) return;
  go->transform()->SetLocalPosition(IsUnlock(r.CelebrationRewardOrigin) ? _labelPositionUnlock
                                                                        : _labelPosition);
  auto* label = go->GetComponent<CelebrationPopupLabelTemplate>();
  if (!label) {
    engine::Log::Error("CelebrationPopup: the label template has no CelebrationPopupLabelTemplate",
                       this);
    engine::Destroy(go);
    return;
  }
  celPopLabelTemple = engine::Ref<CelebrationPopupLabelTemplate>(label);
  label->Init(_backgroundPanel ? _backgroundPanel.Get()->depth : 0);
  if (auto* sub = label->subLabel.Get()) {
    sub->color = engine::Color(0, 0, 0, 1);
    sub->effectColor = _stripeCoroutineRunning
                           ? engine::Color(250 / 255.f, 187 / 255.f, 231 / 255.f, 1)
                           : engine::Color(1, 1, 1, 1);
  }
  switch (r.rewardType) {
    case Type::coins:
      label->SetupCoins();
      break;
    case Type::powerup:
      label->SetupPowerup(r.powerupType, r.amount);
      break;
    case Type::symbol:
      label->SetupSymbol(r.characterType, r.amount);
      // Task progress for symbols is reported here and not in PayReward, so this method should run
      // once for each reward shown; OnAdEvent reports the doubled part itself.
      TasksManager::Instance().PlayerDidThis(TaskTarget::Symbols, r.amount);
      break;
    case Type::keys:
      label->SetupKeys(r.amount);
      break;
    case Type::specialHelm: {
      const Helmets::Helm* h = Helmets::helmData().Find(r.helmType);
      label->SetupEventSpecialHelm(h ? Strings::Get(h->name) : std::string());
      break;
    }
    case Type::character:
      label->SetupCharacter(ThemeOrCharacterName(r.characterType, r.characterThemeIndex));
      break;
    case Type::highscore:
      // The label object is switched off for a high score, and Reveal skips its fade for the same
      // reason.
      go->SetActive(false);
      break;
    default:
      break;
  }
}

// ---- the reveal ----

engine::Routine CelebrationPopup::Reveal(int index) {
  if (index < 0 || index >= static_cast<int>(rewardsToUnlock.size())) co_return;
  // A copy, so the values stay the same across all the waits below and do not depend on
  // rewardsToUnlock, which SetupShowing refills.
  const CelebrationReward reward = rewardsToUnlock[index];
  Origin origin = reward.CelebrationRewardOrigin;
  GameObject* parent = boxParent.Get();
  // 1.
  if (origin == Origin::Chest) {
    // Counts only plain chests; super and mini chests leave this statistic alone.
    PlayerInfo::Instance().stats()[Stat::ChestesOpened] += 1;
  }
  if (ShowsModel(origin)) {
    // 2. The new-best view, when there is one, takes the picture's place.
    if (IsUnlock(origin) || !_currentNewHighScoreHandler) ShowUnlockPicture(reward);
    DuckedSound("Hr_unlock");
  } else {
    // 3.
    SetGlow(0);
    if (auto* g = GlowEffect.Get()) g->SetEnabled(true);
    // Coins are the fallback model: symbols and powerups other than the two named below use it
    // too.
    const std::string* path = &rewardCoins;
    if (reward.rewardType == Type::keys)
      path = &rewardKey;
    else if (reward.rewardType == Type::powerup && reward.powerupType == PropType::scorebooster)
      path = &rewardPowerupScoreBooster;
    else if (reward.rewardType == Type::powerup && reward.powerupType == PropType::headstart2000)
      path = &rewardPowerupHeadstart2000;
    if (GameObject* old = prizeModel.Get()) engine::Destroy(old);
    prizeModel = {};
    if (GameObject* model = slots.empty() ? nullptr : Clone(*path, slots[0].Get()->transform())) {
      model->transform()->SetLocalPosition(_rewardLocalPosition);
      model->transform()->SetLocalScale(_rewardStartScale);
      model->transform()->SetLocalEulerAngles(_rewardStartRotation);
      if (parent) SetLayerRecursively(model, parent->Layer());
      prizeModel = engine::Ref<GameObject>(model);
    }
    DuckedSound("Hr_ChestOpen");
    // 4.
    if (GameObject* chest = CurrentChest())
      if (auto* a = chest->GetComponent<engine::Animation>(); a && a->GetClip("up")) {
        a->Play("up");
        // Holds the prize back until the lid animation is half done. The loop also ends if the
        // animation stops or its state is gone, so the reveal cannot hang here.
        while (engine::AnimationState* s = a->State("up")) {
          if (!a->IsPlaying("up") || s->normalizedTime() >= 0.5f) break;
          co_await engine::NextFrame();
        }
      }
    // 5.
    _maySetTimeScale = true;
    // These movements run side by side with the routine. Scaling takes 2 s and turning 4 s, while
    // the label comes after 0.5 + 1.3 = 1.8 s, so the prize is still turning when its text
    // appears.
    StartCoroutine(ScaleTo(prizeModel, _rewardEndScale, 2));
    if (GameObject* chest = CurrentChest())
      StartCoroutine(MoveTo(engine::Ref<GameObject>(chest), _outOfScreenPosition, 0.7f));
    StartCoroutine(Turn(prizeModel, {0, 1500, 0}, 4));
    co_await engine::WaitForSeconds(0.5f);
    // 6.
    StartCoroutine("GlowFade", FadeGlow(1, 1.5f));
    if (auto* g = GlowEffect.Get())
      StartCoroutine("GlowTurn",
                     Turn(engine::Ref<GameObject>(g->gameObject()), {0, 0, -270000}, 3000));
    // Lets the glow build up before the label is created; its fade of 1.5 s is then almost
    // complete.
    co_await engine::WaitForSeconds(1.3f);
  }
  // 7.
  CreateLabel(reward);
  if (reward.rewardType != Type::highscore) StartCoroutine("LabelFade", FadePrizeLabel(1, 0.2f));
  co_await engine::WaitForSeconds(0.5f);
  // 8.
  if (reward.rewardType == Type::coins) {
    StartCoroutine("CountUp", CoinCountUp(reward.amount));
    co_await engine::WaitForSeconds(2.5f);
  } else if (!IsUnlock(origin)) {
    co_await engine::WaitForSeconds(1);
  }
  // 9.
  StartCoroutine("GlowFade", FadeGlow(0, 0.5f));
  // Credits powerups, symbols and keys. Coins were already added by CoinCountUp, and PayReward has
  // no credit of its own for them.
  PayReward(reward);
  // 10.
  UIScreenController* controller = UIScreenController::Instance();
  // Doubling is offered only when the game-over screen is the top screen and the prize is of a
  // kind that can be paid twice.
  bool offer =
      controller && controller->GetTopScreenName() == "GameoverUI" && IsDoubleOffered(reward);
  if (offer) {
    // Remembers what OnAdEvent has to pay once the video has finished. An empty value there means
    // that no offer is open.
    canDoubleReward = reward;
    ShowDoubleOffer(true);
    SetOpenArea(false);
    // Taps are held off while the offer appears; the continue area comes back further down, when
    // the wait for input begins.
    SetContinueArea(false);
    // Without a video ready the button stays visible but cannot be touched, and its sprites change
    // colour.
    bool video = OrbisSdk::Instance().HasRewardAd();
    EnableCollider(watchDoubleButton, video);
    for (auto& s : watchSprites)
      if (auto* sprite = s.Get())
        sprite->color = video ? engine::Color(1, 1, 1, 1) : engine::Color(0, 1, 1, 1);
  } else {
    SetOpenArea(true);
    SetContinueArea(true);
    ShowDoubleOffer(false);
    canDoubleReward.reset();
  }
  // 11.
  if (!IsUnlock(origin)) co_await engine::WaitForSeconds(1);
  // 12.
  if (GameObject* hint = tapToStartGo.Get())
    hint->transform()->SetLocalPosition(origin == Origin::NewHighScore
                                            ? _continueHighestscoreLabelPosition
                                            : _continueLabelPosition);
  if (auto* l = tapToStartLabel.Get())
    l->SetText(Strings::Get(LanguageKey::CELEBRATION_POPUP_CONTINUE));
  StartCoroutine("FadeHint", FadeLabel(tapToStartLabel, 1, 0.5f));
  // Speeding up is barred and the speed set back to normal together, so a quick tap cannot carry
  // scale 4 into the wait or the next reward.
  _maySetTimeScale = false;
  engine::Time::SetTimeScale(1);
  // The chest's touch area only opens chests; the tap continues through the continue area.
  SetOpenArea(false);
  if (offer) SetContinueArea(true);
  // From here on a tap on the continue area or Escape ends the wait instead of speeding up the
  // game.
  isWaitingForInput = true;
  // 13.
  skipWaitBackButtonPressed = false;
  // Sleeps a frame before the first look, so a release in the frame that started the wait does not
  // end it. After that, either a release of the pointer or the flag set by OnContinueClick or
  // Update is enough.
  while (true) {
    co_await engine::NextFrame();
    if (engine::Input::GetMouseButtonUp(0)) break;
    if (skipWaitBackButtonPressed) {
      skipWaitBackButtonPressed = false;
      break;
    }
  }
  // 14.
  isWaitingForInput = false;
  ShowDoubleOffer(false);
  canDoubleReward.reset();
  if (ShowsModel(origin))
    if (auto* s = unlockPicture.Get()) s->gameObject()->SetActive(false);
  if (GameObject* g = prizeModel.Get()) engine::Destroy(g);
  prizeModel = {};
  if (celPopLabelTemple) engine::Destroy(celPopLabelTemple.Get()->gameObject());
  celPopLabelTemple = {};
  // The chest has only been moved off the screen until now, so it still has to be destroyed.
  if (GameObject* chest = CurrentChest()) engine::Destroy(chest);
  if (GameObject* view = _currentNewHighScoreHandler.Get()) engine::Destroy(view);
  _currentNewHighScoreHandler = {};
  FinishOpening();
}

// Pays first and animates afterwards: the full amount is credited and saved before the first wait,
// so the running number is display only and cutting it short costs the player nothing.
engine::Routine CelebrationPopup::CoinCountUp(int amount) {
  PlayerInfo& p = PlayerInfo::Instance();
  p.AddCoins(amount);
  OrbisSdk::Statistics("", "", "get_coins_game_mystery_box", 0, amount);
  // Credited and taken off the pending list in one save, so a kill cannot pay it twice.
  if (_currentReward < static_cast<int>(rewardsToUnlock.size()))
    RewardManager::RewardPayedOut(rewardsToUnlock[_currentReward]);
  p.SaveIfDirty();
  float duration = CoinCountUpDuration(amount);
  co_await engine::WaitForSeconds(0.5f);
  float factor = 0;
  while (true) {
    factor = std::min(1.0f, factor + engine::Time::DeltaTime() / duration);
    // Smooth start and end: at factor 0.25 s is 0.0625 * 2.5 = 0.156, so 1000 coins show 156; at
    // 0.5 they show 500, and at 1 the exact amount.
    float s = factor * factor * (3 - 2 * factor);
    // Read again each frame because Reveal may destroy the label while a long count is still
    // running; the count then finishes without it.
    if (auto* l = celPopLabelTemple.Get())
      l->UpdateCoins(static_cast<int>(std::lround(amount * s)));
    if (factor >= 1) break;
    co_await engine::NextFrame();
  }
  TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, amount);
}

void CelebrationPopup::FinishOpening() {
  // Must be cleared before MoveNextToFront, which may call OnReleased directly; with the flag
  // still set, that call would return and the next reward would never start.
  celebrationHasStarted = false;
  _isFingerPressed = false;
  // With 2 rewards, index 0 gives 1 < 2 and moves on, while index 1 gives 2 < 2, which is false,
  // and ends the showing.
  if (_currentReward + 1 < _numberOfRewards) {
    MoveNextToFront();
    return;
  }
  DestroyShowing();
  // Asks for what is pending now, since rewards may remain beyond this showing. They are shown
  // straight away if queued celebrations are allowed; otherwise the popup closes and they stay
  // pending.
  if (RewardManager::rewardsToUnlockCount() == 0) {
    RewardManager::canShowMultipleQueuedCelebrations() = false;
    CloseSelf();
  } else if (RewardManager::canShowMultipleQueuedCelebrations()) {
    SetupShowing();
  } else {
    CloseSelf();
  }
}

void CelebrationPopup::DestroyShowing() {
  for (auto& s : slots)
    if (GameObject* g = s.Get()) engine::Destroy(g);
  slots.clear();
  _celebrationRewardContainer.clear();
  ResetBackground();
  SetContinueArea(true);
  SetOpenArea(false);
  if (GameObject* hint = tapToStartGo.Get()) engine::Destroy(hint);
  tapToStartGo = {};
  tapToStartLabel = {};
}

// Makes the next reward the current one. The index has to rise before PrepareView and CurrentChest
// are used, because the latter reads it.
void CelebrationPopup::MoveNextToFront() {
  engine::Time::SetTimeScale(1);
  _currentReward += 1;
  if (_currentReward == _numberOfRewards - 1) anotherReward = false;
  const CelebrationReward& next = rewardsToUnlock[_currentReward];
  PrepareView(next);
  if (auto* g = GlowEffect.Get()) g->SetEnabled(false);
  SetGlow(0);
  SwitchSuperChestEffect(next);
  // PrepareView has just opened the area for a chest; it is closed again here until SlideToFront
  // has brought the chest into place.
  SetOpenArea(false);
  if (!CurrentChest()) {
    OnReleased();
    return;
  }
  StartCoroutine("SlideToFront", SlideToFront(_currentReward));
}

engine::Routine CelebrationPopup::SlideToFront(int index) {
  GameObject* chest = CurrentChest();
  if (chest && !slots.empty()) {
    // Moved under slot 0 first, so that the local target (0, 0, 0) is the front place and the
    // bobbing of that slot carries the chest along.
    chest->transform()->SetParent(slots[0].Get()->transform(), true);
    StartCoroutine(MoveTo(engine::Ref<GameObject>(chest), {0, 0, 0}, 0.35f));
  }
  if (auto* l = tapToStartLabel.Get()) {
    l->SetText(Strings::Get(LanguageKey::CELEBRATION_POPUP_OPEN));
    StartCoroutine("FadeHint", FadeLabel(tapToStartLabel, 1, 0.35f));
  }
  if (!slots.empty()) StartCoroutine("Bob", Bob(slots[0]));
  co_await engine::WaitForSeconds(0.35f);
  // Opens the area when the slide of 0.35 s is over, and only if this reward is still the current
  // one.
  if (index == _currentReward) SetOpenArea(true);
}

void CelebrationPopup::CloseSelf() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
}

void CelebrationPopup::ResetBackground() {
  _stripeCoroutineRunning = false;
  StopCoroutine("AnimateStripes");
}

// ---- the video ----

void CelebrationPopup::OnDoubleClick() {
  if (OrbisSdk::Instance().HasRewardAd()) {
    OrbisSdk::Instance().ShowRewardAd(kDoubleRewardId);
    return;
  }
  if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
}

// Pays the reward a second time after the video for this offer has finished. With 3 powerups,
// Reveal has credited 3, PayReward adds 3 more here, and the label shows 6.
void CelebrationPopup::OnAdEvent(OrbisSdk::AdEventType type, int id) {
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished) return;
  if (id == kDoubleRewardId && canDoubleReward) {
    CelebrationReward r = *canDoubleReward;
    CelebrationPopupLabelTemplate* label = celPopLabelTemple.Get();
    switch (r.rewardType) {
      case Type::coins:
        // Coins are added here because PayReward credits none; the other kinds leave the credit to
        // the call below the switch.
        PlayerInfo::Instance().AddCoins(r.amount);
        TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, r.amount);
        if (label) label->SetDoubleCions(2 * r.amount);
        break;
      case Type::powerup:
        if (label) label->SetDoublePowerup(r.powerupType, 2 * r.amount);
        break;
      case Type::symbol:
        if (label) label->SetupDoubleSymbol(r.characterType, r.amount);
        TasksManager::Instance().PlayerDidThis(TaskTarget::Symbols, r.amount);
        break;
      case Type::keys:
        if (label) label->SetupDoubleKeys(2 * r.amount);
        break;
      default:
        break;
    }
    // Passing false leaves the pending list alone, since the first payment already took this
    // reward off it. The call also saves the coins added above.
    PayReward(r, false);
    ShowDoubleOffer(false);
  }
  // Cleared so that a repeated event finds no open offer and pays nothing.
  canDoubleReward.reset();
}

// ---- every frame ----

void CelebrationPopup::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  auto* open = openButton.Get();
  auto* cont = continueButton.Get();
  // Escape stands for a full tap on the chest, so press and release follow each other in the same
  // frame.
  if (open && open->enabled()) {
    OnPressed();
    OnReleased();
  }
  if (cont && cont->enabled() && _maySetTimeScale) engine::Time::SetTimeScale(4);
  if (isWaitingForInput) skipWaitBackButtonPressed = true;
}

void CelebrationPopup::OnApplicationPause(bool paused) {
  // The release of a finger held down while the app was paused may never arrive, so it is made up
  // for on return; otherwise the chest would stay pressed.
  if (!paused && _isFingerPressed) OnReleased();
}

// ---- small routines (game time) ----

engine::Routine CelebrationPopup::Bob(engine::Ref<GameObject> slot) {
  GameObject* s = slot.Get();
  if (!s) co_return;
  Vector3 base = s->transform()->LocalPosition();
  stopIdleAnim = false;
  float t = engine::Random::Range(0.0f, 6.0f);
  while (!stopIdleAnim) {
    t += engine::Time::DeltaTime();
    GameObject* now = slot.Get();
    if (!now) co_return;
    Vector3 p = now->transform()->LocalPosition();
    p.y = base.y + 10 * std::sin(2 * t);
    now->transform()->SetLocalPosition(p);
    co_await engine::NextFrame();
  }
  // Returns to the rest height at 20 units a second, so at most 10 units take half a second.
  // Without this the next Bob would take a shifted height as its base.
  while (GameObject* now = slot.Get()) {
    Vector3 p = now->transform()->LocalPosition();
    float step = 20 * engine::Time::DeltaTime();
    // The small lower limit lets the loop end in a frame with no elapsed time if the slot is
    // already at rest.
    if (std::fabs(p.y - base.y) <= std::max(step, 1e-5f)) {
      p.y = base.y;
      now->transform()->SetLocalPosition(p);
      break;
    }
    p.y += p.y < base.y ? step : -step;
    now->transform()->SetLocalPosition(p);
    co_await engine::NextFrame();
  }
}

// Eases from the current local position to the target: a quarter of the time covers about 15
// percent of the way, half the time covers half. The divisor seconds must be above 0, here and in
// the routines below.
engine::Routine CelebrationPopup::MoveTo(engine::Ref<GameObject> go, Vector3 to, float seconds) {
  GameObject* g = go.Get();
  if (!g) co_return;
  Vector3 from = g->transform()->LocalPosition();
  float factor = 0;
  while (true) {
    factor = std::clamp(factor + engine::Time::DeltaTime() / seconds, 0.0f, 1.0f);
    float s = (std::sin((factor - 0.5f) * kPi) + 1) / 2;
    GameObject* now = go.Get();
    if (!now) co_return;
    // The last step sets the target itself, so no rounding error is left in the final position.
    now->transform()->SetLocalPosition(factor >= 1 ? to : from + (to - from) * s);
    if (factor >= 1) co_return;
    co_await engine::NextFrame();
  }
}

engine::Routine CelebrationPopup::ScaleTo(engine::Ref<GameObject> go, Vector3 to, float seconds) {
  GameObject* g = go.Get();
  if (!g) co_return;
  Vector3 from = g->transform()->LocalScale();
  float factor = 0;
  while (true) {
    factor = std::clamp(factor + engine::Time::DeltaTime() / seconds, 0.0f, 1.0f);
    // The same slow start and end as in MoveTo, written with a cosine: factor 0.25 gives about
    // 0.146 and factor 0.5 gives 0.5.
    float s = (std::cos(kPi + kPi * factor) + 1) / 2;
    GameObject* now = go.Get();
    if (!now) co_return;
    now->transform()->SetLocalScale(from + (to - from) * s);
    if (factor >= 1) co_return;
    co_await engine::NextFrame();
  }
}

engine::Routine CelebrationPopup::Turn(engine::Ref<GameObject> go, Vector3 by, float seconds) {
  GameObject* g = go.Get();
  if (!g) co_return;
  engine::Quaternion start = g->transform()->LocalRotation();
  float factor = 0;
  while (true) {
    factor = std::clamp(factor + engine::Time::DeltaTime() / seconds, 0.0f, 1.0f);
    // Runs from 0.5 to 1 and slows towards the end, so the visible turn is the second half of the
    // angle: 1500 degrees go from 750 to 1500. For the glow, the starting half of 135000 degrees
    // is exactly 375 full turns and leaves no offset.
    float s = 0.5f + 0.5f * std::cos(3 * kPi / 2 + kPi / 2 * factor);
    GameObject* now = go.Get();
    if (!now) co_return;
    // Each frame starts again from the first rotation and applies the whole angle so far, so the
    // steps do not add up rounding errors.
    now->transform()->SetLocalRotation(start);
    now->transform()->Rotate(by * s);
    if (factor >= 1) co_return;
    co_await engine::NextFrame();
  }
}

engine::Routine CelebrationPopup::FadeLabel(engine::Ref<engine::ui::UILabel> l, float to,
                                            float seconds) {
  engine::ui::UILabel* label = l.Get();
  if (!label) co_return;
  // Starts from the alpha the label has now, so a fade that follows an unfinished one goes on
  // without a jump.
  float from = label->color.a, factor = 0;
  while (true) {
    factor = std::clamp(factor + engine::Time::DeltaTime() / seconds, 0.0f, 1.0f);
    engine::ui::UILabel* now = l.Get();
    if (!now) co_return;
    now->color.a = from + (to - from) * factor;
    if (factor >= 1) co_return;
    co_await engine::NextFrame();
  }
}

engine::Routine CelebrationPopup::FadePrizeLabel(float to, float seconds) {
  CelebrationPopupLabelTemplate* label = celPopLabelTemple.Get();
  if (!label) co_return;
  float from = label->Alpha(), factor = 0;
  while (true) {
    factor = std::clamp(factor + engine::Time::DeltaTime() / seconds, 0.0f, 1.0f);
    // Looks up the member and not a reference of its own, so the fade ends as soon as Reveal has
    // cleared the label.
    CelebrationPopupLabelTemplate* now = celPopLabelTemple.Get();
    if (!now) co_return;
    now->Alpha(from + (to - from) * factor);
    if (factor >= 1) co_return;
    co_await engine::NextFrame();
  }
}

engine::Routine CelebrationPopup::FadeGlow(float to, float seconds) {
  // Starts from the value last stored by SetGlow, so fading out begins at whatever brightness the
  // fade-in had reached.
  float from = glowWhite_, factor = 0;
  while (true) {
    factor = std::clamp(factor + engine::Time::DeltaTime() / seconds, 0.0f, 1.0f);
    if (!GlowEffect) co_return;
    SetGlow(from + (to - from) * factor);
    if (factor >= 1) co_return;
    co_await engine::NextFrame();
  }
}
