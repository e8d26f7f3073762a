/*
 * Runs a pooled robber figure: it starts free and hidden, is shown when lent and goes back with
 * ResetModel. Hiding switches renderers and the hit collider, not the object itself. Hits on its
 * volume are passed to the encounter that holds it.
 */
#include "src/track/RobberModel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/track/RobberHooks.h"
#include "src/track/RobberTrigger.h"

ENGINE_DEFINE_COMPONENT(RobberModel)

void RobberModel::Awake() {
  if (OnTriggerObject* t = triggerOtherObject.Get()) {
    // The handler holds a reference, so an event arriving after the model is gone does nothing.
    engine::Ref<RobberModel> self(this);
    t->OnEnter += [self](engine::Collider& c) {
      if (RobberModel* m = self.Get()) m->OnEnterRobberHit(c);
    };
  }
  isUseFul = false;
  ShowRenderers(false);
  if (engine::Animation* a = anim.Get()) a->Stop();
  if (engine::BoxCollider* b = robberhitCollider.Get()) b->SetEnabled(false);
}

void RobberModel::ShowRenderers(bool on) {
  for (const auto& r : robbermesh)
    if (engine::Renderer* mr = r.Get()) mr->SetEnabled(on);
}

// Does not mark the model as lent; RobberTrigger::GetRobber has done that already.
void RobberModel::ShowModel() {
  ShowRenderers(true);
  if (engine::BoxCollider* b = robberhitCollider.Get()) b->SetEnabled(true);
  SetRobberAim(false);
}

void RobberModel::ResetModel() {
  if (engine::BoxCollider* b = robberhitCollider.Get()) b->SetEnabled(false);
  isUseFul = false;
  SetRobberAim(false);
  ShowRenderers(false);
  // Without a poolHome hook the model stays under its current parent.
  if (engine::Transform* home =
          RobberHooks::Instance().poolHome ? RobberHooks::Instance().poolHome() : nullptr)
    transform()->SetParent(home, false);
  if (engine::Animation* a = anim.Get()) a->Stop();
}

void RobberModel::SetRobberAim(bool on) {
  if (engine::GameObject* g = aimobj.Get()) g->SetActive(on);
}

void RobberModel::OnEnterRobberHit(engine::Collider& other) {
  // Only a collider tagged "Robber" counts; the runner's contact is handled by
  // RobberTrigger::OnTriggerEnter.
  if (other.gameObject()->Tag() != "Robber") return;
  engine::Log::Error("Robber hit by " + other.gameObject()->Name());
  if (RobberTrigger* t = robbertrgger.Get()) t->HitRobber();
}
