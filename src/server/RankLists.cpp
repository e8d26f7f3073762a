/*
 * Pulls the global, VIP and friends boards, places the player in the first two and fills the rows.
 * Show either draws data already at hand or calls StartPull and sends a request. The listeners
 * store the answer in topRunList and bring remainCount to 0; Update sees this, marks success and
 * calls Fill. A listener reports failure by setting result, which makes Update close the loading
 * popup. Callbacks hold a Ref and check it, because an answer may come after the view is gone.
 */
#include "src/server/RankLists.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/profile/PlayerInfo.h"
#include "src/server/Cache.h"
#include "src/server/HighestScoreSystem.h"
#include "src/server/ImageManager.h"
#include "src/server/KeyValueRequests.h"
#include "src/server/RankUi.h"
#include "src/server/ScoreRankRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"

ENGINE_DEFINE_COMPONENT(GlobalScrollView)
ENGINE_DEFINE_COMPONENT(VipScrollView)
ENGINE_DEFINE_COMPONENT(FriendsScrollView)
ENGINE_DEFINE_COMPONENT(RankCellScrollView)
namespace {

using rank_ui::kLoading;

double Now() { return engine::Time::RealtimeSinceStartup(); }

// Reads an integer into int range, keeping the fallback for any other type: 3000000000 gives
// 2147483647. Unsigned values have their own branch because a large one could turn negative when
// read as int64_t.
int Int32(const engine::Json& j, int fallback) {
  if (!j.is_number_integer()) return fallback;
  if (j.is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(j.get<uint64_t>(), INT32_MAX));
  return static_cast<int>(std::clamp<int64_t>(j.get<int64_t>(), INT32_MIN, INT32_MAX));
}

// Leaves out unchanged when the field is missing or is not text, so an incomplete answer does not
// wipe known details.
void CopyText(const engine::Json& e, const char* name, std::string& out) {
  if (!e.is_object()) return;
  auto it = e.find(name);
  if (it != e.end() && it->is_string()) out = it->get<std::string>();
}

// Calls the given slider method only while the list is shown, so a hidden list raises no message.
void Slide(bool shown, void (UISliderInController::*f)()) {
  if (!shown) return;
  if (UISliderInController* s = UISliderInController::Instance()) (s->*f)();
}

// Reads a board answer into entries (board records in the facade), in place order.
std::vector<TopRun> ReadBoard(const engine::Json& data, bool vip) {
  std::vector<TopRun> out;
  if (!data.is_object()) return out;
  ServerManager& sm = ServerManager::Instance();
  const std::string& me = SecondManager::Instance().userId();
  int place = 0;
  for (auto it = data.begin(); it != data.end(); ++it) {
    // The place comes from the position in the object, counted from 1, and not from comparing
    // scores; the answer must therefore already be in board order.
    ++place;
    const std::string& id = it.key();
    TopRun* rec = vip ? sm.GetVipTopRun(id) : sm.GetGlobalTopRun(id);
    // A new id gets an empty record first and is looked up again, so that rec points at the stored
    // record and not at the local t.
    if (!rec) {
      TopRun t;
      t.userId = id;
      if (vip)
        sm.AddVipTopRun(t);
      else
        sm.AddGlobalTopRun(t);
      rec = vip ? sm.GetVipTopRun(id) : sm.GetGlobalTopRun(id);
    }
    TopRunInfo& info = sm.GetTopRunInfo(id);
    const engine::Json& e = it.value();
    CopyText(e, "playerName", info.playerName);
    CopyText(e, "country", info.countryCode);
    CopyText(e, "playerLvl", info.playerLevel);
    CopyText(e, "subscription", info.isVip);
    if (e.is_object())
      if (auto p = e.find("picturlurl"); p != e.end() && p->is_string()) info.pictureUrl = p->get<std::string>();
    // A score that is absent or not an integer keeps the one already in the record.
    if (e.is_object())
      if (auto s = e.find("score"); s != e.end()) rec->highestScore = Int32(*s, rec->highestScore);
    rec->rank = place;
    // For the player's own entry the local level replaces the one from the board, and the board's
    // score and place are passed on to ServerManager.
    if (id == me) {
      info.playerLevel = std::to_string(PlayerInfo::Instance().amountOfLevel());
      info.isVip = "yes";
      if (vip) {
        sm.SynchroniseScoreVIP(rec->highestScore);
        sm.SynchroniseRankIDVIP(place);
      } else {
        sm.SynchroniseScore(rec->highestScore);
        sm.SynchroniseRankID(place);
      }
    }
    // The list holds copies, so moving entries about in InsertPlayerInto does not change the
    // stored records.
    out.push_back(*rec);
  }
  return out;
}

}  // namespace

