#pragma once
// A lesson of the tutorial track, standing on a tutorial piece with a trigger volume. When the
// runner passes through, it locks or unlocks swipe control, stops time until the player gives
// the swipe it asks for, shows a hint text and the camera's "Arrow" hint mesh, and at the end of
// the track marks the tutorial done.
//
// Its two flags carry the lessons' hold to the rest of the run core: while TutorialOutCtl is set
// the running and sprint states ignore every swipe; while NoPause is set the time scale stays 0
// even when a pause ends. The lesson waiting for an answer (the runner's Curturorial) may block
// swipe directions.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/common/RunTypes.h"
#include "src/track/TrackObject.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class Character;
class Game;
class TrackController;

class Tutorial : public TrackObject {
  ENGINE_COMPONENT(Tutorial)

 public:
  static bool& TutorialOutCtl();
  static bool& NoPause();

  bool displayText = false;
  std::string text;  // a LanguageKey name
  bool displayMesh = false;
  float meshDir = 0;
  float time = 1;
  bool endTutorial = false;
  bool ForestendTutorial = false;
  bool TutorialOutCtlTrigger = false;
  bool WallWalkTrigger = false;
  bool tutorialWallwalk = true;
  bool ForcePauseNew = false;
  SwipeDir ForcePauseSwipeDir = SwipeDir::None;
  bool IsGood = false;

  template <class A>
  void Fields(A& a) {
    a("displayText", displayText);
    a("text", text);
    a("displayMesh", displayMesh);
    a("meshDir", meshDir);
    a("time", time);
    a("endTutorial", endTutorial);
    a("ForestendTutorial", ForestendTutorial);
    a("TutorialOutCtlTrigger", TutorialOutCtlTrigger);
    a("WallWalkTrigger", WallWalkTrigger);
    a("tutorialWallwalk", tutorialWallwalk);
    a("ForcePauseNew", ForcePauseNew);
    a("ForcePauseSwipeDir", ForcePauseSwipeDir);
    a("IsGood", IsGood);
  }

  int IsWallWalkState = -1;
  bool IsShowNewMesh = false;
  engine::Vector3 Meshpos{0, 0, 20};
  float NewMeshMoveTime = 0;

  // True when the lesson blocks the direction.
  virtual bool ControlSwipeDir(SwipeDir dir);
  void CatchSwipeDir(SwipeDir dir);
  // The wall-run lesson is complete ("WallWalkTutorial" stored).
  static bool CompelteTutorial();
  static void SetCompelteTutorial();
  void ShowNewMeshStart();
  void ShowNewMeshEnd();
  void ShowMesh();

  // Stored preferences the menu screens read and write.
  static int tutorialMap();
  static void tutorialMap(int value);
  static int tutorialSkill();
  static void tutorialSkill(int value);

  // The hint mesh: the main camera's child "Arrow"; none without a main camera.
  engine::Transform* Mesh();

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnActivateNow() override;

 private:
  bool OnCharacterLayer(const engine::Collider& other) const;
  void SetColliderEnabled(bool on);
  void ShowText();
  void HideMesh();
  void StepSwipeHint();
  void StepMeshRoutine();

  engine::Ref<engine::Transform> _mesh;
  Game* game = nullptr;
  Character* character = nullptr;
  TrackController* trackController = nullptr;
  bool hasInited = false;
  bool subscribed_ = false;
  bool meshRoutine_ = false;
  float meshRoutineTime_ = 0;
};
