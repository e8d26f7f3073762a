/*
 * Show fetches the two next rewards together with the index to store after a claim, fills the
 * widgets and picks the notice or reward texts by a flag held in the world. The claim pays what
 * Show fetched, writes that index to the profile and closes the popup, so it depends on Show
 * having run first.
 */
#include "src/rewards/NewUpdatePopup.h"

#include "engine/core/World.h"
#include "engine/ui/UISprite.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(NewUpdatePopup)

namespace {
struct NewUpdatePopupState {
  bool showUpdate = false;
};

// A null reward hides its widget. Otherwise a missing "Icon" or "Amount" child is skipped; a
// number of 3 reads "x3".
void Fill(engine::GameObject* widget, const UpdateReward* r) {
  if (!widget) return;
  widget->SetActive(r != nullptr);
  if (!r) return;
  if (engine::Transform* icon = widget->transform()->Find("Icon"))
    if (auto* s = icon->gameObject()->GetComponent<engine::ui::UISprite>()) s->spriteName = r->icon;
  if (engine::Transform* amount = widget->transform()->Find("Amount"))
    if (auto* l = amount->gameObject()->GetComponent<engine::ui::UILabel>())
      l->text = "x" + std::to_string(r->number);
}

using widget_ops::SetText;
}  // namespace

void NewUpdatePopup::Methods(engine::MethodTable<NewUpdatePopup>& m) {
  m.Add("OnUpdateClick", &NewUpdatePopup::OnUpdateClick);
  m.Add("OnGetRewardClick", &NewUpdatePopup::OnGetRewardClick);
  m.Add("OnCloseClick", &NewUpdatePopup::OnCloseClick);
}

bool& NewUpdatePopup::ShowUpdate() {
  // Handed out by reference, so a caller sets the form by assigning to the result before Show
  // reads it.
  return engine::World::Current().Service<NewUpdatePopupState>().showUpdate;
}

void NewUpdatePopup::Show() {
  UIBaseScreen::Show();
  // Reset on each Show, so a popup object shown again can pay again.
  paid_ = false;
  updateReward1 = updateReward2 = nullptr;
  // Without a manager the profile's own index stays and both rewards remain null, which also
  // blocks the claim.
  index = PlayerInfo::Instance().updateRewardIndex();
  if (UpdateRewardManager* m = UpdateRewardManager::Instance())
    index = m->GetUpdateRewardInfo(updateReward1, updateReward2);
  Fill(uiReward1.Get(), updateReward1);
  Fill(uiReward2.Get(), updateReward2);
  bool notice = ShowUpdate();
  SetText(titleLbl, notice ? LanguageKey::UI_POPUP_NEWUPDATE_TITLE
                           : LanguageKey::UI_POPUP_NEWUPDATE_REWARD_TITLE);
  SetText(contentLbl, notice ? LanguageKey::UI_POPUP_NEWUPDATE_EXPLAIN
                             : LanguageKey::UI_POPUP_NEWUPDATE_REWARD_EXPLAIN);
  SetText(updateLbl, LanguageKey::UI_POPUP_NEWUPDATE_BUTTON_UPDATEB);
  SetText(rewardLbl, LanguageKey::UI_POPUP_GET_FREE_REWARD_TITLE);
  if (engine::GameObject* g = updateGo.Get()) g->SetActive(notice);
  // With no update rewards nothing is offered.
  if (engine::GameObject* g = getRewardGo.Get()) g->SetActive(!notice && updateReward1);
}

void NewUpdatePopup::OnGetRewardClick() {
  // The flag is set before paying, so a second click pays nothing.
  if (paid_ || !updateReward1) return;
  paid_ = true;
  UpdateRewardManager::GetReward(updateReward1, 1);
  UpdateRewardManager::GetReward(updateReward2, 1);
  PlayerInfo::Instance().updateRewardIndex(index);
  OnCloseClick();
}

void NewUpdatePopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance())
    c->ClosePopup(c->GetCurrentPopupName());
}
