/*
 * Turns game events into notices and plays them one after another on the matching banner. The
 * On... methods and the task listeners build a notice and hand it to QueueSlideIn, which starts
 * ShowNextSlide if nothing is showing or held. The banner calls ReadyForNextSlide when it is done,
 * and that starts the next one. slideInActive is the lock that keeps two banners from overlapping,
 * and stopping_ holds the queue. Plain messages run through their own queue and flag in the same
 * pattern.
 */
#include "src/ui/UISliderInController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIAnchor.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"
#include "src/profile/TasksManager.h"
#include "engine/core/World.h"
#include "src/ui/WidgetOps.h"
#include "src/ui/stubs/Neighbours.h"

ENGINE_DEFINE_COMPONENT(UISliderInController)

namespace {
// A function-local static is built on first use, so it does not depend on the order in which other
// globals are initialised.
engine::Ref<UISliderInController>& TheInstance() {
  static engine::Ref<UISliderInController> i;
  return i;
}

// "{0}" in a localised text.
using widget_ops::Format;
}  // namespace

UISliderInController* UISliderInController::Instance() {
  return TheInstance().Get();
}

void UISliderInController::Awake() {
  // The first controller to wake stays the instance; a later one does not replace it.
  if (!TheInstance()) TheInstance() = this;
}

void UISliderInController::Start() {
  // The listeners capture a Ref and test it before use, because an event can still fire after this
  // component is gone.
  engine::Ref<UISliderInController> self(this);
  if (UIScreenController* c = UIScreenController::Instance()) {
    screenId_ = c->OnChangedScreen.Add([self](std::string) {
      if (!self) return;
      if (auto* a = self->GetComponent<engine::ui::UIAnchor>()) {
        // The offset is cleared before ResetAnchor so that the anchor is placed afresh from zero
        // on every screen change.
        a->pixelOffset = {0, 0};
        a->ResetAnchor();
      }
    });
  }
  // The returned ids are kept because OnDestroy needs them to remove exactly these listeners.
  taskId_ = TasksManager::Instance().onTaskComplete.Add([self](std::string text) {
    if (self) self->QueueSlideIn(SlideIn(SlideInType::Task, text));
  });
  taskSetId_ = TasksManager::Instance().onTaskSetComplete.Add([self] {
    if (self) self->QueueSlideIn(SlideIn(SlideInType::TaskSet));
  });
  symbolId_ = PlayerInfo::Instance().OnSymbolCollected.Add([](Characters::CharacterType type) {
    // Statistics only: a token picked up for a character already owned.
    auto& data = Characters::characterData();
    // Types without character data are left out before the lookup below.
    if (!data.Contains(type)) return;
    PlayerInfo& p = PlayerInfo::Instance();
    // Counts once the symbols reach the price: with a price of 30, holding 30 or more adds 1 and
    // holding 29 adds nothing.
    if (data[type].Price <= p.GetCollectedSymbols(type, 0)) p.stats()[Stat::OwnCharacters] += 1;
  });
  stopping_ = false;
  slideInActive = false;
  // The flag keeps the warm-up to one run for this component, even if Start were entered again.
  if (!hasPreloadAllSlide) {
    hasPreloadAllSlide = true;
    // Each Ref is tested before gameObject() is called on it, so a banner that is not set becomes
    // a null entry, which the loop skips.
    engine::GameObject* banners[] = {
        taskHelperSlide ? taskHelperSlide->gameObject() : nullptr,
        taskSetHelperSlide ? taskSetHelperSlide->gameObject() : nullptr,
        unlockSlide ? unlockSlide->gameObject() : nullptr,
        errorMessageSlide ? errorMessageSlide->gameObject() : nullptr,
        topRunTipSlide ? topRunTipSlide->gameObject() : nullptr};
    for (engine::GameObject* b : banners)
      if (b) StartCoroutine(Preload(b));
  }
}

// The Ref is taken by value so that the coroutine owns a copy across its two waits. After them it
// is read again, since the banner may have been destroyed in the meantime.
engine::Routine UISliderInController::Preload(engine::Ref<engine::GameObject> banner) {
  if (banner) banner->SetActive(true);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // A banner already showing a notice stays.
  if (engine::GameObject* b = banner.Get(); b && !slideInActive) b->SetActive(false);
}

void UISliderInController::OnDestroy() {
  // Removing a listener while the world goes away must not build the missions engine again.
  engine::World* w = engine::World::TryCurrent();
  if (auto* t = w ? w->FindService<TasksManager>() : nullptr) {
    t->onTaskComplete.Remove(taskId_);
    t->onTaskSetComplete.Remove(taskSetId_);
  }
  if (PlayerInfo* p = PlayerInfo::TryInstance()) p->OnSymbolCollected.Remove(symbolId_);
  // Only the registered controller clears the slot, so destroying a second one leaves the first
  // reachable.
  if (TheInstance().Get() == this) TheInstance().Reset();
}

