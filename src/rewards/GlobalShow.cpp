/*
 * Draws two task panels, the season with its distance steps and the weekly token pack, and claims
 * their rewards through FreeRewardManager. OnEnable chooses between the content and a substitute
 * view, Refresh fills in the content, and Update runs the countdown while its label is visible. A
 * claim is recorded before the grant starts: season steps as bits in GameStats, the weekly pack as
 * a saved preference. Other preferences remember what was last seen or drawn, which the static
 * checks compare with the current data. The flags for moving panels live in the shared
 * TaskPanelMotion.
 */
#include "src/rewards/GlobalShow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Strings.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/run/GameStats.h"
#include "src/ui/TaskPanelMotion.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(GlobalBattlePassItem)
ENGINE_DEFINE_COMPONENT(GlobalShow)
ENGINE_DEFINE_COMPONENT(WeeklyShow)
namespace {

TaskPanelMotion& Panels() {
  return TaskPanelMotion::Instance();
}
using widget_ops::SetActive;
using widget_ops::SetText;
using widget_ops::SetBar;
using widget_ops::Format;
// An end time not later than this counts as having no season data.
const DateTime kEpoch = DateTime::FromUnixSeconds(0);
// Sent by name, so this code does not depend on the popup's type; the string must match the
// method's registered name.
void FreshTaskPopupTip(const engine::Ref<engine::GameObject>& popup) {
  if (engine::GameObject* p = popup.Get()) p->SendMessage("FreshTip");
}
// Leads from a saved token sprite back to its title for EndedView. The names must match those in
// kVersions, because Refresh saves them from there.
const std::pair<const char*, LanguageKey> kTokenTitles[] = {
    {"w_token01", LanguageKey::WEEKLY_TASK_01}, {"w_token02", LanguageKey::WEEKLY_TASK_02},
    {"jinbi2", LanguageKey::TASK_EARNCOIN_DESCRIPTION}, {"w_token04", LanguageKey::WEEKLY_TASK_04},
    {"w_token05", LanguageKey::WEEKLY_TASK_05}, {"w_token06", LanguageKey::WEEKLY_TASK_06}};

}  // namespace

// ---------------------------------------------------------------- the season

bool& GlobalShow::showInMoving() {
  // Returns a reference into the shared state, so callers set the flag by assigning to the call,
  // as Refresh and Animate do.
  return Panels().season;
}
bool& GlobalShow::missionInMoving() {
  return Panels().mission;
}
bool& WeeklyShow::showInMoving() {
  return Panels().weekly;
}

bool GlobalShow::TaskInMoving() {
  return Panels().Any();
}

void GlobalShow::TaskInMoving(bool value) {
  // Setting true has no effect here; a panel's own flag marks its movement, and false stops the
  // panels together.
  if (value) return;
  Panels().Stop();
}

// True until OnEnable has shown this season once and saved its name. Server data or a known season
// is enough, given a real end time.
bool GlobalShow::IsNewComing() {
  BattlePassManager& b = BattlePassManager::Instance();
  if (!b.campaignInfoFromServer && !b.haveseason) return false;
  if (b.endPackTime <= kEpoch) return false;
  return engine::Prefs::GetString("BattlePassLocalNewComing") != b.season;
}

// True when a reached step is unclaimed or the reached count differs from the stored one. With 3
// steps reached and claim bits 101, step 2 is open, so the answer is true.
bool GlobalShow::IsNeedUpdate() {
  BattlePassManager& b = BattlePassManager::Instance();
  if (!b.campaignInfoFromServer || b.endPackTime <= kEpoch || !b.IsInBattlePass() ||
      !b.GetBattlePassItemData(kSteps))
    return false;
  int c = ReachedSteps(GameStats::GlobalActiveMeters());
  int claimed = GameStats::GlobalRewardIdx();
  for (int n = 1; n <= c; ++n)
    if (!(claimed & (1 << (n - 1)))) return true;
  return c != engine::Prefs::GetInt("LastGlobalIDX", 0);
}

