/*
 * Fills the new-best view and plays its animation. Start hides the two headline labels and
 * launches Run, which sets their text and shows them, and stops there if no beaten rival is
 * recorded. Otherwise it fills the player's and the rival's rows from the profile, ServerManager
 * and the picture cache, waits a second and plays the animation.
 */
#include "src/server/NewHighScoreHandler.h"

#include "engine/core/GameObject.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/server/HighestScoreSystem.h"
#include "src/server/ImageManager.h"
#include "src/server/RankUi.h"
#include "src/server/ServerManager.h"

ENGINE_DEFINE_COMPONENT(NewHighScoreHandler)
using namespace rank_ui;

void NewHighScoreHandler::Start() {
  if (auto* l = _Title.Get()) l->SetAlpha(0);
  if (auto* l = _highScoreLbl.Get()) l->SetAlpha(0);
  StartCoroutine(Run());
}

engine::Routine NewHighScoreHandler::Run() {
  PlayerInfo& p = PlayerInfo::Instance();
  Text(_Title, Strings::Get(LanguageKey::BRAG_CELEBRATION_NEW_HIGHSCORE));
  Text(_highScoreLbl, std::to_string(p.highestScore()));
  if (auto* l = _Title.Get()) l->SetAlpha(1);
  if (auto* l = _highScoreLbl.Get()) l->SetAlpha(1);
  // Stays off until the wait at the end, and for good when there is no rival to show.
  if (auto* a = upAnim.Get()) a->gameObject()->SetActive(false);
  HighestScoreSystem* sys = HighestScoreSystem::Instance();
  if (!sys || !sys->lastBeatenTopRun) co_return;
  TopRun rival = *sys->lastBeatenTopRun;
  ServerManager& sm = ServerManager::Instance();
  Text(_myRankLbl, std::to_string(rival.rank));
  StringKeyValue* name = sm.PlayerName();
  OutsideText(_myNameLbl, name ? name->Value() : "----");
  Text(_myScoreLbl, std::to_string(p.highestScore()));
  if (auto* t = _myHeadTxt.Get()) {
    StringKeyValue* pic = sm.PictureUrl();
    t->SetMainTexture(pic ? ImageManager::Instance().GetTexture(pic->Value()) : nullptr);
    // With no picture at hand the widget is hidden instead of showing an empty texture.
    t->gameObject()->SetActive(t->MainTexture() != nullptr);
  }
  // The player takes the rival's place and the rival drops by one: a rival.rank of 5 shows as 5
  // for the player and 6 here. The 64-bit sum cannot overflow.
  Text(_otherRankLbl, std::to_string(static_cast<int64_t>(rival.rank) + 1));
  Text(_otherScoreLbl, std::to_string(rival.highestScore));
  if (auto* t = _otherHeadTxt.Get()) t->SetMainTexture(nullptr);
  // For an AI rival the userId itself is the shown name, and no profile or picture is looked up.
  if (sys->isAI) {
    OutsideText(_otherNameLbl, rival.userId);
  } else {
    TopRunInfo& info = sm.GetTopRunInfo(rival.userId);
    OutsideText(_otherNameLbl, info.playerName);
    if (auto* t = _otherHeadTxt.Get())
      t->SetMainTexture(info.pictureUrl ? ImageManager::Instance().GetTexture(*info.pictureUrl) : nullptr);
  }
  if (auto* t = _otherHeadTxt.Get()) t->gameObject()->SetActive(t->MainTexture() != nullptr);
  co_await engine::WaitForSeconds(1);
  if (auto* a = upAnim.Get()) {
    a->gameObject()->SetActive(true);
    a->Play();
  }
}
