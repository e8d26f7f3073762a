/*
 * Fills two popups from the player's profile, both drawing the score multiplier through
 * ShowLevelDigits. In the level-up popup, Show reads the level once and passes it to Refresh,
 * which lays out one row for each entry of Awards, and to RefreshScene, which sets the environment
 * picture and its lock. The level popup rebuilds everything in a single Refresh, called from both
 * OnEnable and Show. Widget references may be empty, so they are checked before being
 * dereferenced.
 */
#include "src/rewards/LevelUpPopUp.h"

#include "engine/core/Prefs.h"
#include "src/app/AudioPlayer.h"
#include "src/app/FirstEnvPlan.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/track/Environment.h"
#include "src/track/TrackController.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(LevelUpAwardUI)
ENGINE_DEFINE_COMPONENT(LevelUpPopUp)
ENGINE_DEFINE_COMPONENT(PlayerLevelPopup)
namespace {
using widget_ops::SetText;
using widget_ops::SetActive;
using widget_ops::Format;
using widget_ops::CloseFront;
}  // namespace

// Digits fill the sprites from the first one on: 42 gives "A_sz4", "A_sz2" and switches a third
// sprite off. Negative numbers show as 0.
void ShowLevelDigits(const std::vector<engine::Ref<engine::ui::UISprite>>& sprites, int n) {
  n = std::max(0, n);
  std::string digits = std::to_string(n);
  // Keeps the last three digits, so 1234 shows as 234.
  if (digits.size() > 3) digits = digits.substr(digits.size() - 3);
  for (size_t i = 0; i < sprites.size(); ++i) {
    engine::ui::UISprite* s = sprites[i].Get();
    if (!s) continue;
    bool used = i < digits.size();
    s->gameObject()->SetActive(used);
    if (used) {
      s->spriteName = std::string("A_sz") + digits[i];
      s->SetEnabled(true);
    }
  }
}

// ---------------------------------------------------------------- level up

void LevelUpPopUp::Methods(engine::MethodTable<LevelUpPopUp>& m) {
  m.Add("UpScoreMultiple", &LevelUpPopUp::UpScoreMultiple);
  m.Add("PlayParticleSystem", &LevelUpPopUp::PlayParticleSystem);
  m.Add("OnCloseClick", &LevelUpPopUp::OnCloseClick);
}

// The position in this list is the row index in Refresh. Level 10 gives three awards (multiplier,
// character, screen), levels 3, 5 and 15 give two, and every other level only the multiplier.
std::vector<LevelUpPopUp::LevelUpAwardType> LevelUpPopUp::Awards(int L) {
  std::vector<LevelUpAwardType> out{LevelUpAwardType::scoreMultiple};
  if (L == 3 || L == 5 || L == 10 || L == 15) out.push_back(LevelUpAwardType::newChar);
  if (L == 10) out.push_back(LevelUpAwardType::newScreen);
  return out;
}

void LevelUpPopUp::OnEnable() {
  SetText(label_levelup, Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_TITILE));
  SetText(label_multiple, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_SCORE_MULTIPLE));
  SetText(label_locktip, Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_YOU_UNLOCK));
}

// Refresh must run before UpScoreMultiple, because it sets the digits to the previous level and
// would undo the new value if called afterwards.
void LevelUpPopUp::Show() {
  UIBaseScreen::Show();
  if (AudioPlayer::SoundWorld != 0)
    if (engine::AudioSource* a = audioSource.Get()) a->Play();
  int L = PlayerInfo::Instance().amountOfLevel();
  Refresh(L);
  OrbisSdk::FisrtStatic("Get_Level" + std::to_string(L));
  RefreshScene(L);
  // The digits climb to the new level once the popup is up.
  UpScoreMultiple();
  PlayParticleSystem();
}

void LevelUpPopUp::Refresh(int L) {
  SetText(MaxMultiple, "x" + std::to_string(L));
  SetText(level, std::to_string(L));
  // One below the new level, the starting value that UpScoreMultiple replaces; a caller using
  // Refresh alone has to call that too.
  ShowLevelDigits(scoreMultiple, L - 1);
  levelAwardDic.clear();
  std::vector<LevelUpAwardType> awards = Awards(L);
  for (LevelUpAwardType a : awards) levelAwardDic[a] = 1;
  static constexpr float kX3[] = {-180, 0, 180}, kX2[] = {-100, 100};
  // Rows beyond the number of awards are hidden. The others are spread around the centre: x is
  // -180, 0, 180 for three, -100, 100 for two and 0 for a single one. The row index stays inside
  // these tables because unused rows are skipped first.
  for (size_t i = 0; i < levelUpAwards.size(); ++i) {
    LevelUpAwardUI* row = levelUpAwards[i].Get();
    if (!row) continue;
    bool used = i < awards.size();
    row->gameObject()->SetActive(used);
    if (!used) continue;
    float x = awards.size() == 3 ? kX3[i] : awards.size() == 2 ? kX2[i] : 0;
    row->transform()->SetLocalPosition({x, -140, 0});
  }
  const UIPosScalesAndAtlas* u = &UIPosScalesAndAtlas::Values();
  for (size_t i = 0; i < awards.size() && i < levelUpAwards.size(); ++i) {
    LevelUpAwardUI* row = levelUpAwards[i].Get();
    if (!row) continue;
    engine::ui::UISprite* icon = row->icon.Get();
    switch (awards[i]) {
      case LevelUpAwardType::scoreMultiple:
        if (icon) icon->spriteName = "A_new_level_score_icon";
        SetText(row->title, Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_MULTIPLE));
        SetText(row->bottom, Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_SCORE));
        break;
      case LevelUpAwardType::newScreen:
        if (icon) icon->spriteName = "map_icon";
        SetText(row->title, Strings::Get(LanguageKey::NEW_SCENE));
        SetText(row->bottom, Strings::Get(LanguageKey::NEW_SCENE));
        break;
      case LevelUpAwardType::newChar: {
        // The starting values serve level 3, and the checks below replace them for 5, 10 and 15. A
        // further character level added to Awards needs its own check here, or its row would show
        // the level 3 skill.
        DoubleSkillType skill = DoubleSkillType::Sprint;
        LanguageKey key = LanguageKey::UPGRADES_COIN_MAGNET;
        if (L == 5) skill = DoubleSkillType::GetGold, key = LanguageKey::SKILL_CONS;
        if (L == 10) skill = DoubleSkillType::AddScore, key = LanguageKey::SKILL_SCORE;
        if (L == 15) skill = DoubleSkillType::AddGems, key = LanguageKey::SKILL_GEM;
        if (icon && u) icon->spriteName = u->GetSprNameBySkillbytype(skill, false);
        SetText(row->title, Strings::Get(key));
        break;
      }
      // Awards does not produce this kind, so there is no row to fill.
      case LevelUpAwardType::newHelmet:
        break;
    }
  }
  levelAwardDic.clear();
}

