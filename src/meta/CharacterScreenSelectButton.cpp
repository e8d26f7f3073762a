/*
 * Works out what the big button means for the character and outfit on show, and carries out the
 * press. ReloadButton copies the manager's choice into members, derives ownership, price and
 * unlock type, and picks a state; the look methods and OnClick then work from those members, so a
 * press acts on the last reload. InitButton has to run first, since ReloadButton and OnClick
 * return at once before it. The video trial takes its own path: OnTryVideo asks for the video, and
 * the ad event received through OnFreeReward starts the run.
 */
#include "src/meta/CharacterScreenSelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "src/app/OrbisSdk.h"
#include "src/meta/CharacterScreenManager.h"
#include "src/profile/MetaText.h"
#include "src/meta/UIModelController.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ProfileHooks.h"
#include "src/run/Game.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(CharacterScreenSelectButton)

namespace {
using widget_ops::Show;
// Skips a sprite that is not set, so the looks can be applied to a button that lacks some widgets.
void EnableSprite(const engine::Ref<engine::ui::UISprite>& s, bool on) {
  if (s) s->SetEnabled(on);
}
void Text(const engine::Ref<engine::ui::UILabel>& l, const std::string& t) {
  if (l) l->text = t;
}
using widget_ops::kCyan;
using widget_ops::kGrey;
}  // namespace

void CharacterScreenSelectButton::OnEnable() {
  // The handler captures a Ref and not a bare this, so an ad event that comes after the button is
  // gone finds null and does nothing.
  engine::Ref<CharacterScreenSelectButton> self(this);
  ad_.Subscribe([self](OrbisSdk::AdEventType t, int id, const std::string& tag) {
    if (CharacterScreenSelectButton* b = self.Get()) b->OnFreeReward(t, id, tag);
  });
}

void CharacterScreenSelectButton::OnDisable() { ad_.Unsubscribe(); }

void CharacterScreenSelectButton::InitButton() {
  _hasInited = true;
  // Read before the reload, because UpdateTryButton may paint the label grey and the normal colour
  // would then be lost.
  if (tryLbl) tryLblColor = tryLbl->color;
  ReloadButton();
}

