/*
 * Carries out what happens when the runner touches a special pickup or an invisible trigger.
 * Collectables share one path: NotifyPickup checks that the pickup is open, lets Collect apply the
 * effect, the counters and the particles, then closes it through the base class or by its own
 * flag. Triggers override NotifyPickup directly and skip that check. The lane triggers write flags
 * shared through Running, so one trigger can undo what another has set, and the camera triggers
 * start a tween that goes on after the touch.
 */
#include "src/pickups/SpecialPickups.h"

#include <cstdio>
#include <string>

#include "engine/render/Camera.h"
#include "src/app/OrbisSdk.h"
#include "src/app/myTween.h"
#include "src/pickups/CoinPlacements.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/profile/Saturate.h"
#include "src/run/Character.h"
#include "src/run/BoundJump.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/Running.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(CoinMagnetPickup)
ENGINE_DEFINE_COMPONENT(ShieldPickup)
ENGINE_DEFINE_COMPONENT(DoubleScoreMultiplierPickup)
ENGINE_DEFINE_COMPONENT(SprintPickup)
ENGINE_DEFINE_COMPONENT(FlypackPickup)
ENGINE_DEFINE_COMPONENT(GemPickup)
ENGINE_DEFINE_COMPONENT(SuperShoesPickup)
ENGINE_DEFINE_COMPONENT(PickupSuperChest)
ENGINE_DEFINE_COMPONENT(SuperChestPickup)
ENGINE_DEFINE_COMPONENT(CollectPickup)
ENGINE_DEFINE_COMPONENT(BoundJumpPickup)
ENGINE_DEFINE_COMPONENT(SpringJumpPickup)
ENGINE_DEFINE_COMPONENT(OutCtlPickup)
ENGINE_DEFINE_COMPONENT(ChangeSkyPickup)
ENGINE_DEFINE_COMPONENT(RevertFOVPickup)
ENGINE_DEFINE_COMPONENT(ForceMoveMidPickup)
ENGINE_DEFINE_COMPONENT(ForceMovePickup)

namespace {

CharacterAttachmentCollection* Modifiers() {
  Game* game = Game::Instance();
  return game ? game->attachment : nullptr;
}

// Takes a plain function pointer, so callers can pass only lambdas without captures. With no game
// or no attachment list nothing is added, though the caller still counts its pickup.
void AddModifier(ICharacterAttachment* (*pick)(CharacterAttachmentCollection&)) {
  if (CharacterAttachmentCollection* list = Modifiers()) list->Add(pick(*list));
}

bool InFlight() {
  Game* game = Game::Instance();
  return game && game->IsInFlypackMode();
}

// Fills an empty reference in the caller's own field, so a copy taken after this call already
// names the camera.
engine::Camera* CameraOf(engine::Ref<GameCamera>& ref) {
  if (!ref) ref = GameCamera::Instance();
  GameCamera* gc = ref.Get();
  return gc ? gc->Camera() : nullptr;
}

// The running field of view is divided by the camera's aspect: 60 at an aspect of 1.5 gives 40.
float NormalFov(engine::Camera& cam) {
  Running* running = Running::Instance();
  float fov = running ? running->cameraFOV : 60;
  return fov / cam.aspect();
}

// One lane change in `direction` at the running state's lane-change pace.
void ChangeLane(Character& c, int direction) {
  Game* game = Game::Instance();
  Running* running = Running::Instance();
  float length = running ? running->characterChangeTrackLength : 30;
  c.ChangeTrack(direction, game ? game->LaneChangeDuration(length) : 0.25f);
}

std::string ShortDate(const DateTime& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d", d.Month(), d.Day(), d.Year());
  return buf;
}

}  // namespace

// ---------------------------------------------------------------- collectables

void CollectablePickup::NotifyPickup(PickupParticles* pickupParticles) {
  if (!canPickup || !CanCollect()) return;
  Collect(pickupParticles);
  // Without the base collect nothing else here would close the pickup, so the flag is cleared by
  // hand; otherwise a second touch would run Collect again.
  if (RunsBase())
    IPickup::NotifyPickup(pickupParticles);
  else
    canPickup = false;
}

void CollectablePickup::Particles(PickupParticles* pickupParticles) {
  if (pickupParticles) pickupParticles->PickedupPowerUp();
}

