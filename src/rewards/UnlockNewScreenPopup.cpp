/*
 * Announces a track environment taken from the profile's forceNextEnvType, or closes itself when
 * there is none. A positive value is still to be announced, and Show negates it once the
 * environment is found.
 */
#include "src/rewards/UnlockNewScreenPopup.h"

#include <string>

#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/track/Environment.h"
#include "src/track/TrackDatas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(UnlockNewScreenPopup)

namespace {
using widget_ops::SetText;
using widget_ops::Format;
}  // namespace

void UnlockNewScreenPopup::Methods(engine::MethodTable<UnlockNewScreenPopup>& m) {
  m.Add("OnCloseClick", &UnlockNewScreenPopup::OnCloseClick);
}

void UnlockNewScreenPopup::OnEnable() {
  SetText(titleLbl, Strings::Get(LanguageKey::UNLOCK_NEWSCENE_POPUP_TITLE));
}

void UnlockNewScreenPopup::Show() {
  UIBaseScreen::Show();
  PlayerInfo& profile = PlayerInfo::Instance();
  int value = static_cast<int>(profile.forceNextEnvType());
  if (value <= 0) {
    // Nothing to announce: leave the queue at once so the popups behind it come up.
    StartCoroutine(CloseSoon());
    return;
  }
  Environment* env = TrackDatas::FindEnvData(value);
  if (!env) {
    SetText(tipLbl, "");
    SetText(contentLbl, "");
    return;
  }
  // Negating marks the announcement as made while keeping the number: 3 becomes -3, and the next
  // Show takes the closing branch.
  profile.forceNextEnvType(static_cast<EnvType>(-value));
  std::string name = Strings::Get(env->envName);
  SetText(tipLbl, Format(Strings::Get(LanguageKey::UNLOCK_NEWSCENE_POPUP_SCENE_NAME), name));
  SetText(contentLbl, Format(Strings::Get(LanguageKey::UNLOCK_NEWSCENE_POPUP_SCENE_DESCRIP), name));
}

void UnlockNewScreenPopup::OnCloseClick() {
  UIScreenController* c = UIScreenController::Instance();
  // The popup may have been closed or covered while CloseSoon waited, so it is closed only while
  // it is the current one.
  if (c && c->GetCurrentPopupName() == kPopupName) c->ClosePopup(kPopupName);
}

engine::Routine UnlockNewScreenPopup::CloseSoon() {
  // Waiting a frame lets the Show call finish before the popup is closed.
  co_await engine::NextFrame();
  OnCloseClick();
}