void RankListBase::CloseLoadingPopup() {
  UIScreenController* c = UIScreenController::Instance();
  // Checks the name first, so that another popup opened in the meantime is not closed by mistake.
  if (c && c->GetCurrentPopupName() == kLoading) c->ClosePopup();
}

void RankListBase::StartPull() {
  result = PullListResult::None;
  // -1 means that no answer has been read yet; 0 would make Update report success at once.
  remainCount = -1;
  time = static_cast<float>(Constants::pullingDuration);
  // Stamped when the request starts, so pullInterval in Show is measured from here and not from
  // the answer.
  pullListTime = Now();
  if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup(kLoading);
  timerOn = true;
}

void RankListBase::Update() {
  if (!timerOn) return;
  // Ends the wait on the frame after a result was set, whether it came from a listener or from the
  // code below.
  if (result != PullListResult::None) {
    CloseLoadingPopup();
    timerOn = false;
    return;
  }
  if (time > 0) {
    time -= engine::Time::DeltaTime();
    // The listeners only bring the counter to 0; success is declared and the rows are drawn here,
    // while time still remains.
    if (remainCount == 0) {
      result = PullListResult::Success;
      Slide(isShow, &UISliderInController::OnGetSuccessPickedUp);
      Fill();
    }
  }
  // Testing result again keeps a success from this same frame from being turned into a timeout.
  if (time <= 0 && result == PullListResult::None) result = PullListResult::TimeOut;
}

// Puts the player's entry where the score s belongs and publishes the place as GlobalRank or
// VipRank. Returns false, with the list untouched, when it is empty or when it is full and s is
// below the score at place top. With scores 90, 70 and 50, s of 80 and room left, a new entry
// starts at place 4, passes 50 and 70 and ends at place 2.
bool RankListBase::InsertPlayerInto(int top, int s, bool vip) {
  if (topRunList.empty()) return false;
  ServerManager& sm = ServerManager::Instance();
  const std::string& me = SecondManager::Instance().userId();
  int at = -1;
  for (size_t i = 0; i < topRunList.size(); ++i)
    if (topRunList[i].userId == me) at = static_cast<int>(i);
  TopRun entry;
  if (at >= 0) {
    entry = topRunList[static_cast<size_t>(at)];
  } else {
    entry.userId = me;
    entry.highestScore = s;
  }
  int n = static_cast<int>(topRunList.size());
  // Moves the entry at index i up past every entry above it with a lower weekly score.
  auto bubble = [&](int i) {
    // The comparison is strict, so a tie leaves the player below the earlier entry. Both ranks are
    // rewritten after each swap: index i - 1 holds place i.
    while (i > 0 && topRunList[static_cast<size_t>(i - 1)].highestScore < s) {
      std::swap(topRunList[static_cast<size_t>(i - 1)], topRunList[static_cast<size_t>(i)]);
      topRunList[static_cast<size_t>(i - 1)].rank = i;
      topRunList[static_cast<size_t>(i)].rank = i + 1;
      --i;
    }
    return i;
  };
  int index = at;
  // With room left a missing player is appended at the end; one already listed moves up from the
  // present index.
  if (n < top) {
    if (at < 0) {
      entry.rank = n + 1;
      topRunList.push_back(entry);
      index = n;
    }
    index = bubble(index);
  } else {
    if (s < topRunList[static_cast<size_t>(top - 1)].highestScore) return false;
    // In a full list a missing player overwrites the last entry, which keeps the length the same.
    // An equal score is enough to get in, since only a lower one was turned away above.
    if (at < 0 || at == top - 1) {
      entry.rank = top;
      topRunList[static_cast<size_t>(top - 1)] = entry;
      index = top - 1;
    }
    index = bubble(index);
  }
  int place = topRunList[static_cast<size_t>(index)].rank;
  TopRunInfo& info = sm.GetTopRunInfo(me);
  info.playerLevel = std::to_string(PlayerInfo::Instance().amountOfLevel());
  if (StringKeyValue* name = sm.PlayerName()) info.playerName = name->Value();
  if (vip)
    PlayerInfo::Instance().VipRank = place;
  else
    PlayerInfo::Instance().GlobalRank = place;
  // Sent after the new rank is stored, so that listeners read the new value.
  sm.OnRankIDChange();
  return true;
}

