/*
 * Subscribes to the runner's events at Start and adds one to the matching run counters, or reports
 * a mission target for a stumble. The handlers hold the statistics and the runner by raw pointer,
 * so both must outlive the subscriptions. The two vehicle-jump methods are called directly instead
 * of through an event.
 */
#include "src/run/CharacterStats.h"

#include "src/run/Character.h"
#include "src/run/GameStats.h"
#include "src/run/MissionsLink.h"

ENGINE_DEFINE_COMPONENT(CharacterStats)

void CharacterStats::Start() {
  // Set before the runner is looked up, so the vehicle-jump methods still count when there is no
  // Character and nothing is subscribed.
  stats = &GameStats::Instance();
  character = GetComponent<Character>();
  if (!character) return;
  GameStats* s = stats;
  Character* c = character;
  c->OnChangeTrack.Add([s](Character::OnChangeTrackDirection) { ++s->trackChanges; });
  c->OnJump.Add([s] { s->jumps(s->jumps() + 1); });
  c->OnJumpOverTrain.Add([s] { s->jumpsOverTrains(s->jumpsOverTrains() + 1); });
  c->OnRoll.Add([s, c] {
    s->rolls(s->rolls() + 1);
    // The track is read when the roll happens. An index outside 0 to 2 adds to the total but to no
    // track's count.
    switch (c->trackIndex) {
      case 0:
        s->rollsLeftTrack(s->rollsLeftTrack() + 1);
        break;
      case 1:
        s->rollsCenterTrack(s->rollsCenterTrack() + 1);
        break;
      case 2:
        s->rollsRightTrack(s->rollsRightTrack() + 1);
        break;
      default:
        break;
    }
  });
  c->OnPassedObstacle.Add([s](Character::ObstacleType kind) {
    switch (kind) {
      // A high barrier counts twice over: in the general barrier jumps and in its own counter.
      case Character::ObstacleType::JumpHighBarrier:
        s->jumpBarrier(s->jumpBarrier() + 1);
        ++s->_jumpHighBarrier;
        break;
      case Character::ObstacleType::RollBarrier:
        s->rollUnderBarrier(s->rollUnderBarrier() + 1);
        break;
      case Character::ObstacleType::JumpBarrier:
        s->jumpBarrier(s->jumpBarrier() + 1);
        break;
      default:
        break;
    }
  });
  c->OnCriticalHit.Add([s](Character::CriticalHitType type) {
    switch (type) {
      case Character::CriticalHitType::Train:
        s->trainHit(s->trainHit() + 1);
        break;
      case Character::CriticalHitType::Barrier:
        s->barrierHit(s->barrierHit() + 1);
        break;
      case Character::CriticalHitType::MovingTrain:
        s->movingTrainHit(s->movingTrainHit() + 1);
        break;
      default:
        break;
    }
  });
  // Sorts by the exact name of what was hit. "side" and "collider" report nothing, and a name not
  // listed here falls through to the train target, so a new kind of obstacle needs its own branch.
  c->OnStumble.Add([](Character::StumbleType, Character::StumbleHorizontalHit,
                      Character::StumbleVerticalHit, const std::string& name) {
    if (name == "side" || name == "collider") return;
    if (name == "bush" || name == "powerbox")
      missions_link::Report(TaskTarget::BumpBush, 1);
    else if (name == "lightSignal")
      missions_link::Report(TaskTarget::BumpLightSignal, 1);
    else if (name == "blocker_standard" || name == "blocker_jump" || name == "blocker_roll")
      missions_link::Report(TaskTarget::BumpBarrier, 1);
    else
      missions_link::Report(TaskTarget::BumpTrain, 1);
  });
}

void CharacterStats::OnJumpOverBus() {
  if (stats) stats->jumpsOverBuses(stats->jumpsOverBuses() + 1);
}

void CharacterStats::OnJumpOverCar() {
  if (stats) stats->jumpsOverCars(stats->jumpsOverCars() + 1);
}