bool UISliderInController::GameOverOnTop() const {
  UIScreenController* c = UIScreenController::Instance();
  // Without a screen controller this is false, so the callers go on and queue their notice.
  return c && c->GetTopScreenName() == "GameoverUI";
}

void UISliderInController::OnNetErrorPickedUp() {
  if (GameOverOnTop()) return;
  QueueSlideIn(SlideIn(SlideInType::ErrorMessage, Strings::Get(LanguageKey::UI_TOP_TIP_NET_ERROR)));
}
void UISliderInController::OnDataErrorPickedUp() {
  if (GameOverOnTop()) return;
  // The text is the same as for a network error, so one of these queued right behind the other
  // while it still waits is dropped as a repeat.
  QueueSlideIn(SlideIn(SlideInType::ErrorMessage, Strings::Get(LanguageKey::UI_TOP_TIP_NET_ERROR)));
}
void UISliderInController::OnGetSuccessPickedUp() {
  if (GameOverOnTop()) return;
  QueueSlideIn(
      SlideIn(SlideInType::ErrorMessage, Strings::Get(LanguageKey::UI_TOP_TIP_GOT_SUCCESSFULLY)));
}
void UISliderInController::OnTrialFinished() {
  if (GameOverOnTop()) return;
  QueueSlideIn(
      SlideIn(SlideInType::ErrorMessage, Strings::Get(LanguageKey::UI_TOP_TIP_FILL_COMPLETED)));
}
void UISliderInController::OnNoFreeViewPickedUp() {
  QueueSlideIn(SlideIn(SlideInType::ErrorMessage, Strings::Get(LanguageKey::UI_TOP_TIP_NO_ADS)));
}
void UISliderInController::OnNeedEnoughLevel(int level) {
  QueueSlideIn(
      SlideIn(SlideInType::ErrorMessage,
              Format(Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_LEVELLOCK),
                     std::to_string(level))));
}
void UISliderInController::OnNeedEnoughSymbol(const std::string& symbols) {
  QueueSlideIn(SlideIn(SlideInType::ErrorMessage,
                       Format(Strings::Get(LanguageKey::NOT_ENOUGH_UNLOCK_TIP), symbols)));
}
void UISliderInController::OnNoLevelToUnlock(const std::string& level) {
  QueueSlideIn(
      SlideIn(SlideInType::ErrorMessage, Format(Strings::Get(LanguageKey::UNLOCK_LV), level)));
}
void UISliderInController::OnErrorMessage(const std::string& message) {
  QueueSlideIn(SlideIn(SlideInType::ErrorMessage, message));
}
void UISliderInController::OnRunMeters(const std::string& text) {
  QueueSlideIn(SlideIn(SlideInType::TopRunTip, text));
}
void UISliderInController::OnRecodeStatusPickedUp(bool success) {
  if (success)
    QueueSlideIn(
        SlideIn(SlideInType::TopRunTip, Strings::Get(LanguageKey::UI_TOP_TIP_REDEEM_SUCCESS)));
  else
    QueueSlideIn(SlideIn(SlideInType::ErrorMessage,
                         Strings::Get(LanguageKey::UI_TOP_TIP_REDEEM_CODE_ERROR)));
}
void UISliderInController::OnAchievementCompleted(const std::string& text) {
  QueueSlideIn(SlideIn(SlideInType::Achievement, text));
}

void UISliderInController::QueueSlideIn(const SlideIn& notice) {
  if (!queueSliderIn.empty()) {
    // Only the last waiting notice is compared. With X, Y waiting, another Y is dropped but
    // another X is added. The notice on screen has already left the queue, so repeating it is
    // accepted. Task set notices carry no text, so two in a row become one.
    const SlideIn& last = queueSliderIn.back();
    if (last.type() == notice.type() && last.payload() == notice.payload()) return;
  }
  queueSliderIn.push_back(notice);
  // While held or busy the notice just waits; Stop(false) or ReadyForNextSlide picks it up later.
  if (!stopping_ && !slideInActive) ShowNextSlide();
}

