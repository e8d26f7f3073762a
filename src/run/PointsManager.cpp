/*
 * Drives an actor through its list of points. Play resets the run and enters the first point;
 * entering a point puts the steering target on it and calls its OnStart, and Update then runs the
 * current point's OnUpdate each frame. A step asks for movement through Move, which only stores
 * velocity; Update applies and clears it. Steps leave through GoToNextPoint, which ends in OnStop
 * when the list gives a negative index. The pause flag and the list of shown models are static, so
 * actors share them.
 */
#include "src/run/PointsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterModelSample.h"

ENGINE_DEFINE_COMPONENT(PointsManager)
using engine::Quaternion;
using engine::Vector3;

namespace {
Vector3 Ground(Vector3 v) {
  return Vector3(v.x, 0, v.z);
}
}  // namespace

std::vector<std::string>& PointsManager::hasShowedModels() {
  static std::vector<std::string> shown;
  return shown;
}

bool& PointsManager::_isApplicationPaused() {
  static bool paused = false;
  return paused;
}

void PointsManager::Awake() {
  // A new actor starts a new list of shown models.
  hasShowedModels().clear();
  if (!target) target = engine::GameObject::Create("Points Target")->transform();
}

void PointsManager::Start() {
  if (!targetAnim) targetAnim = GetComponent<PointAnimationCtrl>();
  PointAnimationCtrl* ctrl = targetAnim.Get();
  // An actor that has a thing but no animation takes the game character's animation and sex.
  if (ctrl && !ctrl->anim && thing) {
    Character* c = Character::Instance();
    if (CharacterModel* m = c ? c->characterModel.Get() : nullptr) {
      ctrl->anim = m->characterAnimation;
      isGirl = m->IsGirl != 0;
    }
  }
}

engine::Transform* PointsManager::Trans() const {
  return trans ? trans.Get() : transform();
}

void PointsManager::OnApplicationPause(bool paused) {
  _isApplicationPaused() = paused;
}

engine::Routine PointsManager::RemoveLater(engine::Ref<engine::GameObject> g, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The reference is resolved only after the delay, and nothing happens if it no longer yields an
  // object.
  if (engine::GameObject* o = g.Get()) engine::Destroy(o);
}

void PointsManager::InitAll() {
  if (PointList* l = list.Get())
    for (const auto& p : l->wayPoints)
      if (Point* q = p.Get()) q->OnInit(*this);
}

void PointsManager::Play() {
  _isApplicationPaused() = false;
  hasShowedModels().clear();
  // With a template set, the earlier model is discarded. thing is cleared at once rather than
  // after the delay, because InitializeCharacterModel returns early while it is set.
  if (!model.empty() && thing) {
    StartCoroutine(RemoveLater(thing->gameObject(), 0.1f));
    thing = nullptr;
  }
  if (engine::CharacterController* cc = characterController.Get()) cc->SetEnabled(true);
  SetEnabled(true);
  wait_ = false;
  // Without an animation the steps are not initialised here; the methods that spawn a model call
  // InitAll themselves.
  if (targetAnim && targetAnim->anim) InitAll();
  if (PointList* l = list.Get()) l->currentPointId = 0;
  SetPointStart();
}

void PointsManager::SetPointStart() {
  PointList* l = list.Get();
  Point* p = l ? l->Current() : nullptr;
  currentPoint = p;
  if (!p) return;
  engine::Transform* t = target.Get();
  engine::Transform* actor = Trans();
  Vector3 at = p->transform()->Position();
  if (t) {
    t->SetPosition(Ground(at));
    // The direction is taken before a step without move places the actor on the point, which would
    // make it zero. Move travels along it and Check uses it to notice an overshoot.
    Vector3 dir = Ground(at - actor->Position());
    // An actor already standing on the point gives no usable direction to normalise, so the
    // point's own heading is used.
    if (dir.Magnitude() < 1e-4f) dir = Ground(p->transform()->Forward());
    if (dir.Magnitude() > 1e-4f) t->SetRotation(Quaternion::LookRotation(dir.Normalized()));
  }
  if (p->move) {
    actor->SetRotation(Quaternion::Identity());
  } else {
    actor->SetPositionAndRotation(at, p->transform()->Rotation());
  }
  p->OnStart(*this);
}

void PointsManager::Update() {
  if (_isApplicationPaused()) return;
  Point* p = currentPoint.Get();
  if (!p) return;
  // OnUpdate may already have switched to the next point through Check; the movement stored before
  // that is still applied in this frame.
  if (p->OnUpdate(*this)) {
    float dt = engine::Time::DeltaTime();
    engine::CharacterController* cc = characterController.Get();
    if (cc && cc->enabled()) {
      // velocity is a displacement for this frame, not a rate: at a dt of 0.02 the downward pull
      // is 0.2 units.
      velocity.y = -10 * dt;
      cc->Move(velocity);
    } else {
      velocity.y = 0;
      Trans()->SetPosition(Trans()->Position() + velocity);
    }
  }
  // Cleared even when the step returned false, so movement never carries over into a frame whose
  // step does not call Move.
  velocity = Vector3();
}

void PointsManager::Move(float distance) {
  if (engine::Transform* t = target.Get()) velocity = t->Forward() * distance;
}

void PointsManager::RotatoToTarget() {
  engine::Transform* t = target.Get();
  if (!t) return;
  engine::Transform* a = Trans();
  // Turns by a share of the remaining angle: at a dt of 0.02 that is a fifth, so the turn slows as
  // it nears the target.
  a->SetRotation(Quaternion::Slerp(a->Rotation(), t->Rotation(), 10 * engine::Time::DeltaTime()));
}