// Counts the steps whose distance is covered; an exact match counts. The distances must rise with
// the step number: for 100, 200 and 300, 250 meters stops at step 3 and gives 2. The last step is
// tested first because the loop can only find a step still ahead. Without step data the result is
// 0.
int GlobalShow::ReachedSteps(int meters) {
  BattlePassManager& b = BattlePassManager::Instance();
  const auto* last = b.GetBattlePassItemData(kSteps);
  if (last && meters >= last->distance) return kSteps;
  for (int n = 1; n <= kSteps; ++n)
    if (const auto* s = b.GetBattlePassItemData(n))
      if (s->distance > meters) return n - 1;
  return 0;
}

std::string GlobalShow::CountdownText(TimeSpan r, bool& isOver) {
  // The flag belongs to the caller and flips at the first negative remainder, which lets Update
  // notice the end by comparing it with its earlier value.
  if (r.ticks < 0 && !isOver) {
    isOver = true;
    return "----";
  }
  auto t = [](LanguageKey k) { return Strings::Get(k); };
  // Prints the largest unit that is not 0 and the one below it, even if that is 0: 1 day 5 hours
  // 20 minutes shows days and hours, exactly 2 hours shows 2 hours and 0 minutes.
  if (r.Days() > 0)
    return std::to_string(r.Days()) + t(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_D) + " " +
           std::to_string(r.Hours()) + t(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_H);
  if (r.Hours() > 0)
    return std::to_string(r.Hours()) + t(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_H) + " " +
           std::to_string(r.Minutes()) + t(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_M);
  return std::to_string(r.Minutes()) + t(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_M) + " " +
         std::to_string(r.Seconds()) + t(LanguageKey::UI_POPUP_TRY_HOVERBOARD_TIME_S);
}

void GlobalShow::OnEnable() {
  // Hiding the label also pauses Update, which returns early while the label is inactive.
  if (engine::ui::UILabel* l = TimeCd.Get()) l->gameObject()->SetActive(false);
  BattlePassManager& b = BattlePassManager::Instance();
  if (!b.IsInBattlePass()) {
    IsOver = true;
    SetActive(noNet, true);
    // Without server data the no-network icon shows; with it, the season is simply not running and
    // the coming-soon view takes its place.
    SetActive(noNeticon, !b.campaignInfoFromServer);
    SetActive(Comingsoon, b.campaignInfoFromServer);
    SetActive(Content, false);
    RefreshTip();
    return;
  }
  IsOver = false;
  if (engine::ui::UILabel* l = TimeCd.Get()) l->gameObject()->SetActive(true);
  SetActive(Content, true);
  SetActive(noNet, false);
  // Without the last step's data there is nothing to measure progress against, so rows, bars and
  // saved values stay untouched.
  if (!b.GetBattlePassItemData(kSteps)) return;
  Refresh();
  // Marks the season as seen before the tip is refreshed, so a tip that asks IsNewComing gets the
  // new answer.
  if (IsNewComing()) engine::Prefs::SetString("BattlePassLocalNewComing", b.season);
  RefreshTip();
}

void GlobalShow::Refresh() {
  // Rows are found by object name, so the spelling "misson_lv" has to match the scene. Each row
  // gets a link back to this panel for refreshing the tip after a claim.
  curIdx = ReachedSteps(GameStats::GlobalActiveMeters());
  if (engine::GameObject* t = table.Get())
    for (int n = 1; n <= kSteps; ++n)
      if (engine::Transform* row = t->transform()->Find("misson_lv" + std::to_string(n)))
        if (auto* item = row->gameObject()->GetComponent<GlobalBattlePassItem>()) {
          item->globalshow = this;
          item->Setup(n, curIdx);
        }
  int last = engine::Prefs::GetInt("LastGlobalIDX", 0);
  // Progress since the last visit is played as a movement, otherwise the bars are set directly.
  // Going from 3 to 5 steps moves the bar from 3/17 to 5/17. The new count is saved first, so a
  // movement cut short is not replayed on the next visit.
  if (last < curIdx) {
    engine::Prefs::SetInt("LastGlobalIDX", curIdx);
    showInMoving() = true;
    StartCoroutine("Animate", Animate(last / 17.0f, std::min(curIdx / 17.0f, 1.0f)));
  } else {
    SetBar(sl, curIdx / 17.0);
    SetBar(moveslider, 1 - curIdx / 17.0);
  }
  SetText(zeroM, Format(Strings::Get(LanguageKey::INGAME_METER), "0"));
  OrbisSdk::Statistics("", "", "task_global_show", 0, 0);
}