void GlobalScrollView::Awake() {
  // A negative count is raised to 0 first, as the cast to size_t would make it a huge size. The
  // cells start null and are created by Fill when needed.
  _cacheCells.assign(static_cast<size_t>(std::max(0, topRunCellCachedCount)), nullptr);
  _cacheRankRewardCells.assign(rankRewards.size(), nullptr);
  if (ScrollViewRecyclel* v = scrollView.Get()) {
    engine::Ref<GlobalScrollView> self(this);
    v->OnRefreshUI = [self](int type, int number, RankCell* row) {
      if (GlobalScrollView* g = self.Get()) g->RowFill(type, number, row);
    };
  }
}

// Type 0 is a reward header and type 1 a board entry, matching the AddItem calls in Fill. Numbers
// outside the matching list are ignored.
void GlobalScrollView::RowFill(int type, int number, RankCell* row) {
  if (number < 0 || !row) return;
  if (type == 1 && number < static_cast<int>(topRunList.size()))
    row->RefreshUI(topRunList[static_cast<size_t>(number)]);
  else if (type == 0 && number < static_cast<int>(rankRewards.size()))
    row->RefreshUI(rankRewards[static_cast<size_t>(number)]);
}

void GlobalScrollView::Show() {
  // Repeated calls while shown do nothing, so an open list does not start a second pull.
  if (isShow) return;
  isShow = true;
  // Drops a delayed scroll move still waiting from an earlier Fill.
  StopAllCoroutines();
  if (Cache::IsCacheAllRank()) {
    result = PullListResult::Success;
    if (!topRunList.empty()) {
      // The weekly score may have changed since the list was built, so the player is placed again
      // before drawing.
      InsertPlayer();
      Fill();
    } else {
      engine::Ref<GlobalScrollView> self(this);
      Cache::ReadAllRank([self](const std::string& text) {
        if (GlobalScrollView* g = self.Get()) g->ReadCached(text);
      });
    }
    return;
  }
  // A successful pull is reused until pullInterval has passed; a failed or timed-out one is always
  // asked again.
  if (result == PullListResult::Success && Now() - pullListTime <= Constants::pullInterval) {
    Fill();
    return;
  }
  StartPull();
  engine::Ref<GlobalScrollView> self(this);
  ScoreRankRequest::Instance().GetRankList_Server(
      {Constants::serverWeekRankTag, RankType::week, ServeTimeUpdate::Instance().Date},
      Constants::topIndex_global, RankOrder::Desc, [self](int status, const engine::Json& data) {
        if (GlobalScrollView* g = self.Get()) g->PullGlobalListListener(status, data);
      });
}

void GlobalScrollView::ReadCached(const std::string& text) {
  auto env = server_answer::ParseEnvelope(text);
  if (!env || server_answer::Status(*env) == 0 || !env->contains("data")) return;
  // Status 2 is neither -1 nor 0, so the listener takes its data path as it would for a server
  // answer.
  PullGlobalListListener(2, env->at("data"));
  InsertPlayer();
  // Drawn directly, because this path does not go through StartPull and so does not count on
  // Update to call Fill.
  Fill();
}

void GlobalScrollView::PullGlobalListListener(int status, const engine::Json& data) {
  if (status == -1) {
    result = PullListResult::NetError;
    Slide(isShow, &UISliderInController::OnNetErrorPickedUp);
    return;
  }
  if (status == 0) {
    result = PullListResult::NoData;
    Slide(isShow, &UISliderInController::OnDataErrorPickedUp);
    return;
  }
  topRunList.clear();
  HighestScoreSystem* rivals = HighestScoreSystem::Instance();
  if (rivals) rivals->Clear();
  topRunList = ReadBoard(data, false);
  // Cut before the rivals are added, so entries beyond topIndex_global do not become rivals.
  if (static_cast<int>(topRunList.size()) > Constants::topIndex_global)
    topRunList.resize(Constants::topIndex_global);
  // Done before InsertPlayer, so a player who was not on the board is not added as a rival.
  if (rivals)
    for (const TopRun& t : topRunList) rivals->Add(t.userId);
  // Tells Update that the answer is in; the rows are drawn on its next run.
  remainCount = 0;
  InsertPlayer();
}

