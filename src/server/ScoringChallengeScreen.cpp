/*
 * Draws the weekly scoring board and pays the last season's reward. Opening the screen makes the
 * list view either refill from the board it already holds or ask for a new one, and Update then
 * waits on the shared GetServerData flag for up to 30 seconds. A successful wait leads to a fill,
 * which offers any reward due, sorts the board, places the rows and starts a routine that scrolls
 * towards the player's own row. LateUpdate keeps that row in sight from then on. The row cells
 * send their clicks and drags back to the list view, which owns the single reward tooltip.
 */
#include "src/server/ScoringChallengeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventListener.h"
#include "src/app/AudioPlayer.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/run/SceneInstance.h"
#include "src/server/ImageManager.h"
#include "src/server/RankUi.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"

ENGINE_DEFINE_COMPONENT(HornorRewardCell)
ENGINE_DEFINE_COMPONENT(ScoringChallengePopup)
ENGINE_DEFINE_COMPONENT(ScoringChallengeScreen)
ENGINE_DEFINE_COMPONENT(HornorRewardPopup)
using namespace rank_ui;

namespace {
constexpr float kRowStep = 145;
using rank_ui::kLoading;
// Used both to push the reward popup and to close it by name, so the two sides stay in step.
constexpr const char* kReward = "RankRewardPopup";
}  // namespace

// Takes the entry by reference and writes to it: the corrected country and, for the player, the
// Facebook name and picture stay in the board for later refreshes. The place counts from 1.
void HornorRewardCell::RefreshScoringChallengeCell(HornorRankInfo& e, int place) {
  rankindex = place;
  bool vipMark = e.subscription != "no";
  rank_ui::Show(VIPtip, vipMark);
  std::string shown = e.playerName;
  if (e.country == "HK") e.country = "CN";
  // Without a country the sprite name would be a bare "@2x", so the US flag stands in.
  if (e.country.empty()) e.country = "US";
  Sprite(CountrySpr, e.country + "@2x");
  if (e.IsME) {
    // Later sources win for the player's own name: the board's name, then the stored player name,
    // then a Facebook name if one is known. A Facebook name saved in the entry earlier still
    // counts when the account is no longer linked.
    if (StringKeyValue* n = ServerManager::Instance().PlayerName()) shown = n->Value();
    if (SecondManager::Instance().facebook() && FacebookManger::Instance().hasMe) {
      e.facebookName = FacebookManger::Instance().me.name;
      e.pictureUrl = FacebookManger::Instance().me.picture;
    }
    if (!e.facebookName.empty()) shown = e.facebookName;
    Sprite(headbg, NameTools::GetHeadSprite(NameTools::GetHeadID()));
  } else {
    // atoi gives 0 for empty or non-numeric text, and 0 is turned into head 1. The player's own
    // row takes the local head choice instead and does not read this field.
    int id = std::atoi(e.headiconID.c_str());
    Sprite(headbg, NameTools::GetHeadSprite(id == 0 ? 1 : id));
  }
  // Both labels get the same text below and just one is visible, chosen by the subscription mark.
  rank_ui::Show(Vipname, vipMark);
  rank_ui::Show(name, !vipMark);
  OutsideText(Vipname, shown);
  OutsideText(name, shown);
  Text(score, std::to_string(e.score));
  // Places 1 to 3 show a medal and hide the number; place 4 shows "4" and no medal.
  rank_ui::Show(Index, place > 3);
  Text(Index, std::to_string(place));
  rank_ui::Show(HornorSpr, place >= 1 && place <= 3);
  static const char* medals[] = {"1st_icon", "2sc_icon", "3rd_icon"};
  if (place >= 1 && place <= 3) Sprite(HornorSpr, medals[place - 1]);
  std::string box = ScoringChallengePopup::BoxSprite(place);
  rank_ui::Show(BoxSpr, !box.empty());
  if (!box.empty()) Sprite(BoxSpr, box);
  // Kept for GetFriendsPic, which has to be called after this refresh to look up the right
  // picture.
  pictureUrl = e.pictureUrl;
}

// Without a picture for the URL the texture object is switched off, so a reused row does not keep
// the face of its former player.
void HornorRewardCell::GetFriendsPic() {
  Picture p = ImageManager::Instance().GetTexture(pictureUrl);
  if (auto* t = headtopTex.Get()) {
    t->SetMainTexture(p);
    t->gameObject()->SetActive(p != nullptr);
  }
}

