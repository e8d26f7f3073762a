/*
 * Passes the two visibility messages, bound by name in the method table, on to OnVisibleChange as
 * true or false when it is set.
 */
#include "src/track/VisibleObject.h"

ENGINE_DEFINE_COMPONENT(VisibleObject)

void VisibleObject::Methods(engine::MethodTable<VisibleObject>& m) {
  m.Add("OnBecameVisible", &VisibleObject::OnBecameVisible);
  m.Add("OnBecameInvisible", &VisibleObject::OnBecameInvisible);
}

void VisibleObject::OnBecameVisible() {
  if (OnVisibleChange) OnVisibleChange.Invoke(true);
}

void VisibleObject::OnBecameInvisible() {
  if (OnVisibleChange) OnVisibleChange.Invoke(false);
}