void CharacterScreenSelectButton::ReloadButton() {
  if (!_hasInited) return;
  PlayerInfo& p = PlayerInfo::Instance();
  // Token outfits of the character shown before: unlock those whose tokens are all found.
  if (previousType_ != Characters::CharacterType::none)
    if (const auto* themes = CharacterThemes::TryGetCustomThemesForChar(previousType_))
      for (size_t i = 0; i < themes->size(); ++i) {
        const CharacterTheme& th = (*themes)[i];
        // Table entry 0 is outfit 1, because index 0 stands for the default outfit.
        int idx = static_cast<int>(i) + 1;
        if (th.unlockType == Characters::UnlockType::symbols &&
            !p.IsThemeUnlockedForCharacter(previousType_, idx) &&
            p.GetCollectedSymbols(previousType_, idx) >= th.price)
          p.UnlockTheme(previousType_, idx);
      }
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  currentlyShownModelType = m.currenCharacterShown();
  currentlyShownThemeIndex = m.currentCThemeShownIndex;
  // Stored after the loop above, so the next reload checks the outfits of the character shown now,
  // even if the player has moved on to another one. On the first reload it is still none and the
  // loop is skipped.
  previousType_ = currentlyShownModelType;
  const Characters::Model* model = Characters::characterData().Find(currentlyShownModelType);
  modelTheme = CharacterThemes::GetThemeForCharacter(currentlyShownModelType,
                                                     currentlyShownThemeIndex);
  // A character without a record counts as free with price 0, which leads to the select state
  // below.
  unlockType = model ? model->unlockType : Characters::UnlockType::free;
  unlockPrice = model ? model->Price : 0;
  isCharacterOwned = p.IsCollectionComplete(currentlyShownModelType);
  // An index with no table entry is treated like the default outfit: with index 2 and a null
  // modelTheme, custom is false and the character's own price and type stay in force.
  bool custom = currentlyShownThemeIndex > 0 && modelTheme;
  if (custom) {
    unlockType = modelTheme->unlockType;
    unlockPrice = modelTheme->price;
    // Written for custom outfits only; for the default outfit it keeps its earlier value, which is
    // why the ownership test below pairs it with !custom.
    isThemeOwned = p.IsThemeUnlockedForCharacter(currentlyShownModelType, currentlyShownThemeIndex);
  }
  if (unlockType == Characters::UnlockType::symbols &&
      !p.IsThemeUnlockedForCharacter(currentlyShownModelType, currentlyShownThemeIndex) &&
      p.GetCollectedSymbols(currentlyShownModelType, currentlyShownThemeIndex) >= unlockPrice) {
    // Reaching the price is enough: with a price of 30, 30 tokens unlock and 29 do not. For a
    // custom outfit the flag is then read again, so this same reload can already show it as owned.
    p.UnlockTheme(currentlyShownModelType, currentlyShownThemeIndex);
    if (custom)
      isThemeOwned =
          p.IsThemeUnlockedForCharacter(currentlyShownModelType, currentlyShownThemeIndex);
  }
  // The order of the branches matters. Free wins before ownership is looked at, then come owned
  // items, then a custom outfit of a character not owned, whatever its price type. The token,
  // level and buy cases see just what is left.
  if (unlockType == Characters::UnlockType::free) {
    SetState(ButtonStates::select);
    SelectLook();
  } else if (isCharacterOwned && (isThemeOwned || !custom)) {
    SetState(ButtonStates::select);
    SelectLook();
  } else if (!isCharacterOwned && custom) {
    SetState(ButtonStates::lockedTheme);
    LockedThemeLook();
  } else if (unlockType == Characters::UnlockType::symbols && custom) {
    SetState(ButtonStates::lockedTheme);
    LockedThemeLook();
  } else if (unlockType == Characters::UnlockType::symbols) {
    SetState(ButtonStates::lockedSymbol);
    LockedSymbolLook();
  } else if (model && p.amountOfLevel() < model->Level) {
    // The level blocks buying while it is below the record's: with a Level of 5, a player at 4
    // lands here and a player at 5 gets the buy state.
    SetState(ButtonStates::level);
    LevelLook();
  } else {
    SetState(ButtonStates::buy);
    BuyLook();
  }
  // Needs isCharacterOwned from above, so it cannot move ahead of the ownership checks.
  UpdateTryButton();
  CheckQam(currentlyShownModelType, currentlyShownThemeIndex, isCharacterOwned, isThemeOwned);
}

// Shows the one widget group that belongs to the state and hides the rest. Select and unselect
// share a group, which lets SelectLook switch between them by changing _activeState alone.
void CharacterScreenSelectButton::SetState(ButtonStates s) {
  _activeState = s;
  Show(buy, s == ButtonStates::buy);
  Show(select, s == ButtonStates::select || s == ButtonStates::unselect);
  Show(lockedTheme, s == ButtonStates::lockedTheme);
  Show(lockedSymbol, s == ButtonStates::lockedSymbol);
  Show(Level, s == ButtonStates::level);
  Show(daily, false);
}

void CharacterScreenSelectButton::SelectLook() {
  PlayerInfo& p = PlayerInfo::Instance();
  int shownTheme = currentlyShownThemeIndex;
  // The model controller's outfit index takes precedence over the one copied at reload, when a
  // controller exists.
  if (UIModelController* c = UIModelController::Instance()) shownTheme = c->currentCThemeShownIndex();
  // Both parts must match: if the player runs with outfit 1 of this character and outfit 2 is on
  // show, the button offers to select it.
  bool inUse = currentlyShownModelType == p.currentCharacter() && p.currentThemeIndex() == shownTheme;
  if (inUse) {
    meta_text::SetSprite(fill.Get(), fillSprite_SelectState);
    Text(selectedLabel, Strings::Get(LanguageKey::UICHARACTER_SELECT_BUTTON_SELECTED));
    if (selectedLabel) selectedLabel->effectColor = selectedOutlineColor;
  } else {
    // OnClick tells the two apart: unselect makes the choice, while select only shows a tip that
    // it is already in use.
    _activeState = ButtonStates::unselect;
    meta_text::SetSprite(fill.Get(), fillSprite_NoSelectState);
    Text(selectedLabel, Strings::Get(LanguageKey::UICHARACTER_SELECT_BUTTON_SELECT));
    if (selectedLabel) selectedLabel->effectColor = selectOutlineColor;
  }
}