void CoinMagnetPickup::Collect(PickupParticles* particles) {
  AddModifier(
      [](CharacterAttachmentCollection& l) -> ICharacterAttachment* { return l.CoinMagnet(); });
  GameStats& s = GameStats::Instance();
  s.coinMagnetsPickups(s.coinMagnetsPickups() + 1);
  Particles(particles);
}

void ShieldPickup::Collect(PickupParticles* particles) {
  AddModifier([](CharacterAttachmentCollection& l) -> ICharacterAttachment* { return l.Shield(); });
  GameStats& s = GameStats::Instance();
  s.shieldPickups(s.shieldPickups() + 1);
  Particles(particles);
}

void DoubleScoreMultiplierPickup::Collect(PickupParticles* particles) {
  AddModifier([](CharacterAttachmentCollection& l) -> ICharacterAttachment* {
    return l.DoubleScoreMultiplier();
  });
  GameStats& s = GameStats::Instance();
  s.doubleMultiplierPickups(s.doubleMultiplierPickups() + 1);
  Particles(particles);
}

// No attachment is added here; the sprint starts through Game, after the count and the particles.
void SprintPickup::Collect(PickupParticles* particles) {
  GameStats& s = GameStats::Instance();
  s.pickedUpPowerups(s.pickedUpPowerups() + 1);
  Particles(particles);
  Game::PickupSprint();
}

void FlypackPickup::Collect(PickupParticles* particles) {
  Game::PickupFlypack();
  Particles(particles);
}

// One touch updates three records: the profile through AddSaveGemToUnlock, the GameStats counter
// and the profile's KeysCollected statistic.
void GemPickup::Collect(PickupParticles* particles) {
  PlayerInfo& profile = PlayerInfo::Instance();
  profile.AddSaveGemToUnlock();
  GameStats& s = GameStats::Instance();
  s.saveMeSymbolPickup(s.saveMeSymbolPickup() + 1);
  Particles(particles);
  profile.stats()[Stat::KeysCollected] += 1;
}

void SuperShoesPickup::Collect(PickupParticles* particles) {
  GameStats& s = GameStats::Instance();
  s.superShoesPickups(s.superShoesPickups() + 1);
  Particles(particles);
}

void QueueSuperChest() {
  // Queuing by origin alone keeps nothing; the chest's prize is queued for its celebration.
  RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperChest);
  CelebrationReward prize;
  prize.CelebrationRewardOrigin = CelebrationRewardOrigin::SuperChest;
  prize.rewardType = CelebrationRewardType::keys;
  prize.amount = kSuperChestKeys;
  RewardManager::AddRewardToUnlock(prize, true);
}

void PickupSuperChest::Collect(PickupParticles* particles) {
  QueueSuperChest();
  ++GameStats::Instance().superChestPickups;
  Particles(particles);
}

// The steps match PickupSuperChest; the difference is RunsBase returning false, which makes
// NotifyPickup close it by the flag alone.
void SuperChestPickup::Collect(PickupParticles* particles) {
  QueueSuperChest();
  ++GameStats::Instance().superChestPickups;
  Particles(particles);
}

void CollectPickup::Collect(PickupParticles* particles) {
  // SaturatingAdd holds the total at the largest value instead of letting it wrap round to a
  // negative one.
  GameStats::CurCollectionNum(SaturatingAdd(GameStats::CurCollectionNum(), 1));
  GameStats::Instance().LastCurGetCollectNum += 1;
  OrbisSdk::Statistics("", "Collect_activity_" + title, ShortDate(Clock::Now()), 0, 1);
  Particles(particles);
}

bool BoundJumpPickup::CanCollect() const {
  return !InFlight();
}
// Looks only among the children of the pad's own parent. The reach starts as the distance to beat:
// with arcs at 12 and 25 the one at 12 wins, one at exactly 30 still counts, and of two equally
// near the later child is taken. Null means no parent or no arc near enough.
BoundJumpCoins* BoundJumpPickup::ArcBeside() const {
  engine::Transform* pad = transform();
  engine::Transform* parent = pad->Parent();
  if (!parent) return nullptr;
  BoundJumpCoins* best = nullptr;
  float bestDistance = kArcReach;
  for (engine::Transform* t : parent->Children()) {
    auto* arc = t->gameObject()->GetComponent<BoundJumpCoins>();
    if (!arc) continue;
    float d = engine::Vector3::Distance(t->Position(), pad->Position());
    if (d <= bestDistance) {
      best = arc;
      bestDistance = d;
    }
  }
  return best;
}