ScoringChallengePopup* ScoringChallengePopup::Instance() {
  return SceneInstance<ScoringChallengePopup>();
}

// Places 1, 2 and 3 have a box each, 4 to 10 share box 4 and 11 to 20 share box 5. Place 7 gives
// "reward_icon04", place 15 "reward_icon05", and place 21 an empty string, which makes the row
// hide its box.
std::string ScoringChallengePopup::BoxSprite(int place) {
  if (place < 1 || place > 20) return {};
  int n = place <= 3 ? place : place <= 10 ? 4 : 5;
  return "reward_icon0" + std::to_string(n);
}

void ScoringChallengePopup::Awake() {
  if (engine::World* w = engine::World::TryCurrent()) {
    auto& slot = w->Service<SceneInstanceSlot<ScoringChallengePopup>>();
    // The first live view keeps the slot; a second one does not push it out.
    if (!slot.ref.Get()) slot.ref = this;
  }
  // Nothing is shown until FillTable has a board to put in the rows.
  for (auto& c : OtherRankCell) rank_ui::Show(c, false);
  rank_ui::Show(MeCell, false);
  if (engine::GameObject* closer = closetipcollider.Get()) {
    // The handlers can outlive this view, so they hold a Ref and test it on each call instead of
    // capturing this.
    engine::Ref<ScoringChallengePopup> self(this);
    auto* l = engine::ui::UIEventListener::Get(closer);
    l->onClick = [self](engine::GameObject*) {
      if (ScoringChallengePopup* p = self.Get()) p->CloseTip();
    };
    l->onDragStart = [self](engine::GameObject*) {
      if (ScoringChallengePopup* p = self.Get()) {
        p->CloseTip();
        // A drag also ends the automatic scroll in StartTopRoutine, which would otherwise work
        // against the player's finger.
        p->isdrag = true;
      }
    };
  }
}

void HornorRewardCell::Start() {
  ScoringChallengeView = ScoringChallengePopup::Instance();
  engine::Ref<HornorRewardCell> self(this);
  if (engine::GameObject* box = tipcollider.Get())
    engine::ui::UIEventListener::Get(box)->onClick = [self](engine::GameObject*) {
      HornorRewardCell* c = self.Get();
      if (ScoringChallengePopup* v = c ? c->ScoringChallengeView.Get() : nullptr) v->OnBoxClick(c);
    };
  if (engine::GameObject* row = thecollider.Get()) {
    auto* l = engine::ui::UIEventListener::Get(row);
    l->onClick = [self](engine::GameObject*) {
      HornorRewardCell* c = self.Get();
      if (ScoringChallengePopup* v = c ? c->ScoringChallengeView.Get() : nullptr) v->CloseTip();
    };
    l->onDragStart = [self](engine::GameObject*) {
      HornorRewardCell* c = self.Get();
      if (ScoringChallengePopup* v = c ? c->ScoringChallengeView.Get() : nullptr) {
        v->CloseTip();
        v->isdrag = true;
      }
    };
  }
}

// The tooltip is shared by all rows, so a click on the box it was opened from closes it, while a
// click on another box moves it there.
void ScoringChallengePopup::OnBoxClick(HornorRewardCell* cell) {
  if (!cell) return;
  engine::GameObject* tip = TipSpr.Get();
  if (tip && tip->ActiveSelf() && clickBoxCell.Get() == cell->gameObject()) {
    CloseTip();
    return;
  }
  // Has to be set before OpenTip, because FillTip picks the reward band from it.
  RankIndex = cell->rankindex;
  engine::Transform* anchor = cell->TipFillSpr.Get() ? cell->TipFillSpr.Get()->transform() : cell->transform();
  OpenTip(anchor->Position());
  clickBoxCell = cell->gameObject();
}

