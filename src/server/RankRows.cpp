/*
 * Fills the player's own leaderboard row, redraws the count-down once a second and switches the
 * tab highlights. The own row reads ServerManager and PlayerInfo: UpdateUI stores the board type
 * and then redraws every part, since score and rank depend on that type. While the row is enabled,
 * ServerManager's change callbacks redraw single parts, and disabling it drops them. A new name
 * goes from the input box through SubmitNameClick to ServerManager.
 */
#include "src/server/RankRows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventListener.h"
#include "src/profile/DateManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/server/ImageManager.h"
#include "src/server/RankUi.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"

ENGINE_DEFINE_COMPONENT(MyRankCell)
ENGINE_DEFINE_COMPONENT(TimeLeft)
ENGINE_DEFINE_COMPONENT(TopRunToggle)
ENGINE_DEFINE_COMPONENT(RankToggles)
using namespace rank_ui;

void MyRankCell::Methods(engine::MethodTable<MyRankCell>& m) {
  m.Add("SubmitNameClick", &MyRankCell::SubmitNameClick);
  m.Add("OnChangeNameCloseClick", &MyRankCell::OnChangeNameCloseClick);
  m.Add("OnChangeNameClick", &MyRankCell::OnChangeNameClick);
}

// Placeholders stand in the labels until UpdateUI brings real values.
void MyRankCell::Awake() {
  Text(rankLbl, "--");
  Text(scoreLbl, "-----");
  if (engine::GameObject* b = changeNameBtn.Get()) {
    engine::Ref<MyRankCell> self(this);
    engine::ui::UIEventListener::Get(b)->onClick = [self](engine::GameObject*) {
      if (MyRankCell* c = self.Get()) c->OnChangeNameClick();
    };
  }
  rank_ui::Show(inputGo, false);
  rank_ui::Show(vipSpr, false);
}

void MyRankCell::OnEnable() {
  ServerManager& s = ServerManager::Instance();
  engine::Ref<MyRankCell> self(this);
  // Turns a member function into a callback that goes through a Ref, so a change reported when the
  // row is gone does nothing.
  auto call = [self](void (MyRankCell::*f)()) {
    return [self, f] {
      if (MyRankCell* c = self.Get()) (c->*f)();
    };
  };
  s.RegisterOnPlayerNameChange(this, call(&MyRankCell::RefreshName));
  s.RegisterOnPictrueUrlChange(this, call(&MyRankCell::RefreshPicture));
  s.RegisterOnScoreChange(this, call(&MyRankCell::RefreshScore));
  s.RegisterOnRankIDChange(this, call(&MyRankCell::RefreshRank));
  s.RegisterOnCountryCodeChange(this, call(&MyRankCell::RefreshCountry));
}

// Must mirror OnEnable: each registration is keyed by this row, and one left out here would keep
// calling a disabled row.
void MyRankCell::OnDisable() {
  ServerManager& s = ServerManager::Instance();
  s.UnregisterOnPlayerNameChange(this);
  s.UnregisterOnPictrueUrlChange(this);
  s.UnregisterOnScoreChange(this);
  s.UnregisterOnRankIDChange(this);
  s.UnregisterOnCountryCodeChange(this);
}

// The Facebook name wins over the stored player name; with no stored name either, the label keeps
// its text. The name reacts to taps only while an upload is allowed.
void MyRankCell::RefreshName() {
  ServerManager& s = ServerManager::Instance();
  if (SecondManager::Instance().facebook())
    OutsideText(playerNameLbl, FacebookManger::Instance().me.name);
  else if (StringKeyValue* n = s.PlayerName())
    OutsideText(playerNameLbl, n->Value());
  if (auto* c = changeNameCollider.Get()) c->SetEnabled(s.CanUploadPlayerName());
}

// The global and friends boards both rank by the weekly score, so they share one source. A missing
// score shows as 0.
void MyRankCell::RefreshScore() {
  ServerManager& s = ServerManager::Instance();
  Score* r = nullptr;
  if (rankType == RankPopupType::HighScore || rankType == RankPopupType::Friends) r = s.Score_Week();
  if (rankType == RankPopupType::VIP) r = s.Score_Vip();
  Text(scoreLbl, std::to_string(r ? r->score() : 0));
}

void MyRankCell::RefreshCountry() {
  if (StringKeyValue* c = ServerManager::Instance().CountryCode())
    Sprite(coutrySpr, c->Value() + "@2x");
}

// -1 means no place yet and shows as "--"; a type of None also ends there.
void MyRankCell::RefreshRank() {
  PlayerInfo& p = PlayerInfo::Instance();
  int place = -1;
  if (rankType == RankPopupType::HighScore) place = p.GlobalRank;
  if (rankType == RankPopupType::VIP) place = p.VipRank;
  if (rankType == RankPopupType::Friends) place = ServerManager::Instance().RankID_Global();
  Text(rankLbl, place == -1 ? "--" : std::to_string(place));
}