void BoundJumpPickup::Collect(PickupParticles* particles) {
  Particles(particles);
  // The leap itself, over the arc of coins laid beside the pad, so its coins can be reached.
  if (BoundJumpCoins* arc = ArcBeside())
    BoundJump::StartLeap(arc->jumpHeight, arc->jumpDistance);
  else
    BoundJump::StartLeap();
}

bool SpringJumpPickup::CanCollect() const {
  return !InFlight();
}
void SpringJumpPickup::Collect(PickupParticles* particles) {
  Particles(particles);
}

// ---------------------------------------------------------------- triggers

void OutCtlPickup::NotifyPickup(PickupParticles*) {
  // The flag is the opposite of the field: canctl false locks lane changes and true frees them,
  // including a lock set by ForceMovePickup.
  Running::NoRightAndLeftCtl() = !canctl;
}

void ChangeSkyPickup::NotifyPickup(PickupParticles*) {
  const TrackHooks& hooks = TrackHooks::Instance();
  if (hooks.changeTintValue) hooks.changeTintValue(IsChangeBlack);
}

void RevertFOVPickup::NotifyPickup(PickupParticles*) {
  engine::Camera* cam = CameraOf(characterCamera);
  if (!cam) return;
  float start = cam->fieldOfView;
  // Captured by value because the tween runs on after this call returns. Each step looks the
  // camera up again and does nothing if it has gone; from 60 to 80, a t of 0.5 gives 70.
  engine::Ref<GameCamera> camRef = characterCamera;
  if (!IsRevertFov) {
    float end = FOV;
    auto step = [camRef, start, end](float t) {
      GameCamera* gc = camRef.Get();
      if (engine::Camera* c = gc ? gc->Camera() : nullptr)
        c->fieldOfView = engine::Mathf::Lerp(start, end, t);
    };
    StartCoroutine(myTween::To(fovTransition, step));
    return;
  }
  float end = NormalFov(*cam);
  // Unlike the step above, this one watches the mode: while the runner is neither running nor
  // sprinting, the view jumps straight to the normal value, worked out afresh, instead of
  // following the blend.
  auto step = [camRef, start, end](float t) {
    GameCamera* gc = camRef.Get();
    engine::Camera* c = gc ? gc->Camera() : nullptr;
    if (!c) return;
    Game* game = Game::Instance();
    if (game && (game->IsInRunningMode() || game->IsInSprintMode()))
      c->fieldOfView = engine::Mathf::Lerp(start, end, t);
    else
      c->fieldOfView = NormalFov(*c);
  };
  StartCoroutine(myTween::To(fovTransition, step));
}

void ForceMoveMidPickup::NotifyPickup(PickupParticles*) {
  // Set whether or not a camera is found; only the zoom depends on the camera, and the move to the
  // middle follows either way.
  Running::MoveOutCtl() = true;
  if (engine::Camera* cam = CameraOf(characterCamera)) {
    float start = cam->fieldOfView, end = FOV;
    engine::Ref<GameCamera> camRef = characterCamera;
    auto step = [camRef, start, end](float t) {
      GameCamera* gc = camRef.Get();
      if (engine::Camera* c = gc ? gc->Camera() : nullptr)
        c->fieldOfView = engine::Mathf::Lerp(start, end, t);
    };
    StartCoroutine(myTween::To(fovTransition, step));
  }
  Running::ForceMoveMid();
}

void ForceMovePickup::NotifyPickup(PickupParticles*) {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  // Outside a sprint the touch has no effect, and the lane lock stays as it was.
  if (!game || !c || !game->IsInSprintMode()) return;
  Running::NoRightAndLeftCtl() = true;
  // Read once before the loops, so the number of steps does not depend on when ChangeTrack updates
  // the index.
  float lane = c->currentTrackIndex;
  if (IsForceRight) {
    // The lanes are 0, 1 and 2. From lane 0 this runs for 0 and 1, two changes; from lane 1, one;
    // from lane 2, none. The half-lane margin keeps the float comparison away from whole numbers.
    for (float l = lane; l < 2 - 0.5f; l += 1) ChangeLane(*c, 1);
  } else {
    for (float l = lane; l > 0.5f; l -= 1) ChangeLane(*c, -1);
  }
}