// Moves both bars evenly over 1.5 seconds of game time, the second as the mirror of the first. The
// fraction is capped at 1, so the last frame lands on the target, and then the moving flag is
// released.
engine::Routine GlobalShow::Animate(float from, float to) {
  float t = 0;
  while (t < 1.5f) {
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
    float v = from + (to - from) * std::min(1.0f, t / 1.5f);
    SetBar(sl, v);
    SetBar(moveslider, 1 - v);
  }
  showInMoving() = false;
}

void GlobalShow::Update() {
  engine::ui::UILabel* l = TimeCd.Get();
  if (!l || !l->gameObject()->ActiveInHierarchy()) return;
  bool wasOver = IsOver;
  l->SetText(CountdownText(BattlePassManager::Instance().endPackTime - Clock::UtcNow(), IsOver));
  // Runs once, when the countdown ends: the content stays on view, and the next OnEnable decides
  // what to show from then on.
  if (IsOver && !wasOver) {
    SetActive(noNet, false);
    SetActive(Content, true);
  }
}

void GlobalShow::RefreshTip() {
  FreshTaskPopupTip(taskPopup);
}

void GlobalBattlePassItem::Methods(engine::MethodTable<GlobalBattlePassItem>& m) {
  m.Add("Reward", &GlobalBattlePassItem::Reward);
}

// Fills one row for step n with c steps reached; also run again after a claim. The child lookup
// happens on the first call, and a child that is missing then is not searched for again. The odd
// spelling "misssion_lab" is the name being looked up.
void GlobalBattlePassItem::Setup(int n, int c) {
  curIdx = n;
  getIdx = c;
  if (!found_) {
    found_ = true;
    auto child = [this](const char* path) -> engine::GameObject* {
      engine::Transform* t = transform()->Find(path);
      return t ? t->gameObject() : nullptr;
    };
    Checkmark = child("Checkmark");
    collectBtn = child("collectBtn");
    if (auto* g = child("misssion_lab")) meters = g->GetComponent<engine::ui::UILabel>();
    if (auto* g = child("Rewards/Num")) rewardnum = g->GetComponent<engine::ui::UILabel>();
    if (auto* g = child("Rewards/1Icon")) rewardicon = g->GetComponent<engine::ui::UISprite>();
  }
  const auto* step = BattlePassManager::Instance().GetBattlePassItemData(n);
  if (!step) return;
  // Step n is bit n - 1, so step 3 is tested with the value 4. A row beyond the reached count
  // shows neither the check mark nor the button.
  bool claimed = (GameStats::GlobalRewardIdx() & (1 << (n - 1))) != 0;
  SetActive(Checkmark, claimed && n <= c);
  SetActive(collectBtn, !claimed && n <= c);
  SetText(meters, Format(Strings::Get(LanguageKey::INGAME_METER), std::to_string(step->distance)));
  SetText(rewardnum, std::to_string(step->FreerewardNum));
  // The last step takes its picture from a different lookup than the others.
  if (engine::ui::UISprite* s = rewardicon.Get())
    if (const UIPosScalesAndAtlas* u = &UIPosScalesAndAtlas::Values())
      s->spriteName = n == GlobalShow::kSteps ? u->GetSprNameSp(step->Freereward)
                                              : u->GetSprName(step->Freereward);
}

