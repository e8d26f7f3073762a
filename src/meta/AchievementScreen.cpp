/*
 * Builds one row per achievement from a template and fills the rows in order of state. Init
 * creates the rows once; each Show sorts the achievement numbers again and gives every row its
 * number. Progress comes from TasksManager, where achievement n is task n + kSlots, and the
 * claimed flag from PlayerInfo. A tap sets that flag, then asks ScreenHooks for the reward, whose
 * callback redraws the row; the row keeps its place until the next Show.
 */
#include "src/meta/AchievementScreen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "src/profile/Achievements.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(AchievementCell)
ENGINE_DEFINE_COMPONENT(AchievementScrollView)
ENGINE_DEFINE_COMPONENT(AchievementScreen)
namespace {
using widget_ops::kCyan;
using widget_ops::SetActive;
// Accepts null, so callers can pass an unset widget's Get() directly.
void Enable(engine::Component* c, bool on) {
  if (c) c->SetEnabled(on);
}
using widget_ops::Format;
// An aim of 0 shows an empty bar.
float Fraction(int progress, int aim) {
  return aim > 0 ? std::clamp(static_cast<float>(progress) / aim, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

// ---------------------------------------------------------------- one row

void AchievementCell::Methods(engine::MethodTable<AchievementCell>& m) {
  m.Add("OnClick", &AchievementCell::OnClick);
}

int AchievementCell::GetState(int n) {
  // Tested first, because a claimed achievement that is also complete would otherwise count as
  // claimable.
  if (PlayerInfo::Instance().GetCurrentAchievementAward(n)) return 3;
  return TasksManager::Instance().GetTaskInfo(n + TasksManager::kSlots).complete ? 1 : 2;
}

std::string AchievementCell::Percent(int progress, int aim) {
  if (aim <= 0) return "0%";
  double p = static_cast<double>(progress) / aim * 100;
  // The cast drops the fraction: 2 of 3 shows "66%", and "100%" appears only once progress reaches
  // the aim.
  return std::to_string(static_cast<int>(std::clamp(p, 0.0, 100.0))) + "%";
}

void AchievementCell::Awake() {
  // Without a tweener on the button ts_ stays empty, and ResetBtn skips the animation.
  if (engine::GameObject* b = getRewardBtn.Get()) ts_ = b->GetComponent<engine::ui::UITweener>();
}

void AchievementCell::RefreshUI(int n) {
  // For the same achievement the icon, reward and description stay, so only progress and button
  // are redone. This path writes progress as "3/10", where a fresh fill writes "30%".
  if (n == index) {
    RefreshSlider();
    ResetBtn();
    return;
  }
  // Must be set before ResetBtn below, which reads the achievement number from it.
  index = n;
  TasksManager& tm = TasksManager::Instance();
  TaskInfo info = tm.GetTaskInfo(n + TasksManager::kSlots);
  if (const AchievementInfo* r = tm.GetAchievementInfo(n + TasksManager::kSlots)) {
    if (engine::ui::UISprite* s = iconSpr.Get()) s->spriteName = r->icon;
    if (engine::ui::UILabel* l = rewardLbl.Get()) l->SetText(std::to_string(r->rewardAmount));
    if (engine::ui::UISprite* s = rewardIconSpr.Get()) {
      const UIPosScalesAndAtlas* u = &UIPosScalesAndAtlas::Values();
      // Every reward type other than keys gets the coin icon.
      s->spriteName = r->rewardType == RewardType::keys ? (u ? u->key : "diamond")
                                                         : (u ? u->coin : "jinbi");
    }
  }
  int aim = info.task.aim;
  if (engine::ui::UILabel* l = context.Get())
    l->SetText(Format(Strings::Get(info.template_.ultraShortDescription), std::to_string(aim)));
  if (engine::ui::UILabel* l = getRewardLbl.Get())
    l->SetText(Strings::Get(LanguageKey::UI_POPUP_DAILY_BUTTON_GET));
  if (engine::ui::UILabel* l = progressLabel.Get()) l->SetText(Percent(info.progress, aim));
  if (engine::ui::UIProgressBar* b = progressSlider.Get()) b->SetValue(Fraction(info.progress, aim));
  // Has to follow the percentage above, which it replaces when the achievement is complete.
  if (info.complete)
    if (engine::ui::UILabel* l = progressLabel.Get())
      l->SetText(Strings::Get(LanguageKey::UI_POPUP_ACHIEVEMENT_COMPLETED));
  ResetBtn();
}

void AchievementCell::RefreshSlider() {
  TaskInfo info = TasksManager::Instance().GetTaskInfo(index + TasksManager::kSlots);
  int aim = info.task.aim;
  if (engine::ui::UILabel* l = progressLabel.Get())
    l->SetText(info.complete ? Strings::Get(LanguageKey::UI_POPUP_ACHIEVEMENT_COMPLETED)
                             : std::to_string(info.progress) + "/" + std::to_string(aim));
  if (engine::ui::UIProgressBar* b = progressSlider.Get()) b->SetValue(Fraction(info.progress, aim));
}

void AchievementCell::ResetBtn() {
  if (index < 0) return;
  bool claimed = PlayerInfo::Instance().GetCurrentAchievementAward(index);
  engine::ui::UITweener* ts = ts_.Get();
  // The label's parent is switched rather than the label, so whatever else sits under that parent
  // hides with it.
  engine::GameObject* rewardParent = nullptr;
  if (engine::ui::UILabel* l = rewardLbl.Get())
    if (engine::Transform* p = l->transform()->Parent()) rewardParent = p->gameObject();
  // A row may show a different achievement after the next sort, so the unclaimed path below must
  // undo every setting made here.
  if (claimed) {
    Enable(ts, false);
    Enable(fillGreen.Get(), true);
    Enable(fillWhilte.Get(), false);
    Enable(bCollider.Get(), false);
    SetActive(getRewardBtn, false);
    SetActive(hasGetReward, true);
    if (rewardParent) rewardParent->SetActive(false);
    if (engine::ui::UISprite* s = rewardIconSpr.Get()) s->color = kCyan;
    if (engine::ui::UILabel* l = rewardLbl.Get()) l->color = unColor;
    return;
  }
  if (rewardParent) rewardParent->SetActive(true);
  SetActive(getRewardBtn, true);
  SetActive(hasGetReward, false);
  if (engine::ui::UISprite* s = rewardIconSpr.Get()) s->color = engine::Color::White();
  if (engine::ui::UILabel* l = rewardLbl.Get()) l->color = getColor;
  bool complete = TasksManager::Instance().GetTaskInfo(index + TasksManager::kSlots).complete;
  // The collider is on only while the reward can be claimed; OnClick still checks the same
  // conditions itself.
  Enable(bCollider.Get(), complete);
  Enable(fillGreen.Get(), complete);
  Enable(fillWhilte.Get(), !complete);
  if (engine::ui::UISprite* s = getRewardSpr.Get())
    s->color = complete ? engine::Color::White() : lockedTint;
  if (ts) {
    if (complete) {
      ts->SetEnabled(true);
      ts->PlayForward();
    } else {
      // Disabling the tween alone would leave the button in mid-animation, so it is rewound and
      // sampled at 0 to restore the starting pose.
      ts->SetEnabled(false);
      ts->ResetToBeginning();
      ts->Sample(0, false);
    }
  }
}

void AchievementCell::OnClick() {
  if (index < 0) return;
  TasksManager& tm = TasksManager::Instance();
  TaskInfo info = tm.GetTaskInfo(index + TasksManager::kSlots);
  const AchievementInfo* r = tm.GetAchievementInfo(index + TasksManager::kSlots);
  PlayerInfo& p = PlayerInfo::Instance();
  // Reads the state afresh instead of relying on how the row looks; an unknown, incomplete or
  // claimed achievement pays nothing.
  if (!r || !info.complete || p.GetCurrentAchievementAward(index)) return;
  // Marked claimed before the popup shows, so a second tap finds it claimed.
  p.SetCurrentAchivementReward(index, true);
  // The callback can run after the row is gone, so it tests this reference instead of using a raw
  // pointer.
  engine::Ref<AchievementCell> self(this);
  ScreenHooks::Instance().GrantReward(r->rewardType, "achievement", "get_gems_achievement",
                                      r->rewardAmount, true, [self] {
                                        if (self) self->ResetBtn();
                                      });
}

// ---------------------------------------------------------------- the list

void AchievementScrollView::RefreshUI(int cellIndex, int achievement) {
  // cellIndex picks the row and achievement the data it shows; an index outside the list is
  // ignored.
  auto& rows = _monos();
  if (cellIndex < 0 || cellIndex >= static_cast<int>(rows.size())) return;
  if (AchievementCell* c = rows[static_cast<size_t>(cellIndex)].Get()) c->RefreshUI(achievement);
}

// ---------------------------------------------------------------- the screen

void AchievementScreen::Methods(engine::MethodTable<AchievementScreen>& m) {
  m.Add("OnBackClick", &AchievementScreen::OnBackClick);
}

std::vector<int> AchievementScreen::Order(int count) {
  std::vector<int> out;
  out.reserve(static_cast<size_t>(count));
  // One pass per state keeps numbers ascending within each group: states 2, 1, 3, 1 for
  // achievements 0 to 3 give 1, 3, 0, 2. GetState returns just these three values, so each number
  // appears exactly once.
  for (int state = 1; state <= 3; ++state)
    for (int n = 0; n < count; ++n)
      if (AchievementCell::GetState(n) == state) out.push_back(n);
  return out;
}

void AchievementScreen::Init() {
  UIBaseScreen::Init();
  InitCell();
}

void AchievementScreen::InitCell() {
  // A repeated Init must not add a second set of rows.
  if (!achievementCells.empty()) return;
  int count = Achievements::NUMBER_OF_ACHIEVEMENTS;
  // Sized with empty references up front, so slot i belongs to row i even when another row has no
  // cell component.
  achievementCells.assign(static_cast<size_t>(count), nullptr);
  orders.resize(static_cast<size_t>(count));
  engine::GameObject* prefab = achievementCellPrefab.Get();
  engine::GameObject* parent = table.Get();
  if (!prefab || !parent) {
    engine::Log::Error("AchievementScreen: the row template or the table is missing", this);
    return;
  }
  AchievementScrollView* view = scrollView.Get();
  if (view) view->Init(count);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* row = engine::Instantiate(prefab, parent->transform());
    char name[16];
    // Zero padding makes name order equal to number order: "002" sorts before "010", while "2"
    // would sort after "10".
    std::snprintf(name, sizeof name, "%03d", i);
    row->SetName(name);
    // The template is inactive, and so is its copy until this call.
    row->SetActive(true);
    orders[static_cast<size_t>(i)] = i;
    auto* cell = row->GetComponent<AchievementCell>();
    if (!cell) {
      engine::Log::Error("The achievementCellPrefab has no class - AchievementCell.", this);
      continue;
    }
    achievementCells[static_cast<size_t>(i)] = cell;
    if (view) view->InitCell(cell, i);
    // The rows pop in one after another once the screen has entered.
    if (UIAnimatorController* ctrl = animatorCtrl.Get())
      if (auto* anim = row->GetComponent<engine::Animator>()) ctrl->AddAnimator(anim);
  }
}

void AchievementScreen::RefreshOrder() {
  int count = static_cast<int>(achievementCells.size());
  orders = Order(count);
  AchievementScrollView* view = scrollView.Get();
  for (int j = 0; j < count && j < static_cast<int>(orders.size()); ++j) {
    // The view has its own order list, which must hold the same number as the row filled below.
    if (view && j < static_cast<int>(view->_orders().size()))
      view->_orders()[static_cast<size_t>(j)] = orders[static_cast<size_t>(j)];
    if (AchievementCell* c = achievementCells[static_cast<size_t>(j)].Get())
      c->RefreshUI(orders[static_cast<size_t>(j)]);
  }
  if (view) view->ResetPosition();
}

void AchievementScreen::Show() {
  UIBaseScreen::Show();
  // Sorted on every Show rather than in Init, so that progress and claims made since the last
  // visit move the rows.
  RefreshOrder();
  if (engine::ui::UILabel* l = titleLbl.Get())
    l->SetText(Strings::Get(LanguageKey::UI_POPUP_ACHIEVEMENT_TITLE));
}

void AchievementScreen::OnBackClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // Going back needs another screen beneath this one, with this one on top; otherwise there is
  // nothing suitable to return to and FrontUI is opened.
  if (c->_screenStack.size() >= 2 && c->GetScreenFromCache(c->GetTopScreenName()) == this)
    c->BackToPrevious();
  else
    c->SwitchScreen("FrontUI");
}
