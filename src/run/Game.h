/*
 * Gathers the run's shared state in public fields and surrounds it with mode queries, operations
 * and events, so that other components can read the run directly. GameCamera, for example, reads
 * isDead, IsInGame, currentLevelSpeed and the mode queries to decide how to follow the runner.
 * Tunable values pass through the Fields templates, while the remaining members start from their
 * initialisers. The private part keeps the current state, its routine and the owned attachment
 * collection behind the public calls.
 */
#pragma once
// The run controller: owns the movement-state machine of the runner and steps the current
// state's routine by hand, one step a frame; ramps the level speed; turns touches into swipes and
// tilt into lean; drives the menu stage, the run's intro and its start; pauses; and receives the
// run events that change state (power-ups, walls, the environment transition, critical hits,
// stumbles, death and revive). One scene component, found by type and cached.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/profile/Variable.h"
#include "src/run/Character.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/common/RunTypes.h"

namespace engine {
class Animation;
class CharacterController;
}  // namespace engine
class CharacterRendering;
class CharacterState;
class Die;
class Flypack;
class GameCamera;
class GameStats;
class Running;
class Sprint;
class TrackController;
class TrackPiece;
struct TrackIdxPro;
struct TrackHooks;
class TraversingCity;
class Wall;
class WallWalking;

class Game : public engine::Component {
  ENGINE_COMPONENT(Game)

 public:
  struct SpeedInfo {
    float min = 110;
    float max = 220;
    float rampUpDuration = 200;
    // Passes each member to the visitor under a string key. The key is separate from the member's
    // name, so a member can be renamed freely as long as its key stays the same.
    template <class A>
    void Fields(A& a) {
      a("min", min);
      a("max", max);
      a("rampUpDuration", rampUpDuration);
    }
  };
  struct SwipeInfo {
    float distanceMin = 0.1f;
    float doubleTapDuration = 0.3f;
    template <class A>
    void Fields(A& a) {
      a("distanceMin", distanceMin);
      a("doubleTapDuration", doubleTapDuration);
    }
  };
  struct Swipe {
    engine::Vector3 start, end;
    float startTime = 0, endTime = 0;
  };

  static Game* Instance();
  // The scene's physics character controller.
  static engine::CharacterController* Charactercontroller();

  // ---- fields ----
  bool isDead = false;
  bool canRevive = false;
  float FixedSpeed = 180;
  float currentSpeed = 0;
  // GameCamera::Stop copies this value as the speed at which the camera starts to coast, so it
  // must still hold the running speed when Stop is called.
  float currentLevelSpeed = 30;
  float distancePerMeter = 8;
  SwipeInfo swipe;
  SpeedInfo speed;
  float backToCheckpointDelayTime = 0.7f;
  float backToCheckpointZoomTime = 1;
  // Non-owning view that Attachment() returns; it is null until assigned. Ownership belongs in
  // attachmentOwned_, so never delete through this pointer.
  CharacterAttachmentCollection* attachment = nullptr;
  // The leading :: is required. Inside this class the member functions Character, Running, Sprint
  // and CharacterState hide the types of the same names, and the unqualified name would find the
  // function.
  engine::Ref<::Character> character;
  engine::Ref<TrackController> trackController;
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Event<bool> OnPauseChange;
  engine::Event<> OnStageMenuSequence;
  engine::Event<> OnIntroRun;
  // A Variable rather than a plain bool, so readers go through Value(), as GameCamera does before
  // it checks for the start pan.
  Variable<bool> IsInGame{false};
  Variable<bool> IsInTopMenu{false};
  bool awakeDone = false;
  bool isReadyForSlideinPowerups = false;
  bool wasButtonClicked = false;
  bool isRunHua = false;
  bool Paused = false;
  engine::Ref<TrackPiece> rootTrack;
  // This is the flag isPaused() reports. Paused above is a separate member, and setting one does
  // not change the other.
  bool _game_paused = false;
  bool _unHandlable = false;
  engine::Ref<engine::Animation> characterAnimation;
  engine::Ref<GameCamera> characterCamera;
  // The camera of the menus' 3D character previews; the skill panel switches it off.
  engine::Ref<engine::GameObject> CharCamInMenu;
  engine::Ref<CharacterRendering> characterRendering;
  // Empty when no swipe is held, so test it before reading the start and end points.
  std::optional<Swipe> currentSwipe;
  bool goingBackToCheckpoint = false;
  float internalStartTime = 0;
  float lastAccelerationX = 0;
  float t = 0;
  int mRunSecond = 0, mLastRunSecond = 0;
  engine::Event<> OnGameEnded;
  engine::Event<> OnMenuScreenShown;
  engine::Ref<::Running> running;
  engine::Ref<Flypack> flypack;
  engine::Ref<::Sprint> sprint;
  engine::Ref<TraversingCity> traversingCity;
  engine::Ref<Die> die;
  engine::Ref<WallWalking> wallWalking;
  float startTime = 0;
  float startGameTime = 0;
  GameStats* stats = nullptr;
  std::string lastScreenName;
  engine::Event<> OnChangeSkill;
  engine::Event<float> OnSpeedChanged;
  engine::Event<> OnTurboHeadstartInput;
  bool IsTestChar = false;
  int preCharacter = 0, preCharacterSkin = 0;
  bool closePopupOnAdEvent = true;
  engine::Event<> OnFreshUIGet;
  int touchCount = 0;
  float doubleTapDelay = 0.5f;
  engine::Vector2 delta;
  ::Character::CriticalHitType type = ::Character::CriticalHitType::None;
  DieType dieType = DieType::None;
  bool IninvincibleShowChange = false;
  bool fixspeedInTime = false;
  float fixspeed = 110;
  bool UseSkillInSprint = false, UseSkillInSuperSprint = false;
  // The run kind for analytics.
  int playType = 0;