void GlobalBattlePassItem::Reward() {
  const auto* step = BattlePassManager::Instance().GetBattlePassItemData(curIdx);
  // The range test also protects the shift below, which needs a step number of at least 1.
  if (!step || curIdx < 1 || curIdx > getIdx) return;
  int bit = 1 << (curIdx - 1);
  // A step pays once: the bit is set with OR, and a claim of a set bit is ignored.
  if (GameStats::GlobalRewardIdx() & bit) return;
  // Recorded before the grant, so a second tap while the reward is on its way finds the bit set
  // and is ignored.
  GameStats::GlobalRewardIdx(GameStats::GlobalRewardIdx() | bit);
  engine::Ref<GlobalBattlePassItem> self(this);
  int n = curIdx, c = getIdx;
  // The callback may come after the row is gone; then the redraw and the exchange report are
  // skipped, while the claim bit is already stored. It redraws with the step and count of the
  // claim, captured by value.
  FreeRewardManager::Instance().SetRewardType(
      step->Freereward, "achievement",
      step->Freereward == RewardType::coins ? "Get_coins_tast_global" : "Get_diamonds_global",
      step->FreerewardNum, true, [self, n, c] {
        if (!self) return;
        self->Setup(n, c);
        if (GlobalShow* g = self->globalshow.Get()) g->RefreshTip();
        OrbisSdk::Statistics("", "", "task_global_exchange", 0, 0);
      });
}

// ---------------------------------------------------------------- the weekly pack

void WeeklyShow::Methods(engine::MethodTable<WeeklyShow>& m) {
  m.Add("Reward", &WeeklyShow::Reward);
}

bool WeeklyShow::IsNewComing() {
  const auto* p = CollectionManage::Instance().GetCurCollection();
  return p && p->title != engine::Prefs::GetString("WeeklyLocalNewComing");
}

// True while a running pack has enough tokens and its reward is untaken. The pack's cgId is the
// number of tokens needed.
bool WeeklyShow::IsNeedUpdate() {
  CollectionManage& m = CollectionManage::Instance();
  const auto* p = m.GetCurCollection();
  return m.campaignInfoFromServer && p && p->Check() &&
         engine::Prefs::GetInt("WeekCollectRewardGet", 0) != 1 &&
         GameStats::CurCollectionNum() >= p->cgId;
}

// The same test without the token count, so it holds for a pack still being collected.
bool WeeklyShow::IsNeedToShow() {
  CollectionManage& m = CollectionManage::Instance();
  const auto* p = m.GetCurCollection();
  return m.campaignInfoFromServer && p && p->Check() &&
         engine::Prefs::GetInt("WeekCollectRewardGet", 0) != 1;
}

void WeeklyShow::OnEnable() {
  GlobalShow::TaskInMoving(false);
  Refresh();
  // IsNewComing is true only when there is a current pack, which is why its title can be read
  // without another check.
  if (IsNewComing())
    engine::Prefs::SetString("WeeklyLocalNewComing",
                             CollectionManage::Instance().GetCurCollection()->title);
  FreshTaskPopupTip(taskPopup);
}

// The shared look of the views without a running pack; hiding the countdown label also stops the
// work in Update.
void WeeklyShow::NoDataLook() {
  SetActive(noNet, true);
  SetActive(Content, false);
  if (engine::ui::UILabel* l = TimeCd.Get()) l->gameObject()->SetActive(false);
}

