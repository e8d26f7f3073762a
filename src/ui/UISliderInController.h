/*
 * Declares one shared controller with two independent queues, one for banner notices and one for
 * plain messages. Each queue has a flag that says its display is busy, and the display's Ready...
 * call lowers that flag and moves the queue on. Callers reach it through Instance, which can be
 * null, and hand over text or a typed notice. Fields exposes the message helper and the five
 * banners.
 */
#pragma once
// The slide-in notices at the top of the display, one at a time, and beside them the queue of
// plain one-line messages on the message label. A notice equal to the last waiting one is
// dropped. Stop holds the notices (the banner on screen finishes first).

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/ui/UIMessageHelper.h"
#include "src/ui/UISlideIn.h"

class UISliderInController : public engine::Component {
  ENGINE_COMPONENT(UISliderInController)

 public:
  ENGINE_NESTED_ENUM(SlideInType, int, TopRunTip, Task, TaskSet, Achievement, Unlock, ErrorMessage)

  class SlideIn {
   public:
    explicit SlideIn(SlideInType t) : _type(t) {}
    SlideIn(SlideInType t, std::string payload) : _type(t), _payload(std::move(payload)) {}
    SlideIn(SlideInType t, int payload) : _type(t), _payloadInt(payload) {}
    SlideInType type() const { return _type; }
    const std::string& payload() const { return _payload; }
    int payloadInt() const { return _payloadInt; }

   private:
    SlideInType _type;
    std::string _payload;
    int _payloadInt = 0;
  };

  // Any of these may be left unset; the code tests each Ref before it uses the widget.
  engine::Ref<UIMessageHelper> messageHelper;
  engine::Ref<UISlideInTaskHelper> taskHelperSlide;
  engine::Ref<UISlideInTaskSetHelper> taskSetHelperSlide;
  engine::Ref<UISlideInUnlock> unlockSlide;
  engine::Ref<UISlideInErrorMessage> errorMessageSlide;
  engine::Ref<UISlideInTopRunTip> topRunTipSlide;

  template <class A>
  void Fields(A& a) {
    a("messageHelper", messageHelper);
    a("taskHelperSlide", taskHelperSlide);
    a("taskSetHelperSlide", taskSetHelperSlide);
    a("unlockSlide", unlockSlide);
    a("errorMessageSlide", errorMessageSlide);
    a("topRunTipSlide", topRunTipSlide);
  }

  // Waiting notices, oldest first. The one on screen has already been taken out.
  std::vector<SlideIn> queueSliderIn;
  // Raised after a banner's SlideIn and lowered when the banner reports back through
  // ReadyForNextSlide, so a banner that never reports would block the queue.
  bool slideInActive = false;
  std::deque<std::string> queueMessage;
  // Stays up until ReadyForNextMessage is called, so whatever shows the message has to make that
  // call.
  bool messageIsShowing = false;
  bool hasPreloadAllSlide = false;
  // Scratch list for NumberOfTaskSetSlideIns, valid only as of its last call.
  std::vector<SlideIn> numOfTaskSetSlide;

  static UISliderInController* Instance();

  void OnNetErrorPickedUp();
  void OnDataErrorPickedUp();
  void OnGetSuccessPickedUp();
  void OnTrialFinished();
  void OnNoFreeViewPickedUp();
  void OnNeedEnoughLevel(int level);
  void OnNeedEnoughSymbol(const std::string& symbols);
  void OnNoLevelToUnlock(const std::string& level);
  void OnErrorMessage(const std::string& message);
  void OnRunMeters(const std::string& text);
  void OnRecodeStatusPickedUp(bool success);
  void OnAchievementCompleted(const std::string& text);
  void QueueSlideIn(const SlideIn& notice);
  void QueueMessage(const std::string& message);
  // The overload without an argument asks whether notices are held; the one with a bool changes
  // it.
  bool Stop() const { return stopping_; }
  void Stop(bool hold);
  int NumberOfTaskSetSlideIns();
  void ReadyForNextSlide();
  void ReadyForNextMessage();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowNextSlide();
  void ShowNextMessage();
  bool GameOverOnTop() const;
  engine::Routine Preload(engine::Ref<engine::GameObject> banner);
  bool stopping_ = false;
  uint64_t screenId_ = 0, symbolId_ = 0;
  // Ids from the two task events, which OnDestroy passes back to Remove.
  int taskId_ = 0, taskSetId_ = 0;
};
