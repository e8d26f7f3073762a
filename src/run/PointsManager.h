#pragma once
// A scripted actor of a stage scene: it steps through the waypoints of its PointList, each a
// Point whose type decides what happens there (walk or run to it, play a clip, idle, wait, show
// up, be replaced by a character of the game). Nothing in the game's code starts an actor:
// Play, BreakLoop and the release of a wait (SetWait(false)) are for the scene's own bindings.
// All of it runs in the actor's per-frame update on the main thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/CharacterController.h"
#include "src/run/PointAnimationCtrl.h"
#include "src/run/PointList.h"

class PointsManager : public engine::Component {
  ENGINE_COMPONENT(PointsManager)

 public:
  engine::Ref<PointList> list;
  // The object moved (the actor's own when none is set).
  engine::Ref<engine::Transform> trans;
  // The steering target: a scene object, or "Points Target" made when the actor is created.
  engine::Ref<engine::Transform> target;
  engine::Ref<PointAnimationCtrl> targetAnim;
  // The template Create instantiates.
  std::string model;
  // The model now spawned under the actor and its reference bone (a character's head).
  engine::Ref<engine::Transform> thing, refrence;
  engine::Ref<engine::CharacterController> characterController;
  engine::Ref<engine::AudioSource> audioSource;
  bool isGirl = false;
  float pointToPointThreshold = 2;
  engine::Ref<Point> currentPoint;
  engine::Vector3 velocity;
  std::function<void()> onStop;

  template <class A>
  void Fields(A& a) {
    a("list", list);
    a("trans", trans);
    a("target", target);
    a("targetAnim", targetAnim);
    a("model", model);
    a("thing", thing);
    a("refrence", refrence);
    a("characterController", characterController);
    a("audioSource", audioSource);
    a("isGirl", isGirl);
    a("pointToPointThreshold", pointToPointThreshold);
  }

  // Character models already shown during this play, for every actor; cleared by each Play.
  static std::vector<std::string>& hasShowedModels();
  // No actor steps while the application is paused.
  static bool& _isApplicationPaused();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void Play();
  // Leaves a looping group: the first step at or after the current one in group -1.
  void BreakLoop();
  void GoToNextPoint();
  void OnStop();
  bool Wait() const { return wait_; }
  // Releasing a wait (false) moves on, or skips ahead to the step after the next Wait step.
  void SetWait(bool wait);

  // Movement for the steps.
  engine::Transform* Trans() const;
  void Move(float distance);
  void RotatoToTarget();
  void RotatoToPoint();
  // Goes to the next step when the target is reached (nearer than the threshold along the
  // ground) or lies behind the actor's way; true when it did.
  bool Check();
  void PutAtPoint();
  void PutAtTarget();

  // Spawned models.
  void InitializedModel(engine::Vector3 localPosition, engine::Quaternion localRotation);
  void InitializeCharacterModel(const std::string& name, int version);
  void InitAll();

 private:
  void SetPointStart();
  engine::Routine RemoveLater(engine::Ref<engine::GameObject> g, float seconds);
  bool wait_ = false;
};