void WeeklyShow::Refresh() {
  CollectionManage& m = CollectionManage::Instance();
  pack_ = m.GetCurCollection();
  // The saved snapshot exists once a running pack has been drawn. It separates a pack that ended
  // from one not seen yet.
  bool snapshot = engine::Prefs::HasKey("WeeklyData_cur");
  auto comingSoon = [this](LanguageKey key) {
    SetActive(ComingSoon, true);
    SetText(comingson, Strings::Get(key));
  };
  if (!pack_) {
    NoDataLook();
    SetActive(TimeEnd, false);
    SetActive(NonetNow, !m.campaignInfoFromServer);
    SetActive(ComingSoon, false);
    if (m.campaignInfoFromServer && snapshot) {
      SetActive(TimeEnd, true);  // the ended view needs a pack: nothing more is drawn
    } else if (m.campaignInfoFromServer) {
      comingSoon(LanguageKey::Map_ComeSoon);
    }
    return;
  }
  const std::string& v = pack_->version;
  // The version is used as an index into kVersions, so anything but a single digit from 1 to 5
  // must stop here. Version "3" becomes index 2.
  if (v.size() != 1 || v[0] < '1' || v[0] > '5') {
    NoDataLook();
    comingSoon(LanguageKey::WEEKLY_UPDATE);
    SetActive(TimeEnd, false);
    SetActive(NonetNow, false);
    return;
  }
  if (!pack_->Check()) {
    IsOver = true;
    NoDataLook();
    SetActive(ComingSoon, false);
    SetActive(NonetNow, false);
    SetActive(TimeEnd, snapshot);
    // An ended pack is drawn from the snapshot; without one the panel shows no network or coming
    // soon, depending on the server data.
    if (snapshot) {
      EndedView();
    } else {
      SetActive(NonetNow, !m.campaignInfoFromServer);
      if (m.campaignInfoFromServer) comingSoon(LanguageKey::Map_ComeSoon);
    }
    return;
  }
  IsOver = false;
  if (engine::ui::UILabel* l = TimeCd.Get()) l->gameObject()->SetActive(true);
  SetActive(Content, true);
  SetActive(noNet, false);
  OrbisSdk::Statistics("", "", "task_weekly_show", 0, 0);
  int tokens = GameStats::CurCollectionNum();
  int need = pack_->cgId;
  // A pack without goods is drawn with amount 0 and type 1; Reward refuses to pay such a pack.
  int number = pack_->goods && !pack_->goods->empty() ? pack_->goods->front().number : 0;
  int type = pack_->goods && !pack_->goods->empty() ? pack_->goods->front().type : 1;
  RewardType reward = BattlePassManager::BattlePassItemData::GetRewardType(type);
  SetText(rewardnum, "X" + std::to_string(number));
  const UIPosScalesAndAtlas* u = &UIPosScalesAndAtlas::Values();
  if (engine::ui::UISprite* s = rewardicon.Get())
    if (u) s->spriteName = u->GetSprNameInWeekly(reward);
  bool taken = engine::Prefs::GetInt("WeekCollectRewardGet", 0) == 1;
  SetBar(sl, need > 0 ? static_cast<double>(tokens) / need : 0.0);
  engine::Prefs::SetInt("LastCollectNums", tokens);
  static const std::pair<LanguageKey, const char*> kVersions[] = {
      {LanguageKey::WEEKLY_TASK_01, "w_token01"},
      {LanguageKey::WEEKLY_TASK_02, "w_token02"},
      {LanguageKey::TASK_EARNCOIN_DESCRIPTION, "jinbi2"},
      {LanguageKey::WEEKLY_TASK_04, "w_token04"},
      {LanguageKey::WEEKLY_TASK_05, "w_token05"}};
  const auto& ver = kVersions[v[0] - '1'];
  SetText(title, Format(Strings::Get(ver.first), std::to_string(need)));
  if (engine::ui::UISprite* s = Tokenicon.Get()) s->spriteName = ver.second;
  SetText(progress, std::to_string(std::min(tokens, need)) + "/" + std::to_string(need));
  SetActive(RewardGet_obj, tokens >= need && taken);
  // Saves what is on view, so EndedView can still draw the pack's final state once it has ended.
  engine::Prefs::SetInt("WeeklyData_cur", tokens);
  engine::Prefs::SetInt("WeeklyData_amount", need);
  engine::Prefs::SetInt("WeeklyData_rewardNum", number);
  engine::Prefs::SetInt("WeeklyData_rewardtype", type);
  engine::Prefs::SetString("WeeklyData_packversion", ver.second);
  // A full pack claims itself when the panel is drawn. The test for a positive need keeps a pack
  // with need 0 from paying, since 0 tokens would satisfy it. It comes last because the values
  // above must be drawn and saved first.
  if (tokens >= need && !taken && need > 0) Reward();
}