void GlobalScrollView::InsertPlayer() {
  if (topRunList.empty()) return;
  Score* week = ServerManager::Instance().Score_Week();
  int s = week ? week->score() : 0;
  // A player who scores too low for a full list gets a place from the server instead, and
  // PlaceHandler receives it.
  if (!InsertPlayerInto(Constants::topIndex_global, s, false) &&
      static_cast<int>(topRunList.size()) >= Constants::topIndex_global) {
    engine::Ref<GlobalScrollView> self(this);
    // The upper bound is s + 10000, worked out in 64 bits and then capped: s of 2147480000 would
    // give 2147490000, so 2147483647 is sent.
    int64_t to = static_cast<int64_t>(s) + 10000;
    ScoreRankRequest::Instance().RequestRankListWithScore_Server(
        {Constants::serverWeekRankTag, RankType::week, ServeTimeUpdate::Instance().Date},
        RankOrder::Asc, s, static_cast<int>(std::min<int64_t>(to, INT32_MAX)), 1,
        [self](int status, const engine::Json& data) {
          if (GlobalScrollView* g = self.Get()) g->PlaceHandler(status, data);
        });
  }
}

void GlobalScrollView::PlaceHandler(int status, const engine::Json& data) {
  if (status == 0) {
    result = PullListResult::NoData;
    Slide(isShow, &UISliderInController::OnDataErrorPickedUp);
    return;
  }
  if (status == -1) {
    result = PullListResult::NetError;
    Slide(isShow, &UISliderInController::OnNetErrorPickedUp);
    return;
  }
  // back() must not be called on an empty object, so this test has to come first.
  if (!data.is_object() || data.empty()) return;
  const engine::Json& last = data.back();
  if (!last.is_object()) return;
  auto it = last.find("level");
  if (it == last.end() || !it->is_number_integer()) return;
  int l = Int32(*it, 0);
  // Values from 100 up are kept and lower ones become 101: 250 stays 250, while 57 gives 101.
  PlayerInfo::Instance().GlobalRank = l >= 100 ? l : 101;
  ServerManager::Instance().OnRankIDChange();
}

// Lays out each reward header followed by its entries, reusing cached cells. With bands 1-1, 2-3
// and an open one from 4, two entries give header, row, header, row, and the third band is left
// out because its min is above n.
void GlobalScrollView::Fill() {
  if (topRunList.empty()) return;
  ScrollViewRecyclel* view = scrollView.Get();
  if (!view) {
    engine::Log::Error("GlobalScrollView has no scroll view", this);
    return;
  }
  view->Reset();
  int n = std::min(static_cast<int>(topRunList.size()), Constants::topIndex_global);
  engine::Transform* parent = table.Get() ? table.Get()->transform() : transform();
  // Makes a cell under the list's parent with neutral position and scale; a missing prefab gives
  // null, which the callers check.
  auto make = [&](auto* prefab) -> decltype(prefab) {
    if (!prefab) return nullptr;
    auto* c = engine::Instantiate(prefab, parent);
    c->transform()->SetLocalPosition({0, 0, 0});
    c->transform()->SetLocalScale({1, 1, 1});
    return c;
  };
  if (_cacheRankRewardCells.size() < rankRewards.size()) _cacheRankRewardCells.resize(rankRewards.size());
  // Runs on across the bands and indexes topRunList, while place only bounds each band. Bands must
  // therefore start at 1 and leave no gap: after 1-3, a band of 5-10 would begin with the fourth
  // entry.
  int counter = 0;
  size_t bandsShown = 0;
  for (size_t b = 0; b < rankRewards.size(); ++b) {
    const RankReward& band = rankRewards[b];
    if (band.min > n) continue;
    RankRewardCell* header = _cacheRankRewardCells[b].Get();
    if (!header) {
      header = make(rewardPrefab.Get());
      _cacheRankRewardCells[b] = header;
    }
    if (header) {
      header->gameObject()->SetActive(true);
      header->RefreshUI(band);
    }
    view->AddItem(0, header);
    bandsShown = b + 1;
    // An open-ended band adds its header but no rows.
    if (band.max <= 0) continue;
    for (int place = band.min; place <= band.max && place <= n; ++place) {
      if (counter >= static_cast<int>(topRunList.size())) break;
      // Only the first _cacheCells.size() entries get a cell of their own; the rest are added by
      // type alone. With 10 cached cells and 25 entries to add, 15 go in without one.
      if (counter < static_cast<int>(_cacheCells.size())) {
        TopRunCell* row = _cacheCells[static_cast<size_t>(counter)].Get();
        if (!row) {
          row = make(rankcellPrefab.Get());
          _cacheCells[static_cast<size_t>(counter)] = row;
        }
        if (row) {
          row->gameObject()->SetActive(true);
          row->RefreshUI(topRunList[static_cast<size_t>(counter)]);
        }
        view->AddItem(1, row);
      } else {
        view->AddItem(1);
      }
      ++counter;
    }
  }
  // Headers kept from a longer list would otherwise stay visible.
  for (size_t b = bandsShown; b < _cacheRankRewardCells.size(); ++b) {
    RankRewardCell* h = _cacheRankRewardCells[b].Get();
    if (!h) break;
    h->gameObject()->SetActive(false);
  }
  for (size_t i = static_cast<size_t>(counter); i < _cacheCells.size(); ++i) {
    TopRunCell* r = _cacheCells[i].Get();
    // Rows are created from the front, so the first empty slot means there are no cells after it.
    if (!r) break;
    r->gameObject()->SetActive(false);
  }
  engine::Ref<GlobalScrollView> self(this);
  // The Ref is a parameter and not a capture because a coroutine copies its parameters into its
  // frame. A capture would live in the temporary lambda, which is gone by the time the wait ends.
  StartCoroutine([](engine::Ref<GlobalScrollView> self) -> engine::Routine {
    co_await engine::WaitForSeconds(0.1f);
    if (GlobalScrollView* g = self.Get()) g->GlobalScrollDelayMove();
  }(self));
}