// A hidden tooltip, or one without a tween, is placed, filled and shown at once. A visible one
// first shrinks, and is moved and refilled when the tween ends, so its contents do not change in
// full view.
void ScoringChallengePopup::OpenTip(const engine::Vector3& position) {
  engine::GameObject* tip = TipSpr.Get();
  if (!tip) return;
  engine::ui::TweenScale* tween = TipSprTween.Get();
  if (!tip->ActiveSelf() || !tween) {
    tip->transform()->SetPosition(position);
    FillTip();
    tip->SetActive(true);
    if (tween) tween->PlayForward();
    return;
  }
  engine::Ref<ScoringChallengePopup> self(this);
  tween->onFinished.Add(
      [self] {
        ScoringChallengePopup* p = self.Get();
        engine::GameObject* t = p ? p->TipSpr.Get() : nullptr;
        if (!t) return;
        t->SetActive(false);
        // Position and place are read when the tween ends, not when the callback is added, so the
        // latest click decides both.
        t->transform()->SetPosition(p->clickposition);
        p->FillTip();
        t->SetActive(true);
        if (engine::ui::TweenScale* tw = p->TipSprTween.Get()) tw->PlayForward();
      },
      true);
  tween->PlayReverse();
  clickposition = position;
}

void ScoringChallengePopup::FillTip() {
  // Bands differ in their number of rewards, so cells left over from the former band have to be
  // hidden first.
  for (auto& c : rewardTable) rank_ui::Show(c, false);
  ScoringChallengeData* d = ScoringChallengeData::Instance();
  if (!d || !d->topreward) return;
  const ScoringChallengeData::RankReward2* band = nullptr;
  // min is the worse place and so the larger number: a band with max 4 and min 10 covers places 4
  // to 10, both ends included. The loop runs on after a match, so the last matching band counts.
  for (const auto& b : *d->topreward)
    if (b.max <= RankIndex && RankIndex <= b.min) band = &b;
  if (!band || !band->rewardcells) return;
  size_t next = 0;
  // Each goods type is read in the light of the kind before it, so the entries must be walked in
  // order, starting from notset.
  RewardType kind = RewardType::notset;
  for (const auto& [type, amount] : *band->rewardcells) {
    kind = ScoringChallengeData::GoodsKind(type, kind);
    if (next >= rewardTable.size()) break;
    if (scoringReward* cell = rewardTable[next++].Get()) {
      cell->FreshReward(kind, amount);
      cell->gameObject()->SetActive(true);
    }
  }
}

// With a tween the object stays active until the shrinking ends, and only the callback hides it.
void ScoringChallengePopup::CloseTip() {
  engine::GameObject* tip = TipSpr.Get();
  if (!tip || !tip->ActiveSelf()) return;
  engine::ui::TweenScale* tween = TipSprTween.Get();
  if (!tween) {
    tip->SetActive(false);
    return;
  }
  engine::Ref<ScoringChallengePopup> self(this);
  tween->onFinished.Add(
      [self] {
        if (ScoringChallengePopup* p = self.Get())
          if (engine::GameObject* t = p->TipSpr.Get()) t->SetActive(false);
      },
      true);
  tween->PlayReverse();
}

// Does its work once per opening: IsLoaded turns a later fill away until Hide clears it.
void ScoringChallengePopup::StartTopRoutine() {
  engine::Ref<ScoringChallengePopup> self(this);
  // The Ref is passed as a parameter because parameters are copied into the coroutine's frame,
  // whereas captures live in the lambda object, which may be gone when the routine resumes.
  StartCoroutine("TopRoutine", [](engine::Ref<ScoringChallengePopup> self) -> engine::Routine {
    co_await engine::WaitForSeconds(0.04f);
    // The view may have been destroyed during the wait, so it is fetched again after each
    // suspension.
    ScoringChallengePopup* p = self.Get();
    if (!p || p->IsLoaded) co_return;
    // This also lets LateUpdate begin to pin the own row.
    p->IsLoaded = true;
    ScoringChallengeData* d = ScoringChallengeData::Instance();
    if (d && d->toprun)
      for (size_t i = 0; i < d->toprun->size(); ++i)
        if ((*d->toprun)[i].IsME)
          if (HornorRewardCell* me = p->MeCell.Get())
            me->RefreshScoringChallengeCell((*d->toprun)[i], static_cast<int>(i) + 1);
    // The list back at its top through its scroll bar, which moves the panel and its clip
    // offset together (the rows' parent keeps its place in the template).
    if (engine::ui::UIScrollBar* b = p->bar.Get()) b->SetValue(0);
    // Drags made before this point are forgotten; just those from here on stop the scroll.
    p->isdrag = false;
    while (true) {
      p = self.Get();
      if (!p) co_return;
      engine::GameObject* mark = p->MyRankPos.Get();
      engine::GameObject* bottom = p->Bottom_myRankTransformPar.Get();
      engine::ui::UIScrollBar* b = p->bar.Get();
      // Stops at the end of the bar too, so a list that cannot scroll further ends the loop.
      if (!mark || !bottom || !b || p->isdrag || b->value() >= 1 ||
          mark->transform()->Position().y > bottom->transform()->Position().y)
        break;
      // The step is per frame, not per second: the whole bar takes about 67 frames at 0.015 each,
      // whatever the frame rate.
      b->SetValue(b->value() + 0.015f);
      co_await engine::NextFrame();
    }
    if ((p = self.Get())) p->isdrag = false;
  }(self));
}