// Works from the saved values alone. The count is capped at the need: 12 saved tokens of 10 show
// "10/10", a full bar and the check object beside the reward number.
void WeeklyShow::EndedView() {
  int cur = engine::Prefs::GetInt("WeeklyData_cur", 0);
  int amount = engine::Prefs::GetInt("WeeklyData_amount", 1);
  bool full = cur >= amount;
  if (full) cur = amount;
  if (engine::ui::UILabel* l = rewardnum_timeend.Get())
    if (engine::Transform* parent = l->transform()->Parent())
      if (engine::Transform* cheak = parent->Find("cheak")) cheak->gameObject()->SetActive(full);
  SetBar(sl_timeend, amount > 0 ? static_cast<double>(cur) / amount : 0.0);
  SetText(progress_timeend, std::to_string(cur) + "/" + std::to_string(amount));
  SetText(rewardnum_timeend,
          "x" + std::to_string(engine::Prefs::GetInt("WeeklyData_rewardNum", 1)));
  if (engine::ui::UISprite* s = rewardicon_timeend.Get())
    if (const UIPosScalesAndAtlas* u = &UIPosScalesAndAtlas::Values())
      s->spriteName = u->GetSprNameInWeekly(BattlePassManager::BattlePassItemData::GetRewardType(
          engine::Prefs::GetInt("WeeklyData_rewardtype", 1)));
  std::string icon = engine::Prefs::GetString("WeeklyData_packversion", "jinbi2");
  if (engine::ui::UISprite* s = Tokenicon_end.Get()) s->spriteName = icon;
  LanguageKey key = LanguageKey::WEEKLY_TASK_01;
  // A sprite name not in the table keeps the first title.
  for (const auto& [name, k] : kTokenTitles)
    if (icon == name) key = k;
  SetText(title_end, Format(Strings::Get(key), std::to_string(amount)));
}

void WeeklyShow::Update() {
  engine::ui::UILabel* l = TimeCd.Get();
  if (!l || !pack_ || !l->gameObject()->ActiveInHierarchy()) return;
  bool wasOver = IsOver;
  l->SetText(GlobalShow::CountdownText(pack_->endPackTime - Clock::UtcNow(), IsOver));
  if (IsOver && !wasOver) {
    SetActive(noNet, false);
    SetActive(Content, true);
  }
}

void WeeklyShow::Reward() {
  // Nothing to give leaves the taken mark unset, so the reward stays open.
  if (!pack_ || !pack_->goods || pack_->goods->empty()) return;
  // The weekly reward pays once: the taken mark is set when the claim starts.
  if (engine::Prefs::GetInt("WeekCollectRewardGet", 0) == 1) return;
  engine::Prefs::SetInt("WeekCollectRewardGet", 1);
  const auto& good = pack_->goods->front();
  RewardType type = BattlePassManager::BattlePassItemData::GetRewardType(good.type);
  engine::Ref<WeeklyShow> self(this);
  // The mark is already saved here; the callback only updates the view and reports, and does
  // neither if the panel is gone by then.
  FreeRewardManager::Instance().SetRewardType(
      type, "achievement",
      type == RewardType::coins ? "Get_coins_task_week" : "Get_diamonds_task_week", good.number,
      true, [self] {
        if (!self) return;
        SetActive(self->RewardGet_obj, true);
        SetActive(self->collect, false);
        FreshTaskPopupTip(self->taskPopup);
        OrbisSdk::Statistics("", "", "task_weekly_exchange", 0, 0);
      });
}