void GlobalScrollView::GlobalScrollDelayMove() {
  if (ScrollViewRecyclel* v = scrollView.Get()) v->MoveRelative({0, 1, 0});
}

// Follows the same three paths as the global list: cached board, recent pull, new request. A board
// read from the cache goes through PullVipsListListener, which also places the player, and is then
// drawn directly.
void VipScrollView::Show() {
  if (isShow) return;
  isShow = true;
  StopAllCoroutines();
  engine::Ref<VipScrollView> self(this);
  if (Cache::IsCacheVipRank()) {
    result = PullListResult::Success;
    if (!topRunList.empty()) {
      Fill();
    } else {
      Cache::ReadVIPRun([self](const std::string& text) {
        auto env = server_answer::ParseEnvelope(text);
        VipScrollView* v = self.Get();
        // The view is checked along with the text, as the read may finish after it has been
        // destroyed.
        if (!v || !env || server_answer::Status(*env) == 0 || !env->contains("data")) return;
        v->PullVipsListListener(2, env->at("data"));
        v->Fill();
      });
    }
    return;
  }
  if (result == PullListResult::Success && Now() - pullListTime <= Constants::pullInterval) {
    Fill();
    return;
  }
  StartPull();
  ScoreRankRequest::Instance().GetRankList_Server(
      {Constants::serverVIPRankTag, RankType::week, ServeTimeUpdate::Instance().Date},
      Constants::topIndex_vip, RankOrder::Desc, [self](int status, const engine::Json& data) {
        if (VipScrollView* v = self.Get()) v->PullVipsListListener(status, data);
      });
}

void VipScrollView::PullVipsListListener(int status, const engine::Json& data) {
  if (status == -1 || status == 0) {
    result = status == -1 ? PullListResult::NetError : PullListResult::NoData;
    Slide(isShow, status == -1 ? &UISliderInController::OnNetErrorPickedUp
                               : &UISliderInController::OnDataErrorPickedUp);
    return;
  }
  topRunList = ReadBoard(data, true);
  if (static_cast<int>(topRunList.size()) > Constants::topIndex_vip)
    topRunList.resize(Constants::topIndex_vip);
  std::vector<std::string> missing;
  for (const TopRun& t : topRunList) {
    // Only entries with a non-empty address that the picture cache does not hold yet are queued.
    const std::optional<std::string>& url = ServerManager::Instance().GetTopRunInfo(t.userId).pictureUrl;
    if (url && !url->empty() && !ImageManager::Instance().ContainsKey(*url)) missing.push_back(t.userId);
  }
  DownloadPictures(missing);
  remainCount = 0;
  Score* vip = ServerManager::Instance().Score_Vip();
  InsertPlayerInto(Constants::topIndex_vip, vip ? vip->score() : 0, true);
}