// Without a picture entry the old texture stays. With an entry whose picture is not there yet, the
// texture becomes null and the object is hidden instead of drawing an empty square.
void MyRankCell::RefreshPicture() {
  StringKeyValue* r = ServerManager::Instance().PictureUrl();
  Picture p = r ? ImageManager::Instance().GetTexture(r->Value()) : nullptr;
  if (auto* t = headTxt.Get()) {
    if (r) t->SetMainTexture(p);
    t->gameObject()->SetActive(t->MainTexture() != nullptr);
  }
}

void MyRankCell::UpdateUI(RankPopupType type) {
  // Set first, because RefreshScore and RefreshRank choose their source by it.
  rankType = type;
  RefreshName();
  Text(playerLevelLbl, Format(Strings::Get(LanguageKey::RANK_SCREEN_LV_LABEL),
                              std::to_string(PlayerInfo::Instance().amountOfLevel())));
  RefreshScore();
  RefreshCountry();
  rank_ui::Show(vipSpr, true);
  RefreshRank();
  RefreshPicture();
}

// Opens the name box unasked. The flag is cleared only when the box really opens, so while uploads
// are not allowed the request waits for a later Show.
void MyRankCell::Show() {
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.autoShowChangePlayerName() && ServerManager::Instance().CanUploadPlayerName()) {
    rank_ui::Show(inputGo, true);
    if (StringKeyValue* n = ServerManager::Instance().PlayerName())
      if (auto* i = inputField.Get()) i->SetValue(n->Value());
    p.autoShowChangePlayerName(false);
  }
}

void MyRankCell::OnChangeNameClick() {
  rank_ui::Show(inputGo, true);
  if (StringKeyValue* n = ServerManager::Instance().PlayerName())
    if (auto* i = inputField.Get()) i->SetValue(n->Value());
}

void MyRankCell::SubmitNameClick() {
  rank_ui::Show(inputGo, false);
  std::string t = inputField.Get() ? inputField.Get()->value() : "";
  // Trims blanks at both ends: "  Ann " gives a = 2 and b = 4, so three characters from index 2,
  // "Ann". All-blank text has no first character and must become empty here, as substr would throw
  // on npos.
  size_t a = t.find_first_not_of(" \t\r\n");
  size_t b = t.find_last_not_of(" \t\r\n");
  t = a == std::string::npos ? "" : t.substr(a, b - a + 1);
  StringKeyValue* n = ServerManager::Instance().PlayerName();
  // An empty or unchanged name is dropped without an upload, though the box has already closed.
  if (n && !t.empty() && t != n->Value()) ServerManager::Instance().UploadPlayerName(t);
}

void MyRankCell::OnChangeNameCloseClick() { rank_ui::Show(inputGo, false); }

void TimeLeft::Refresh() {
  ServeTimeUpdate& s = ServeTimeUpdate::Instance();
  Text(timeLbl, DateManager::TopRunRemainTimeToString(s._serverTime, s._time));
}

void TimeLeft::OnEnable() {
  Text(frontLbl, Strings::Get(LanguageKey::UI_SCREEN_RANK_TIME));
  // Draws at once, otherwise the label would show old text for its first second.
  Refresh();
}

void TimeLeft::Update() {
  time += engine::Time::DeltaTime();
  if (time >= 1) {
    Refresh();
    // The part beyond one second can be dropped, since the text comes from the server time and not
    // from counting these ticks.
    time = 0;
  }
}

void TopRunToggle::Awake() {
  // The label's initial colour is the "on" colour; it has to be read before a Toggle(false) paints
  // the label white.
  if (auto* l = titleLbl.Get()) titleLblColor = l->color;
}

void TopRunToggle::Toggle(bool on) {
  isOn = on;
  rank_ui::Show(on_bg, on);
  rank_ui::Show(on_icon, on);
  if (auto* l = titleLbl.Get()) l->color = on ? titleLblColor : engine::Color::White();
}

void RankToggles::Awake() {
  if (TopRunToggle* v = vip.Get()) v->gameObject()->SetActive(false);
}

// Leaves the VIP tab alone, as Awake has hidden it.
void RankToggles::Global() {
  if (auto* g = global.Get()) g->Toggle(true);
  if (auto* f = friend_.Get()) f->Toggle(false);
}

void RankToggles::Vip() {
  if (auto* v = vip.Get()) v->Toggle(true);
  if (auto* g = global.Get()) g->Toggle(false);
  if (auto* f = friend_.Get()) f->Toggle(false);
}