// A negative left_seconds gives "--", and a season already over gives "-". A positive one is
// counted from timestartime on the realtime clock: 100000 seconds left at 50, read at 60, leaves
// 99990, shown as 1 day and 3 hours. Zero falls back to the season's start plus its length,
// measured against server time. The sums are widened to 64 bits first so they cannot overflow an
// int.
std::string ScoringChallengePopup::TimeLeftText() {
  auto& s = ScoringChallengeData::shared();
  int64_t t = 0;
  if (s.left_seconds < 0) return "--";
  if (s.left_seconds > 0)
    t = int64_t(s.timestartime) + s.left_seconds - static_cast<int64_t>(engine::Time::RealtimeSinceStartup());
  else
    t = int64_t(ScoringChallengeData::current_season()) + ScoringChallengeData::activityTimeAC() -
        ServeTimeUpdate::Instance().ServerTime();
  if (t <= 0) return "-";
  auto key = [](LanguageKey k) { return Strings::Get(k); };
  if (t >= 86400)
    return std::to_string(t / 86400) + key(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_D) +
           std::to_string((t % 86400) / 3600) + key(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_H);
  // The last minute reads as 0 hours 1 minute instead of 0 and 0; 7325 seconds read as 2 hours 2
  // minutes.
  int64_t minutes = t < 60 ? 1 : (t % 3600) / 60;
  return std::to_string(t / 3600) + key(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_H) +
         std::to_string(minutes) + key(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_M);
}

// The first opening without data goes straight to a pull. Once the view has been shown or data has
// arrived, NeedPullData decides between a plain refill and a new pull.
void ScoringChallengePopup::Show() {
  auto& s = ScoringChallengeData::shared();
  ServeTimeUpdate& clock = ServeTimeUpdate::Instance();
  bool running = ScoringChallengeData::current_season() != 0 &&
                 clock.ServerTime() - ScoringChallengeData::current_season() <
                     ScoringChallengeData::activityTimeAC();
  // A placeholder while the season runs; FillTable replaces it with the time left.
  Text(timeLbl, running ? "-" : "");
  // The notice appears at once only on a repeated try that still has no data; a first try starts
  // without it.
  rank_ui::Show(NonetTip, isShow && !s.GetServerData);
  if (isShow || s.GetServerData) {
    if (!ScoringChallengeData::NeedPullData()) {
      FillTable();
      return;
    }
    result = PullListResult::None;
    s.GetServerData = false;
  }
  isShow = true;
  // Ends a scroll routine still running from an earlier fill before the new wait begins.
  StopAllCoroutines();
  result = PullListResult::None;
  time = 30;
  // The time of the pull is noted before the request goes out.
  s.pullLastTime = engine::Time::RealtimeSinceStartup();
  if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup(kLoading);
  if (ScoringChallengeData* d = ScoringChallengeData::Instance()) d->GetScore();
}

// Acts as a small state machine: None waits, and Success or TimeOut end the wait. The loading
// popup is closed from the following frame on, since the waiting branch returns early.
void ScoringChallengePopup::Update() {
  auto& s = ScoringChallengeData::shared();
  if (result == PullListResult::None) {
    if (time > 0) {
      time -= engine::Time::DeltaTime();
      if (s.GetServerData) {
        result = PullListResult::Success;
        if (isShow)
          if (UISliderInController* sl = UISliderInController::Instance()) sl->OnGetSuccessPickedUp();
        FillTable();
      }
    }
    // The second test matters when data arrives in the very frame the time runs out: Success is
    // already set and is not overwritten.
    if (time <= 0 && result == PullListResult::None) {
      result = PullListResult::TimeOut;
      ScoringChallengeData* d = ScoringChallengeData::Instance();
      // An older board stays on view after a timeout; the notice is for when there is nothing to
      // show.
      rank_ui::Show(NonetTip, !d || !d->toprun || d->toprun->empty());
    }
    return;
  }
  UIScreenController* c = UIScreenController::Instance();
  // Tested by name on each frame, so other popups are left alone, and a loading popup covered by
  // another one is closed once it is on top again.
  if (c && c->GetCurrentPopupName() == kLoading) c->ClosePopup();
}