void CharacterScreenSelectButton::LockedThemeLook() {
  PlayerInfo& p = PlayerInfo::Instance();
  meta_text::SetSprite(fill.Get(), fillSprite_LockedThemeState);
  bool symbols = modelTheme && modelTheme->unlockType == Characters::UnlockType::symbols;
  // ReloadButton reaches this state with a custom outfit, so the price comes from the outfit;
  // unlockPrice covers a null modelTheme.
  int price = modelTheme ? modelTheme->price : unlockPrice;
  if (symbols)
    Text(lockedThemeAmount,
         std::to_string(p.GetCollectedSymbols(currentlyShownModelType, currentlyShownThemeIndex)) +
             "/" + std::to_string(price));
  else
    Text(lockedThemeAmount, std::to_string(price));
  if (engine::ui::UISprite* coin = lockedThemeCoin.Get()) {
    // These two children of the coin sprite belong to token outfits and are hidden for other price
    // types.
    for (const char* child : {"token (1)", "tip"})
      if (engine::Transform* t = coin->transform()->Find(child))
        t->gameObject()->SetActive(symbols);
    // A key price has its own sprite, enabled below, so the coin is switched off to avoid showing
    // two icons.
    coin->SetEnabled(unlockType != Characters::UnlockType::keys);
    if (symbols)
      meta_text::SetSprite(coin, modelTheme->buttonIconSpriteName);
    else if (UIPosScalesAndAtlas* pos = UIPosScalesAndAtlas::Instance())
      meta_text::SetSprite(coin, pos->GetUnlockName(modelTheme ? modelTheme->unlockType
                                                               : unlockType));
  }
  EnableSprite(lockedThemeKey, unlockType == Characters::UnlockType::keys);
  if (engine::ui::UILabel* fb = lockedThemeFeedback.Get()) {
    // The hint says how to get an outfit whose character is missing; once the character is owned
    // it is hidden.
    fb->gameObject()->SetActive(!isCharacterOwned);
    if (!isCharacterOwned && modelTheme) {
      std::string t = Strings::Get(modelTheme->unlockDescription);
      // An empty text leaves the label's present wording in place.
      if (!t.empty()) fb->text = t;
    }
  }
}

void CharacterScreenSelectButton::LockedSymbolLook() {
  int collected = PlayerInfo::Instance().GetCollectedSymbols(currentlyShownModelType,
                                                             currentlyShownThemeIndex);
  if (collected < unlockPrice) meta_text::SetSprite(fill.Get(), fillSprite_LockedSymbolState);
  // Progress reads as found/needed, for example 20/50 with 20 tokens and a price of 50.
  Text(lockedSymbolProgress, std::to_string(collected) + "/" + std::to_string(unlockPrice));
  if (const Characters::Model* m = Characters::characterData().Find(currentlyShownModelType))
    meta_text::SetSprite(lockedSymbolToken.Get(), m->buttonIconSpriteName);
  Text(findLbl, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_FIND));
  Text(inLbl, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_IN));
}

void CharacterScreenSelectButton::LevelLook() {
  meta_text::SetSprite(fill.Get(), fillSprite_NeedLevel);
  const Characters::Model* m = Characters::characterData().Find(currentlyShownModelType);
  // The level state is chosen only with a record present, so the 0 is just a guard against null.
  Text(levelLbl, meta_text::Fill0(Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_LEVELLOCK),
                                  std::to_string(m ? m->Level : 0)));
}

void CharacterScreenSelectButton::BuyLook() {
  meta_text::SetSprite(fill.Get(), fillSprite_BuyState);
  Text(buyPriceLabel, std::to_string(unlockPrice));
  // The icons are set separately: a price in neither coins nor keys shows its number without an
  // icon.
  EnableSprite(buyCoinSprite, unlockType == Characters::UnlockType::coins);
  EnableSprite(buyKeySprite, unlockType == Characters::UnlockType::keys);
}

