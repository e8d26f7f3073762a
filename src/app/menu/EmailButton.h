#pragma once
// The menu's mail button: polls for mail (the first request at once, one more when no answer
// came within 70 s, none after) and shows its badge when new mail came; a claim hides it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/app/menu/EmailManager.h"

class EmailButton : public engine::Component {
  ENGINE_COMPONENT(EmailButton)

 public:
  engine::Ref<engine::GameObject> tip;
  float interval = 10;
  float interval_large = 10;
  float timeOut = 60;
  bool isRequesting = false;
  float mInterval = 0;
  float mTime = 0;
  int RequestTimes = 0;

  template <class A>
  void Fields(A& a) {
    a("tip", tip);
    a("interval", interval);
    a("interval_large", interval_large);
    a("timeOut", timeOut);
  }

  void Request();
  void Result(EmailManager::EmailState state);
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Event<>::Id subscription_ = 0;
};