void PointsManager::RotatoToPoint() {
  Point* p = currentPoint.Get();
  if (!p) return;
  engine::Transform* a = Trans();
  a->SetRotation(
      Quaternion::Slerp(a->Rotation(), p->transform()->Rotation(), 10 * engine::Time::DeltaTime()));
}

bool PointsManager::Check() {
  engine::Transform* t = target.Get();
  if (!t) return false;
  Vector3 offset = Ground(t->Position() - Trans()->Position());
  // The dot product catches what the distance misses: with a threshold of 2, a move of 6 can go
  // from 3 units short to 3 past, never nearer than 2 at a frame's end.
  bool reached =
      offset.Magnitude() < pointToPointThreshold || Vector3::Dot(offset, Ground(t->Forward())) < 0;
  if (reached) GoToNextPoint();
  return reached;
}

void PointsManager::PutAtPoint() {
  if (Point* p = currentPoint.Get())
    Trans()->SetPositionAndRotation(p->transform()->Position(), p->transform()->Rotation());
}

void PointsManager::PutAtTarget() {
  if (engine::Transform* t = target.Get())
    Trans()->SetPositionAndRotation(t->Position(), t->Rotation());
}

void PointsManager::GoToNextPoint() {
  PointList* l = list.Get();
  if (!l) return;
  // OnEnd comes before the index changes, so the step being left cleans up while it is still the
  // current one.
  if (Point* p = currentPoint.Get()) p->OnEnd(*this);
  int next = l->CalcNext();
  l->currentPointId = next;
  if (next < 0) {
    OnStop();
    return;
  }
  SetPointStart();
}

void PointsManager::BreakLoop() {
  PointList* l = list.Get();
  if (!l) return;
  if (Point* p = currentPoint.Get()) p->OnEnd(*this);
  // A finished list holds -1, so the search is raised to start at index 0.
  for (int i = std::max(l->currentPointId, 0); i < l->Count(); ++i)
    if (Point* q = l->At(i); q && q->group == -1) {
      l->currentPointId = i;
      SetPointStart();
      return;
    }
  l->currentPointId = -1;
  OnStop();
}

void PointsManager::OnStop() {
  // The steps get OnWholeEnd first, while the animation and the spawned model are still set; both
  // may be cleared below.
  if (PointList* l = list.Get())
    for (const auto& p : l->wayPoints)
      if (Point* q = p.Get()) q->OnWholeEnd(*this);
  if (onStop) onStop();
  if (transform()->ChildCount() > 0) {
    for (engine::Transform* child : transform()->Children())
      StartCoroutine(RemoveLater(child->gameObject(), 0.1f));
    thing = nullptr;
    refrence = nullptr;
    if (PointAnimationCtrl* c = targetAnim.Get()) c->anim = nullptr;
  }
  // The controller stays enabled when the actor still has a thing, which is the case for one
  // without child objects.
  if (!thing)
    if (engine::CharacterController* cc = characterController.Get()) cc->SetEnabled(false);
  currentPoint = nullptr;
  SetEnabled(false);
}

void PointsManager::SetWait(bool wait) {
  if (wait) {
    wait_ = true;
    return;
  }
  PointList* l = list.Get();
  if (!l) return;
  // The list has already ended, so a release only drops the wait flag and runs the stop work
  // again.
  if (l->currentPointId < 0) {
    wait_ = false;
    OnStop();
    return;
  }
  if (wait_) {
    wait_ = false;
    GoToNextPoint();
    return;
  }
  // Skipping ahead: every step up to the next Wait step is completed at once.
  int waitAt = -1;
  // With a Wait step at index 2 of 5 and the actor at 0, steps 0 and 1 are completed at once and
  // the actor starts at 3.
  for (int i = l->currentPointId; i < l->Count(); ++i) {
    Point* q = l->At(i);
    if (!q) continue;
    if (q->IsWait()) {
      waitAt = i;
      break;
    }
    q->OnImility(*this);
  }
  if (waitAt >= 0 && waitAt < l->Count() - 1) l->currentPointId = waitAt + 1;
  SetPointStart();
}

void PointsManager::InitializedModel(Vector3 localPosition, Quaternion localRotation) {
  if (model.empty()) return;
  engine::GameObject* g = engine::Resources::Instantiate(model, transform());
  if (!g) return;
  g->transform()->SetLocalPositionAndRotation(localPosition, localRotation);
  thing = g->transform();
  InitAll();
}

void PointsManager::InitializeCharacterModel(const std::string& name, int version) {
  if (thing) return;
  CharacterModelSampleFactory* f = CharacterModelSampleFactory::Instance();
  CharacterModelSample* s = f ? f->BuildCharacterModelSample(name, version, transform()) : nullptr;
  if (!s) return;
  s->transform()->SetParent(transform(), false);
  s->transform()->SetLocalPositionAndRotation(Vector3(), Quaternion::Identity());
  thing = s->transform();
  if (PointAnimationCtrl* c = targetAnim.Get())
    c->anim = s->GetComponentInChildren<engine::Animation>(true);
  refrence = s->BoneHead();
  isGirl = s->IsGirl != 0;
  hasShowedModels().push_back(name);
  // Comes last so that each step's OnInit finds the new animation, bone and sex already set.
  InitAll();
}