// MyRankPos scrolls with the list and marks where the own row belongs. At or beyond an edge, the
// row moves under that edge's parent at height 0; between the edges it returns to its list parent
// at oldMyLocalposY. The parent is changed only when it differs, but the position is set each
// frame.
void ScoringChallengePopup::LateUpdate() {
  HornorRewardCell* me = MeCell.Get();
  engine::GameObject* mark = MyRankPos.Get();
  engine::GameObject* top = Top_myRankTransformPar.Get();
  engine::GameObject* bottom = Bottom_myRankTransformPar.Get();
  engine::GameObject* old = myRankOldTransformPar.Get();
  if (!me || !mark || !top || !bottom || !old || !IsLoaded) return;
  float y = mark->transform()->Position().y;
  engine::Transform* want = old->transform();
  if (y >= top->transform()->Position().y)
    want = top->transform();
  else if (y <= bottom->transform()->Position().y)
    want = bottom->transform();
  if (me->transform()->Parent() != want) me->transform()->SetParent(want, false);
  me->transform()->SetLocalPosition({0, want == old->transform() ? oldMyLocalposY : 0.0f, 0});
}

// A reward is offered only when a last season is stored, a current season is known and the last
// season's flag is 1.
void ScoringChallengePopup::ShowReward() {
  int last = ScoringChallengeData::last_season();
  if (!engine::Prefs::HasKey("last_season_SC") || ScoringChallengeData::current_season() == 0) return;
  if (ScoringChallengeData::HasReward(last) != 1) return;
  // Has to be set before the push, because the popup's Show reads it to decide whether to fill
  // itself.
  HornorRewardPopup::showWhat() = 2;
  UIScreenController* c = UIScreenController::Instance();
  // FillTable can run again while the reward is on top, and this keeps it from being pushed twice.
  if (c && c->GetCurrentPopupName() != kReward) c->PushPopup(kReward);
}

// Needs data marked as received and a board. The reward check comes before the board's size is
// looked at, so an empty or oversized board does not hold a reward back.
void ScoringChallengePopup::FillTable() {
  auto& s = ScoringChallengeData::shared();
  ScoringChallengeData* d = ScoringChallengeData::Instance();
  if (!s.GetServerData || !d || !d->toprun) return;
  ShowReward();
  auto& board = *d->toprun;
  int n = static_cast<int>(board.size());
  if (n == 0) return;
  if (n > 50) {
    rank_ui::Show(NonetTip, true);
    return;
  }
  Text(timeLbl, TimeLeftText());
  Text(currentWeek,
       Format(Strings::Get(LanguageKey::RANK_WEEKLY_NUMB),
              std::to_string(ConvertDateTime::ConvertDate::GetWeekIndex(
                  ServeTimeUpdate::Instance().ServerDateTime()))));
  rank_ui::Show(NonetTip, false);
  d->FreshMyRank();
  ServerManager& sm = ServerManager::Instance();
  for (auto& h : board) {
    if (!h.IsME) continue;
    // The local score replaces the one in the answer, which can change the player's place. The
    // sort therefore has to come after this loop, as places are taken from the index.
    h.score = PlayerInfo::MyScoringChallengeScore();
    if (sm.current()) {
      if (StringKeyValue* nm = sm.PlayerName()) h.playerName = nm->Value();
      if (StringKeyValue* c = sm.CountryCode()) h.country = c->Value();
    }
    h.headiconID = NameTools::GetHeadSprite(NameTools::GetHeadID());
  }
  if (n >= 2) ScoringChallengeData::SortBoard(board);
  rank_ui::Show(TipSpr, false);
  rank_ui::Show(MeCell, true);
  for (size_t i = 0; i < OtherRankCell.size(); ++i) {
    HornorRewardCell* row = OtherRankCell[i].Get();
    if (!row) continue;
    if (static_cast<int>(i) >= n) {
      // A shorter board than last time would otherwise leave old rows showing.
      row->gameObject()->SetActive(false);
      continue;
    }
    // The first place gets the greatest height: with 3 players the rows sit at 435, 290 and 145.
    engine::Vector3 pos{0, static_cast<float>(n - static_cast<int>(i)) * kRowStep, 0};
    HornorRankInfo& e = board[i];
    if (!e.IsME) {
      row->gameObject()->SetActive(true);
      row->transform()->SetLocalPosition(pos);
      row->RefreshScoringChallengeCell(e, static_cast<int>(i) + 1);
      row->GetFriendsPic();
    } else {
      // The ordinary row at the player's place is hidden and MeCell is put there in its stead,
      // leaving no double and no gap.
      row->gameObject()->SetActive(false);
      row->transform()->SetLocalPosition(pos);
      if (HornorRewardCell* me = MeCell.Get()) {
        // LateUpdate may have left the row under an edge parent, where this list position would
        // put it in the wrong spot.
        if (auto* old = myRankOldTransformPar.Get()) me->transform()->SetParent(old->transform(), false);
        me->transform()->SetLocalPosition(pos);
        // LateUpdate uses this height to put the row back when it comes off an edge.
        oldMyLocalposY = pos.y;
        me->RefreshScoringChallengeCell(e, static_cast<int>(i) + 1);
        me->GetFriendsPic();
      }
      if (auto* mark = MyRankPos.Get()) mark->transform()->SetLocalPosition(pos);
    }
  }
  // The list opens at its top.
  if (auto* v = scrollView.Get()) {
    // The rows have just been moved and switched on or off, so the cached bounds are dropped
    // before the reset relies on them.
    v->InvalidateBounds();
    v->ResetPosition();
  }
  StartTopRoutine();
}