void UISliderInController::ShowNextSlide() {
  if (queueSliderIn.empty()) return;
  // A copy is needed because the erase below destroys the front element and moves the others
  // forward.
  SlideIn n = queueSliderIn.front();
  queueSliderIn.erase(queueSliderIn.begin());
  auto setText = [](const engine::Ref<engine::ui::UILabel>& l, const std::string& t) {
    if (auto* label = l.Get()) label->text = t;
  };
  UISlideIn* banner = nullptr;
  switch (n.type()) {
    case SlideInType::TopRunTip:
      if (auto* b = topRunTipSlide.Get()) {
        b->gameObject()->SetActive(true);
        setText(b->_tipLabel, n.payload());
        banner = b;
      }
      break;
    // Both kinds share one banner: the first line is the notice's text, and the second tells a
    // mission from an achievement.
    case SlideInType::Task:
    case SlideInType::Achievement:
      if (auto* b = taskHelperSlide.Get()) {
        b->gameObject()->SetActive(true);
        setText(b->line1, n.payload());
        setText(b->line2, Strings::Get(n.type() == SlideInType::Task
                                           ? LanguageKey::UI_TOP_TIP_MISSION_COMPLETE
                                           : LanguageKey::UI_TOP_TIP_ACHIEVEMENT_COMPLETE));
        banner = b;
      }
      break;
    case SlideInType::TaskSet:
      if (auto* b = taskSetHelperSlide.Get()) {
        b->gameObject()->SetActive(true);
        setText(b->line1, Strings::Get(LanguageKey::UI_TOP_TIP_TASK_SET_COMPLETE));
        if (auto* l = b->lineReward.Get()) l->SetEnabled(true);
        if (auto* l = b->lineRewardShadow.Get()) l->SetEnabled(true);
        // The level is read when the banner opens, not when the notice was queued, so a notice
        // that waited shows the level of that later moment.
        setText(b->lineReward, "lV." + std::to_string(PlayerInfo::Instance().amountOfLevel()));
        // This notice shows text only, so the chest and coin widgets of the same banner are
        // switched off each time.
        if (auto* s = b->superChest.Get()) s->gameObject()->SetActive(false);
        if (auto* s = b->coinIcon.Get()) s->gameObject()->SetActive(false);
        if (auto* l = b->coinLabel.Get()) l->gameObject()->SetActive(false);
        banner = b;
      }
      break;
    case SlideInType::Unlock:
      if (auto* b = unlockSlide.Get()) {
        b->gameObject()->SetActive(true);
        setText(b->youUnlockLbl, Strings::Get(LanguageKey::UI_TOP_TIP_YOU_UNLOCK));
        setText(b->UnlockName, n.payload());
        banner = b;
      }
      break;
    case SlideInType::ErrorMessage:
      if (auto* b = errorMessageSlide.Get()) {
        b->gameObject()->SetActive(true);
        setText(b->messageLabel, n.payload());
        banner = b;
      }
      break;
  }
  // The notice has already left the queue and is dropped here. slideInActive is not raised,
  // because no banner would report back to lower it again.
  if (!banner) {
    engine::Log::Error("No banner is set for a slide-in notice", this);
    return;
  }
  banner->SlideIn();
  slideInActive = true;
}

void UISliderInController::ReadyForNextSlide() {
  // The lock is released even while held, so that a later Stop(false) or QueueSlideIn finds the
  // controller idle.
  slideInActive = false;
  if (!stopping_) ShowNextSlide();
}

void UISliderInController::Stop(bool hold) {
  // Holding only sets the flag: notices still collect in the queue. Letting go shows the front one
  // at once instead of waiting for the next event.
  stopping_ = hold;
  if (!hold) {
    slideInActive = false;
    ShowNextSlide();
  }
}

void UISliderInController::QueueMessage(const std::string& message) {
  queueMessage.push_back(message);
  // Messages do not look at stopping_, so holding the notices does not hold them.
  if (!messageIsShowing) ShowNextMessage();
  if (!slideInActive) ShowNextSlide();
}

void UISliderInController::ShowNextMessage() {
  if (queueMessage.empty()) return;
  std::string m = queueMessage.front();
  queueMessage.pop_front();
  if (UIMessageHelper* h = messageHelper.Get()) h->ShowMessage(m, false);
  messageIsShowing = true;
}

void UISliderInController::ReadyForNextMessage() {
  // The flag drops before the next message is tried. If the queue is empty it stays down, and the
  // next QueueMessage shows its text at once.
  messageIsShowing = false;
  ShowNextMessage();
}

int UISliderInController::NumberOfTaskSetSlideIns() {
  // The list is rebuilt on each call and counts waiting notices only, not one already on screen.
  // With TaskSet, Task, TaskSet waiting the result is 2.
  numOfTaskSetSlide.clear();
  for (const SlideIn& s : queueSliderIn)
    if (s.type() == SlideInType::TaskSet) numOfTaskSetSlide.push_back(s);
  return static_cast<int>(numOfTaskSetSlide.size());
}
