#pragma once
// The badge dots of one menu object: dot k lights while one of the badge kinds in the bit set
// ids[k] (bit i for kind i) has the value true.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UISprite.h"

class Notification : public engine::Component {
  ENGINE_COMPONENT(Notification)

 public:
  std::vector<engine::Ref<engine::ui::UISprite>> dots;
  std::vector<int> ids;

  template <class A>
  void Fields(A& a) {
    a("dots", dots);
    a("ids", ids);
  }

  // Shows or hides dot id; an id outside the dots is ignored.
  void SetNotification(int id, bool value);
  const std::vector<int>& GetIds() const { return ids; }
  // Recomputes dot k from the observer's values.
  void SetNotificationID(int k);
};