void ScoringChallengeScreen::Methods(engine::MethodTable<ScoringChallengeScreen>& m) {
  m.Add("OnChallengeClick", &ScoringChallengeScreen::OnChallengeClick);
  m.Add("onclickClose", &ScoringChallengeScreen::onclickClose);
  m.Add("PlayToChangeMap", &ScoringChallengeScreen::PlayToChangeMap);
  m.Add("OnConnectClick", &ScoringChallengeScreen::OnConnectClick);
}

void ScoringChallengeScreen::Init() {
  UIBaseScreen::Init();
  if (!GetComponentInChildren<CoinBoxSizer>(true)) InitializeCoinbox(true, true, true, true, true, false);
}

void ScoringChallengeScreen::Show() {
  UIBaseScreen::Show();
  engine::Prefs::SetInt("tutorialUpdate", 3);
  if (ScoringChallengePopup* p = scoringChallengePopup.Get()) {
    p->gameObject()->SetActive(true);
    p->Show();
  }
  bool linked = FacebookManger::Instance().facebookHasLogin;
  Text(connectLbl, Strings::Get(linked ? LanguageKey::UI_POPUP_SETTING_LGINED
                                       : LanguageKey::UI_POPUP_SETTING_CONNECT));
  // Once the account is linked the button only shows its state and takes no more taps.
  if (auto* c = connectCollider.Get()) c->SetEnabled(!linked);
}

// Clearing IsLoaded stops the pinning and lets the next fill scroll to the own row again. Clearing
// isShow makes the next opening count as a first one. GetServerData is left as it is, so a board
// already received can be shown again without a pull.
void ScoringChallengeScreen::Hide() {
  UIBaseScreen::Hide();
  if (ScoringChallengePopup* p = scoringChallengePopup.Get()) {
    p->IsLoaded = false;
    p->isShow = false;
  }
}

void ScoringChallengeScreen::OnChallengeClick() {
  ScoringChallengePopup* p = scoringChallengePopup.Get();
  // A view that is already active is left alone, so a tap does not start a second pull.
  if (p && !p->gameObject()->ActiveSelf()) {
    p->gameObject()->SetActive(true);
    p->Show();
  }
}

void ScoringChallengeScreen::onclickClose() {
  if (ScoringChallengePopup* p = scoringChallengePopup.Get()) p->CloseTip();
  if (UIScreenController* c = UIScreenController::Instance()) c->PushScreen("FrontUI");
}

void ScoringChallengeScreen::PlayToChangeMap() {
  if (ScoringChallengePopup* p = scoringChallengePopup.Get()) p->CloseTip();
  if (UIScreenController* c = UIScreenController::Instance()) c->SwitchScreen("FrontUI");
}

void ScoringChallengeScreen::OnConnectClick() { FacebookManger::Instance().LoginFacebook(); }