void LevelUpPopUp::UpScoreMultiple() {
  // Reads the level from the profile again instead of taking it from Show, so it can be called
  // without an argument through the method table.
  ShowLevelDigits(scoreMultiple, PlayerInfo::Instance().amountOfLevel());
}

void LevelUpPopUp::PlayParticleSystem() {
  if (engine::ParticleSystem* p = scoreMultiplyPs.Get()) p->Play();
}

void LevelUpPopUp::RefreshScene(int L) {
  // Open from level 10, or earlier when the pref key exists, whatever its value. The "10" put into
  // the lock text below is a separate literal and has to change together with this limit.
  bool open = L > 9 || engine::Prefs::HasKey("lockedFroestScene");
  SetActive(tolock.Get() ? tolock->gameObject() : nullptr, !open);
  SetActive(unlocked.Get(), open);
  // Exactly one of the two pictures is chosen, whether or not the scene is open.
  bool planB = first_env_plan::PlanB();
  SetActive(mine.Get(), planB);
  SetActive(forest.Get(), !planB);
  SetText(tolock, Format(Strings::Get(LanguageKey::UNLOCK_LV), "10"));
}

void LevelUpPopUp::OnCloseClick() {
  CloseFront();
}

// ---------------------------------------------------------------- the level popup

void PlayerLevelPopup::Methods(engine::MethodTable<PlayerLevelPopup>& m) {
  m.Add("OnCloseClick", &PlayerLevelPopup::OnCloseClick);
}

// At level 1 the product is zero and 8 remains; at level 5 a coefficient of 2 would give 2 * 4 + 8
// = 16.
float PlayerLevelPopup::Need(int L) {
  return LevelExpManager::GetExpCoefficient(L) * static_cast<float>(L - 1) + 8;
}

void PlayerLevelPopup::OnEnable() {
  Refresh();
}

void PlayerLevelPopup::Show() {
  UIBaseScreen::Show();
  // Repeats the work of OnEnable, so showing a popup that is already enabled still picks up the
  // current level and experience.
  Refresh();
}

void PlayerLevelPopup::Refresh() {
  PlayerInfo& p = PlayerInfo::Instance();
  int L = p.amountOfLevel();
  float need = Need(L);
  // The bar is held between 0 and 1 even if the experience exceeds the need, while the label
  // prints the real amount with the need cut to a whole number. At level 1 with 6 experience the
  // bar stands at 0.75 and the label reads "6/8".
  if (engine::ui::UIProgressBar* s = expSlider.Get())
    s->SetValue(need > 0 ? std::clamp(p.amountOfExp() / need, 0.0f, 1.0f) : 0.0f);
  SetText(expLabel, std::to_string(p.amountOfExp()) + "/" + std::to_string(static_cast<int>(need)));
  SetText(nowLevel, "LV. " + std::to_string(L));
  ShowLevelDigits(scoreMultiple, L);
  SetText(tip, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_INFO));
  SetText(scoretip, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_SCORE_MULTIPLE));
  SetText(expDescripe, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_EXP_DESCRIPTION));
  // Finds the object one level above a label, so that hiding it also hides whatever else sits
  // beside the label. Gives null when the label or its parent is absent.
  auto group = [](const engine::Ref<engine::ui::UILabel>& l) -> engine::GameObject* {
    engine::ui::UILabel* x = l.Get();
    engine::Transform* p = x ? x->transform()->Parent() : nullptr;
    return p ? p->gameObject() : nullptr;
  };
  TrackController* track = TrackController::Instance();
  Environment* env = track ? track->NextLevelWithUnlockEnvironment(L) : nullptr;
  // Reached without a track controller or when it returns no environment. Both groups go off, and
  // the return keeps env from being dereferenced below.
  if (!env) {
    SetActive(group(lockDescripe), false);
    SetActive(group(unlockDescripe), false);
    return;
  }
  std::string name = Strings::Get(env->envName);
  SetText(lockDescripe, Format(Strings::Get(LanguageKey::TASK_POPUP_LOCK_LABEL), name));
  SetText(unlockDescripe, Format(Strings::Get(LanguageKey::TASK_POPUP_UNLOCK_LABEL), name));
  // The unlocking level itself counts as unlocked: for an environment at level 10, level 9 shows
  // the lock text and level 10 the unlock text. One group is shown at a time.
  bool locked = L < env->unlockedLevel;
  SetActive(group(lockDescripe), locked);
  SetActive(group(unlockDescripe), !locked);
}

void PlayerLevelPopup::OnCloseClick() {
  CloseFront();
}
