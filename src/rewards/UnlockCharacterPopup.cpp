/*
 * Celebrates pending character and helmet unlocks one at a time. Show and each tap build the list
 * anew from RewardManager and display its front entry, or close the popup when the list is empty.
 * Progress depends on ShowUnlock reporting each reward as paid out, so that the next query no
 * longer returns it.
 */
#include "src/rewards/UnlockCharacterPopup.h"

#include "engine/ui/UISound.h"
#include "src/profile/MetaText.h"
#include "src/meta/UIModelController.h"
#include "src/profile/Helmets.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"
#include "src/profile/RewardManager.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(UnlockCharacterPopup)

std::vector<CelebrationReward> UnlockCharacterPopup::PendingUnlocks() {
  std::vector<CelebrationReward> out;
  // The matching rewards are copied, so the entry passed to ShowUnlock does not refer into
  // RewardManager's own list.
  for (const CelebrationReward& r : RewardManager::GetAllRewardsToUnlockForCelebration())
    if (r.CelebrationRewardOrigin == CelebrationRewardOrigin::CharacterUnlock ||
        r.CelebrationRewardOrigin == CelebrationRewardOrigin::HelmetUnlock)
      out.push_back(r);
  return out;
}

std::string UnlockCharacterPopup::UnlockText(const CelebrationReward& r) {
  if (r.CelebrationRewardOrigin == CelebrationRewardOrigin::CharacterUnlock) {
    std::string name;
    const CharacterTheme* theme =
        r.characterThemeIndex > 0
            ? CharacterThemes::GetThemeForCharacter(r.characterType, r.characterThemeIndex)
            : nullptr;
    // Theme index 0 uses the character's own name, and so does an index with no matching theme. An
    // unknown character leaves the name empty.
    if (theme)
      name = Strings::Get(theme->title);
    else if (const Characters::Model* m = Characters::characterData().Find(r.characterType))
      name = Strings::Get(m->name);
    return meta_text::Fill0(Strings::Get(LanguageKey::CELEBRATION_POPUP_CHARACTER_UNLOCK), name);
  }
  // Any other origin is treated as a helmet, which holds for the entries PendingUnlocks lets
  // through.
  const Helmets::Helm* h = Helmets::helmData().Find(r.helmType);
  return meta_text::Fill0(Strings::Get(LanguageKey::CELEBRATION_POPUP_EVENT_BOARD_TRYOUT),
                          h ? Strings::Get(h->name) : std::string());
}

void UnlockCharacterPopup::Init() {
  UIBaseScreen::Init();
  if (tapclick) tapclick->text = Strings::Get(LanguageKey::CELEBRATION_POPUP_CONTINUE);
}

void UnlockCharacterPopup::Show() {
  UIBaseScreen::Show();
  rewardsToUnlock = PendingUnlocks();
  if (rewardsToUnlock.empty())
    Close();
  else
    ShowUnlock(rewardsToUnlock.front());
}

void UnlockCharacterPopup::ShowUnlock(const CelebrationReward& r) {
  if (bigLabel) bigLabel->text = UnlockText(r);
  engine::ui::UISound::Play(sound);
  if (UIModelController* c = UIModelController::Instance()) {
    if (r.CelebrationRewardOrigin == CelebrationRewardOrigin::CharacterUnlock)
      c->ShowCharacterInCelebration(r.characterType, r.characterThemeIndex,
                                    UIModelController::ModelScreen::CelebrationCharacterUnlock);
    else
      c->ActivateCelebrationHelmWithStripes(r.helmType,
                                            UIModelController::ModelScreen::CelebrationHelmUnlock);
  }
  // Paid out as soon as it is displayed, without waiting for the tap, so closing the popup early
  // does not leave it pending.
  RewardManager::RewardPayedOut(r);
}

void UnlockCharacterPopup::UnLockCharacter() {
  rewardsToUnlock = PendingUnlocks();
  // The old model is removed before ShowUnlock brings in the next one; in the reverse order the
  // new model would be switched off.
  if (UIModelController* c = UIModelController::Instance()) c->DeactivateCelebrationPopupModels();
  if (rewardsToUnlock.empty())
    Close();
  else
    ShowUnlock(rewardsToUnlock.front());
}

void UnlockCharacterPopup::Close() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup("UnlockCharacterPopup");
}