void CharacterScreenSelectButton::UpdateTryButton() {
  const std::optional<TrialInfo>* trial = ProfileHooks::Instance().CurrentTrialInfo();
  // The offer is matched by character alone, so the try button appears whichever of that
  // character's outfits is on show.
  bool offered = trial && *trial && (*trial)->type == TrialType::Character &&
                 (*trial)->characterType == currentlyShownModelType;
  bool on = offered && !isCharacterOwned;
  Show(tryButton, on);
  if (on) {
    // Without a video ready the button stays visible but is tinted: cyan sprites and a grey label.
    // A press then ends in the notice in OnTryVideo.
    bool video = OrbisSdk::Instance().HasRewardAd();
    for (auto& s : freeTrySprs)
      if (s) s->color = video ? engine::Color::White() : kCyan;
    if (tryLbl) tryLbl->color = video ? tryLblColor : kGrey;
  }
  Text(watchLbl, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_WATCH));
  Text(tryLbl, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_TRY));
}

void CharacterScreenSelectButton::OnClick() {
  if (!_hasInited) return;
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  UISliderInController* slide = UISliderInController::Instance();
  const Characters::Model* model = Characters::characterData().Find(currentlyShownModelType);
  switch (_activeState) {
    case ButtonStates::buy:
      // Only sends the request; the button keeps its state until a later ReloadButton reads the
      // new ownership.
      m.PurchaseCharacter(currentlyShownModelType, currentlyShownThemeIndex);
      break;
    case ButtonStates::select:
      if (slide) slide->OnErrorMessage(Strings::Get(LanguageKey::UI_TOP_TIP_HAD_SELECT));
      break;
    case ButtonStates::lockedTheme:
      if (!slide) break;
      // An owned character gets here just for a token outfit, so the message names the missing
      // token. Otherwise the character itself is missing and the outfit's description explains
      // what is needed.
      if (isCharacterOwned)
        slide->OnNeedEnoughSymbol(model ? Strings::Get(model->symbolName) : std::string());
      else
        slide->OnErrorMessage(modelTheme ? Strings::Get(modelTheme->unlockDescription)
                                         : std::string());
      break;
    case ButtonStates::lockedSymbol:
      if (slide) slide->OnNeedEnoughSymbol(model ? Strings::Get(model->symbolName) : std::string());
      break;
    case ButtonStates::unselect:
      m.SelectCharacter(currentlyShownModelType, currentlyShownThemeIndex);
      break;
    case ButtonStates::level:
      if (slide) slide->OnNeedEnoughLevel(model ? model->Level : 0);
      break;
  }
}

void CharacterScreenSelectButton::OnFreeReward(OrbisSdk::AdEventType type, int id,
                                               const std::string&) {
  // Other ads report through the same subscription; id 5 is the one OnTryVideo passes when it
  // opens the video.
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || id != 5) return;
  OrbisSdk::Statistics("", "", "show_video_try_role", 0, 0);
  OrbisSdk::TrackEvent("show_video_try_role", "default,default");
  OrbisSdk::TrackEvent("show_video_all_success", "default,default");
  Show(tryButton, false);
  Game* g = Game::Instance();
  if (!g) return;
  // The trial character and outfit are handed over before the run starts, and the save-me state is
  // reset once the run has begun.
  g->TestCharacter(static_cast<int>(currentlyShownModelType), currentlyShownThemeIndex);
  g->StartNewRun(false);
  if (UIScreenController* c = UIScreenController::Instance()) c->PushScreen("IngameUI");
  SaveMeManager::ResetSaveMeForNewRun();
}

void CharacterScreenSelectButton::CheckQam(Characters::CharacterType type, int themeIndex,
                                           bool characterOwned, bool themeOwned) {
  std::string key = "Unlock_" + engine::EnumName(type) + std::to_string(themeIndex);
  // The default outfit goes by ownership of the character, the others by ownership of the outfit.
  bool report = (themeIndex == 0 && characterOwned) || (themeIndex != 0 && themeOwned);
  // The key's presence is the mark and its value is never read here. ReloadButton comes by on each
  // reload, so without the mark the same unlock would be reported again and again; slick's default
  // outfit would use Unlock_slick0.
  if (!report || engine::Prefs::HasKey(key)) return;
  OrbisSdk::Statistics("", "", key, 0, 0);
  engine::Prefs::SetInt(key, 0);
}

void CharacterScreenSelectButton::OnTryVideo() {
  // Asked again at the press, since the try button can be pressed while no video is ready.
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  ScreenHooks::Instance().OpenRewardVideo(5, "tryrole", "characterscreen");
}