void VipScrollView::Fill() {
  RankCellScrollView* view = scrollView.Get();
  if (!view) return;
  int n = std::min(static_cast<int>(topRunList.size()), Constants::topIndex_vip);
  // Init decides how many cells to fill. The loop indexes both topRunList and _orders() by i, so
  // the result must not exceed n or the length of _orders().
  int need = view->Init(n);
  engine::Transform* parent = table.Get() ? table.Get()->transform() : transform();
  for (int i = 0; i < need; ++i) {
    if (i >= static_cast<int>(_cacheCells.size())) _cacheCells.resize(static_cast<size_t>(i) + 1);
    TopRunCell* row = _cacheCells[static_cast<size_t>(i)].Get();
    if (!row && rankcellPrefab.Get()) {
      row = engine::Instantiate(rankcellPrefab.Get(), parent);
      _cacheCells[static_cast<size_t>(i)] = row;
    }
    if (!row) continue;
    row->gameObject()->SetActive(true);
    view->InitCell(row, i);
    view->_orders()[static_cast<size_t>(i)] = topRunList[static_cast<size_t>(i)];
    view->RefreshUI(i, topRunList[static_cast<size_t>(i)]);
  }
  // Cells beyond the needed number stay cached but hidden, ready for a longer list.
  for (size_t i = static_cast<size_t>(need); i < _cacheCells.size(); ++i)
    if (TopRunCell* r = _cacheCells[i].Get()) r->gameObject()->SetActive(false);
}

void FriendsScrollView::Show() {
  if (isShow) return;
  isShow = true;
  // Without a Facebook login nothing is pulled and no popup is opened.
  if (!SecondManager::Instance().facebook()) return;
  StopAllCoroutines();
  if (result == PullListResult::Success && Now() - pullListTime <= Constants::pullInterval) {
    Fill();
    return;
  }
  StartPull();
  std::optional<std::string> ids = FacebookManger::Instance().FriendsIds();
  // Without friends' ids nothing is asked and the player closes the loading popup.
  if (!ids || ids->empty()) {
    // Stops the countdown, so Update neither reaches a timeout nor closes the popup itself.
    timerOn = false;
    return;
  }
  engine::Ref<FriendsScrollView> self(this);
  ScoreRankRequest::Instance().RequestFriendRankList_Server(
      {Constants::serverWeekRankTag, RankType::week, ServeTimeUpdate::Instance().Date},
      PlatFormType::facebook, *ids, RankOrder::Desc, [self](int status, const engine::Json& data) {
        if (FriendsScrollView* f = self.Get()) f->PullFriendsListListener(status, data);
      });
}

void FriendsScrollView::PullFriendsListListener(int status, const engine::Json& data) {
  if (status == -1 || status == 0) {
    result = status == -1 ? PullListResult::NetError : PullListResult::NoData;
    Slide(isShow, status == -1 ? &UISliderInController::OnNetErrorPickedUp
                               : &UISliderInController::OnDataErrorPickedUp);
    return;
  }
  topRunList.clear();
  // Here remainCount is still -1, so an answer that is not an object ends in a timeout.
  if (!data.is_object()) return;
  ServerManager& sm = ServerManager::Instance();
  const std::string& me = SecondManager::Instance().userId();
  std::string ids;
  int place = 0;
  for (auto it = data.begin(); it != data.end(); ++it) {
    // A value of false marks an id without a score. It takes no place, so scores of 300, false and
    // 200 give places 1 and 2.
    if (it->is_boolean() && !it->get<bool>()) continue;
    ++place;
    const std::string& id = it.key();
    if (!sm.GetFriendTopRun(id)) {
      TopRun t;
      t.userId = id;
      sm.AddFriendTopRun(t);
    }
    TopRun* rec = sm.GetFriendTopRun(id);
    rec->highestScore = Int32(*it, rec->highestScore);
    rec->rank = place;
    if (id == me) sm.SynchroniseRankIDGlobal(place);
    topRunList.push_back(*rec);
    if (!ids.empty()) ids += ",";
    ids += id;
  }
  // One more request is outstanding, for the profiles. The counter is set before sending so that
  // even an immediate answer can bring it down to 0.
  remainCount = 1;
  engine::Ref<FriendsScrollView> self(this);
  KeyJsonValueRequest::Instance().GetAllJsonData(
      ids, Constants::rankInfo, [self](int status, const engine::Json& data) {
        if (FriendsScrollView* f = self.Get()) f->PullFriendsInfoListener(status, data);
      });
}

