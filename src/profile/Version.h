#pragma once
// The version notice of the menu: three seconds after the menu starts it removes itself when
// there is no network; its two actions open the update popup as the notice or as the reward.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Version : public engine::Component {
  ENGINE_COMPONENT(Version)

 public:
  engine::Ref<engine::GameObject> child;  // the notice's visible part

  template <class A>
  void Fields(A& a) {
    a("child", child);
  }
  static void Methods(engine::MethodTable<Version>& m);

  void Check();
  void CancelUpdate();
  void CheckUpdate() {}
  void ShowUpdate();
  void GetReward();

  void Awake() override;

  // The start-up component's network check; false without one.
  static bool NetworkAvailable();
};