  // Only the members listed here reach the visitor. A new tunable has to be added to this list as
  // well as declared, otherwise it keeps its initialiser.
  template <class A>
  void Fields(A& a) {
    a("FixedSpeed", FixedSpeed);
    a("distancePerMeter", distancePerMeter);
    a("swipe", swipe);
    a("speed", speed);
    a("backToCheckpointDelayTime", backToCheckpointDelayTime);
    a("backToCheckpointZoomTime", backToCheckpointZoomTime);
    a("curve", curve);
    a("CharCamInMenu", CharCamInMenu);
  }

  // ---- properties ----
  ::Character* Character() const;
  ::Sprint* Sprint() const;
  ::Flypack* Jetpack() const;
  ::Running* Running() const;
  ::CharacterState* CharacterState() const;
  CharacterAttachmentCollection* Attachment() const { return attachment; }
  // GameCamera::TweenFov takes one of these queries as a pointer to a const member function
  // without parameters that returns bool. Changing that signature on a query breaks the callers
  // that pass it.
  bool IsInRunningMode() const;
  bool IsInSprintMode() const;
  bool IsInFlypackMode() const;
  bool IsInWallWalkingMode() const;
  // The environment transition holds the runner through its fade.
  bool IsInTransition() const;
  bool isPaused() const { return _game_paused; }
  bool GoingBackToCheckpoint() const { return goingBackToCheckpoint; }
  ::Character::CriticalHitType HitType() const { return type; }
  float NormalizedGameSpeed() const;
  float DefaultSpeedForAnimation() const { return 1; }
  bool IsPoolTrack() const;
  bool IsHillTrack() const;
  bool IsFixedSpeed();
  const TrackIdxPro* NoCharacterctlIdx() const;
  DoubleSkillType CurrentSkillType() const;
  void CurrentSkillType(DoubleSkillType v);
  std::string lastShowAd;

  // ---- operations ----
  void ChangeState(::CharacterState* state);
  void ChangeState(::CharacterState* state, engine::Routine thread);
  bool IsCharacterState(const ::CharacterState* state) const;
  // Static, so the result can't draw on the fields of a particular Game: the caller supplies both
  // the time and the ramp.
  static float Speed(float t, const SpeedInfo& speedInfo);
  void HandleControls();
  SwipeDir AnalyzeSwipe(const Swipe& s) const;
  void StartGame();
  void StartNewRun(bool duel);
  void StartTopMenu();
  void StageMenuSequence();
  void InitTrackRoot();
  void Pause(bool active);
  void TriggerPause(bool pauseGame);
  // Only records the flag; it neither pauses nor resumes the run by itself.
  void HandlePause(bool unhandlable) { _unHandlable = unhandlable; }
  void UpdateMeters();
  float GetDuration() const;
  float GetStartGameDuration() const;
  void SetToMine(bool IsStart);
  void SetToHill(bool IsStart);
  void SetToHillOut(bool IsStart);
  void SetCharacterControllerEnable(bool ctlenable);
  void TestCharacter(int characterType, int themeId);
  void ResetTest(bool quit);
  bool IsInTest() const { return IsTestChar; }
  static float GetExpCoefficient(int level);
  float GetExpCoefficient() const;
  // Raises the event OnChangeSkill, whose name differs from this method only in letter case.
  void OnChangeSKILL() { OnChangeSkill(); }
  void SetfixspeddHitRobber();
  // Shifts the start time instead of setting a speed. With a start of 100 and an offset of 5 the
  // start becomes 95, so at time 130 the elapsed time is 35 instead of 30. A negative offset
  // shortens it.
  void ChangeCurrentSpeed(float timeOffset) { internalStartTime -= timeOffset; }
  // A lane change over length units: the time it takes at the current speed, never divided by
  // a speed below the ramp's minimum.
  float LaneChangeDuration(float length) const;

  // ---- run events ----
  void OnCriticalHit(::Character::CriticalHitType hitType);
  void OnStumble(::Character::StumbleType stumbleType,
                 ::Character::StumbleHorizontalHit horizontalHit,
                 ::Character::StumbleVerticalHit verticalHit, const std::string& colliderName);
  void WillDie();
  void Revive();
  void StartSkipRevive(engine::Component* host);
  void OnInvincibleShowChange(bool enable, bool force);
  void OnSprintStart();
  void OnSprintEnd();
  // Shares the sprint's start handling, so a change to OnSprintStart also changes what happens
  // after a revive.
  void ReviveInvincible() { OnSprintStart(); }
  void OnCoinMagnetEnd();
  void StartFlypack();
  static void PickupFlypack();
  void StartSprint();
  static void PickupSprint();
  void Megaheadstart();
  void GetLuckGem();
  void PickupTransition();
  void OnStartWall(SwipeDir dir, Wall* wall);

  // ---- engine ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine GameIntro();
  engine::Routine TopMenu();
  engine::Routine Intro();
  engine::Routine StumbleDeathSequence();
  engine::Routine BackToCheckPointSequence();
  engine::Routine SkipRevive();
  engine::Routine InvincibleWindow();
  engine::Routine FixSpeedInTime();
  void StepThread();
  void EndReplacedSprint(::CharacterState* next);
  void SkyInit();
  void PlaySound(const char* name);

  engine::Ref<::CharacterState> characterState_;
  std::unique_ptr<engine::Routine> currentThread_;
  // Holds routines by pointer, so a routine keeps its address while the vector grows. This matters
  // for coroutines, since destroying one while it is still executing is undefined behaviour.
  std::vector<std::unique_ptr<engine::Routine>> retired_;
  bool stepping_ = false;
  std::unique_ptr<CharacterAttachmentCollection> attachmentOwned_;
};