void FriendsScrollView::PullFriendsInfoListener(int status, const engine::Json& data) {
  // Without profile details the pull counts as having no data, although the scores are already in
  // topRunList.
  if (status == -1 || status == 0) {
    result = PullListResult::NoData;
    return;
  }
  ServerManager& sm = ServerManager::Instance();
  FacebookManger& fb = FacebookManger::Instance();
  std::vector<std::string> missing;
  // Links each entry to its social id and copies the name and picture found for that id. Entries
  // without a profile object or a text "facebookID" are skipped and keep the details they had.
  if (data.is_object())
    for (const TopRun& t : topRunList) {
      auto it = data.find(t.userId);
      if (it == data.end() || !it->is_object()) continue;
      auto f = it->find("facebookID");
      if (f == it->end() || !f->is_string()) continue;
      TopRunInfo& info = sm.GetTopRunInfo(t.userId);
      const std::string social = f->get<std::string>();
      if (auto name = fb.GetNameAccrodingID(social)) info.facebookName = *name;
      if (auto picture = fb.GetPictureAccrodingID(social)) {
        info.pictureUrl = *picture;
        if (!picture->empty() && !ImageManager::Instance().ContainsKey(*picture))
          missing.push_back(t.userId);
      }
    }
  // Reaches 0 once the details are stored, which lets Update draw rows that include them.
  --remainCount;
  DownloadPictures(missing);
}

void RankListBase::DownloadPictures(const std::vector<std::string>& ids) {
  // Downloads can outlast the list, so the callback holds a Ref and does nothing if the list is
  // gone or the download failed.
  engine::Ref<RankListBase> self(this);
  for (const std::string& id : ids) {
    const std::optional<std::string>& url = ServerManager::Instance().GetTopRunInfo(id).pictureUrl;
    if (!url) continue;
    // Each download is tagged with the row of its entry.
    size_t row = 0;
    while (row < topRunList.size() && topRunList[row].userId != id) ++row;
    PictureDownloads::Instance().Queue(*url, [self, row](bool ok) {
      RankListBase* l = self.Get();
      if (!ok || !l) return;
      // Row may give null, in which case there is no cell to refresh.
      if (TopRunCell* c = l->Row(row)) c->RefreshImage();
    });
  }
}

void FriendsScrollView::Fill() {
  engine::Transform* parent = table.Get() ? table.Get()->transform() : transform();
  const size_t n = topRunList.size();
  // The cache only grows, so cells from a longer list are kept and hidden below.
  if (_cacheCells.size() < n) _cacheCells.resize(n);
  for (size_t i = 0; i < n; ++i) {
    TopRunCell* row = _cacheCells[i].Get();
    if (!row && rankcellPrefab.Get()) {
      row = engine::Instantiate(rankcellPrefab.Get(), parent);
      row->transform()->SetLocalScale({1, 1, 1});
      _cacheCells[i] = row;
    }
    if (!row) continue;
    row->gameObject()->SetActive(true);
    // The separator takes the fourth place.
    const float slot = static_cast<float>(i < 3 ? i : i + 1);
    // With a rowHeight of 100 the first three rows sit at 0, -100 and -200, the separator at -300
    // and the fourth row at -400.
    row->transform()->SetLocalPosition({0, -slot * rowHeight, 0});
    row->RefreshUI(topRunList[i]);
  }
  for (size_t i = n; i < _cacheCells.size(); ++i)
    if (TopRunCell* r = _cacheCells[i].Get()) r->gameObject()->SetActive(false);
  if (engine::GameObject* sep = _separateGo.Get()) {
    // With three entries or fewer there is nothing below the separator, so it is hidden.
    sep->SetActive(n > 3);
    // A local position is relative to the parent, so the separator is moved only when it shares
    // the rows' parent.
    if (table.Get() && sep->transform()->Parent() == table.Get()->transform())
      sep->transform()->SetLocalPosition({0, -3 * rowHeight, 0});
  }
}