// Belongs to the current world and so needs one to exist. ShowReward writes 2, and with any other
// value the popup neither fills itself nor pays.
int& HornorRewardPopup::showWhat() { return engine::World::Current().Service<int>(); }

void HornorRewardPopup::Methods(engine::MethodTable<HornorRewardPopup>& m) {
  m.Add("GetHornorReward", &HornorRewardPopup::GetHornorReward);
}

// Both ends count, and the first match is returned: with bands 1 to 1 and 4 to 10, place 7 gives
// the second and place 2 gives null. The pointer leads into the given vector and is good only
// while that vector is unchanged.
const ScoringChallengeData::RankReward2* HornorRewardPopup::BandOf(
    const std::vector<ScoringChallengeData::RankReward2>& bands, int place) {
  for (const auto& b : bands)
    if (b.max <= place && place <= b.min) return &b;
  return nullptr;
}

void HornorRewardPopup::Show() {
  UIBaseScreen::Show();
  if (showWhat() != 2) return;
  ScoringChallengeData* d = ScoringChallengeData::Instance();
  bool bands = d && d->topreward && !d->topreward->empty();
  int p = d ? d->GetMyLastSeasonRank() : -1;
  int s = d ? d->GetMyLastSeasonScore() : -1;
  // A rank or score of -1 means the player has none for last season.
  if (bands && p != -1 && s != -1) {
    rank_ui::Show(RankIndex, p > 3);
    Text(RankIndex, std::to_string(p));
    static const char* icons[] = {"rank_reward_1st", "rank_reward_2sc", "rank_reward_3rd"};
    rank_ui::Show(scoreIcon, p >= 1 && p <= 3);
    if (p >= 1 && p <= 3) Sprite(scoreIcon, icons[p - 1]);
    Text(Scorelab, std::to_string(s));
    Text(title, Strings::Get(LanguageKey::TASK_POPUP_SCORE));
    Text(Ranktip, Format(Strings::Get(LanguageKey::RANK_REWARD_DES), std::to_string(p)));
    if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("Get_reward_sfx", 0.1f, false);
    return;
  }
  // With bands known but no rank or score there is nothing to pay, so the flag is cleared and the
  // offer ends. Without bands the flag stays, and a later fill can offer the reward again.
  if (bands) ScoringChallengeData::HasReward(ScoringChallengeData::last_season(), 0);
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kReward);
}

// Closes the reward popup first, so that the payout popups come after it and not on top of it.
void HornorRewardPopup::GetHornorReward() {
  UIScreenController* c = UIScreenController::Instance();
  if (c) c->ClosePopup();
  if (showWhat() != 2) return;
  ScoringChallengeData* d = ScoringChallengeData::Instance();
  if (!d) return;
  int p = d->GetMyLastSeasonRank();
  // The band is looked up after this call, since reordering the bands could leave an earlier
  // pointer on the wrong one.
  d->OrderRankReward();
  const ScoringChallengeData::RankReward2* band = d->topreward ? BandOf(*d->topreward, p) : nullptr;
  // Cleared before anything is paid, so a second call from a later popup finds no reward due. A
  // place outside the bands uses up the claim too.
  ScoringChallengeData::HasReward(ScoringChallengeData::last_season(), 0);
  if (!band || !band->rewardcells) return;
  std::vector<std::pair<RewardType, int>> pay;
  RewardType before = RewardType::notset;
  for (auto& [type, amount] : *band->rewardcells) {
    before = ScoringChallengeData::GoodsKind(type, before);
    pay.emplace_back(before, amount);
  }
  auto close = [] {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
  };
  FreeRewardManager& f = FreeRewardManager::Instance();
  // Every goods entry is paid, three to a reward popup.
  for (size_t i = 0; i < pay.size(); i += 3) {
    // Seven goods go out as 3, 3 and 1: left is 7, then 4, then 1. Five go out as 3 and 2.
    size_t left = pay.size() - i;
    if (left == 1)
      f.SetRewardType(pay[i].first, "", "", pay[i].second, true, close);
    else if (left == 2)
      f.SetRewardType(pay[i].first, pay[i + 1].first, "", "", "", "", pay[i].second,
                      pay[i + 1].second, close, nullptr);
    else
      f.SetRewardType(pay[i].first, pay[i + 1].first, pay[i + 2].first, "", "", "", "", "", "",
                      pay[i].second, pay[i + 1].second, pay[i + 2].second, close);
  }
}
