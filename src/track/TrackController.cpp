/*
 * Runs the endless track: it chooses the environment, lays pieces ahead of the runner, recycles
 * those left behind and answers position and environment queries. Restart takes the start track
 * and arms the first LayTrackPieces call, which may queue a tutorial; LayTrackChunks then extends
 * the chain of NextTrackPiece links. CleanupTrackPieces moves passed pieces from activeTrackPieces
 * to a queue that Update works off over several frames. Operations that reset or swap the track
 * empty that queue first through FinishRecycling. The game outside is reached through TrackHooks,
 * whose optional callbacks are tested before use.
 */
#include "src/track/TrackController.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "src/track/Randomizer.h"
#include "src/track/Track.h"
#include "src/track/TrackDatas.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"
#include "src/track/TrackPieceConnectionMode.h"
#include "src/track/TrackPieceController.h"

ENGINE_DEFINE_COMPONENT(TrackController)

using engine::Vector3;
using T = TrackPieceType;

namespace {

// Kept as a service of the current World, so each world has its own controller; a reference that
// has gone empty makes Instance search again.
struct InstanceCache {
  engine::Ref<TrackController> controller;
};

InstanceCache& Instances() {
  return engine::World::Current().Service<InstanceCache>();
}

TrackPiece* DrawIntro(Track* track) {
  auto it = track->TrackPieces.find(T::Intro);
  if (it == track->TrackPieces.end()) return nullptr;
  std::vector<TrackPiece*> intros;
  // Empty references are dropped before the draw, so each remaining intro has the same chance and
  // a null is not drawn.
  for (const auto& p : it->second)
    if (p) intros.push_back(p.Get());
  if (intros.empty()) return nullptr;
  return intros[engine::Random::Range(0, static_cast<int>(intros.size()))];
}

}  // namespace

TrackController* TrackController::Instance() {
  InstanceCache& c = Instances();
  if (!c.controller) c.controller = engine::FindObjectOfType<TrackController>(true);
  return c.controller.Get();
}

void TrackController::Awake() {
  Instances().controller = this;
  trackPieces = &TrackPieceController::Instance();
  trackDict.clear();
  nextChestIndex = 0;
  willChangeMainMusic = false;
  trackRendererDict_.clear();
  // Only the names are stored here; GetMaterial loads the materials on first request. When a key
  // occurs twice, emplace keeps the first pair.
  for (const TrackRenderer& r : TrackRenderers)
    trackRendererDict_.emplace(r.key, RendererEntry{r, nullptr, nullptr, false});
  const TrackHooks& hooks = TrackHooks::Instance();
  if (hooks.globalFirstEnvType) firstEnvType = hooks.globalFirstEnvType();
}

EnvType TrackController::StartEnvType() const {
  const TrackHooks& hooks = TrackHooks::Instance();
  return hooks.globalFirstEnvType ? hooks.globalFirstEnvType() : firstEnvType;
}

bool TrackController::IsLaid(const TrackPiece* piece) const {
  for (const auto& p : activeTrackPieces)
    if (p.Get() == piece) return true;
  return false;
}

// ---------------------------------------------------------------- run lifecycle

void TrackController::Restart() {
  // Half-recycled pieces are completed before the pool is initialised, so Update has no leftover
  // steps to run on pieces the new run may lay.
  FinishRecycling();
  nextChestIndex = 0;
  willChangeMainMusic = false;
  if (trackPieces) trackPieces->Initialize();
  showInvincibleRecursiveVisibility = false;
  TrackHooks& hooks = TrackHooks::Instance();
  if (hooks.setInvincibleShowChange) hooks.setInvincibleShowChange(false);
  SetStartCity();
  // The sign is dropped, so -3 selects the same environment as 3; a number that is no EnvType
  // becomes None.
  int forced = std::abs(hooks.forceNextEnvType ? hooks.forceNextEnvType() : 4);
  forceNextEnvType = engine::IsDefined(static_cast<EnvType>(forced)) ? static_cast<EnvType>(forced)
                                                                     : EnvType::None;
  taskSet = hooks.amountOfLevel ? hooks.amountOfLevel() : 0;
  FlyOnCharacterZ = 0;
  FlyOnFirstTrackPiece.Reset();
  activeTrackPieces.clear();
  firstTrackPiece = true;
  // Every run may lay its chests, and measures its forced-successor spacing from its own start.
  canLayChest = true;
  TrackPieceConnectionMode::LastZ() = 0;
}

// Copies the track's geometry and distances, so a later change on the Track has no effect here
// until it is taken again.
void TrackController::TakeTrack(Track* track) {
  currentTrack = track;
  target = track->origin;
  TrackSpacing = track->trackSpacing;
  NumberOfTracks = track->numberOfTracks;
  AheadAlpha = track->aheadAlpha;
  AheadDistance = track->aheadDistance;
}

void TrackController::SetStartCity() {
  auto it = trackDict.find(StartEnvType());
  Track* track = it == trackDict.end() ? nullptr : it->second.Get();
  if (!track) {
    engine::Log::Error("The Cities's orders do not have 0!!!");
    return;
  }
  TakeTrack(track);
  // Must follow TakeTrack: when TrackDatas has no record for this type, the limits come from the
  // current track's environment.
  SetEnvSetLimitData(track->envType);
  if (trackPieces) trackPieces->SetTrackPieces(track);
  willChangeMainMusic = false;
  ChangeTintValueAndBackgroundMusic(true);
  const TrackHooks& hooks = TrackHooks::Instance();
  if (hooks.changeSky && track->GetEnvironment()) hooks.changeSky(*track->GetEnvironment());
}

TrackPiece* TrackController::CreateTrackRoot(EnvType envType) {
  auto it = trackDict.find(envType);
  Track* track = it == trackDict.end() ? nullptr : it->second.Get();
  if (!track) return nullptr;
  TrackPiece* r = DrawIntro(track);
  if (!r) return nullptr;
  r->transform()->SetLocalPositionAndRotation(Vector3::Zero(), engine::Quaternion::Identity());
  r->Activate();
  // The intro starts at z = 0, so its end and these distance counters all equal its own length: a
  // zSize of 300 gives a lastZ of 300. It is not put in activeTrackPieces here; LayTrackPieces
  // does that with the piece the rootTrack hook returns.
  r->DistanceSinceLastJunction = r->DistanceSinceLastTurn = r->lastZ = r->zSize;
  r->DistanceSinceLastEnvironmentChange = r->DistanceSinceLastPortalZ = r->zSize;
  r->DistanceSinceLastSubEnvChange = r->zSize;
  r->SetEnabled(true);
  r->ActiveObject();
  return r;
}

void TrackController::LayTrackPieces() {
  TrackHooks& hooks = TrackHooks::Instance();
  if (firstTrackPiece) {
    firstTrackPiece = false;
    QueueList.clear();
    // Without the hooks, the fallbacks 1 and true lead to no tutorial. The choice is made once per
    // Restart, because firstTrackPiece is cleared above.
    int step = hooks.tutorialStep ? hooks.tutorialStep() : 1;
    bool forestDone = hooks.tutorialForest ? hooks.tutorialForest() : true;
    if (step == 0) {
      if (hooks.analyticsTrack) hooks.analyticsTrack("Constants.ACTION_TUTORIAL_BEGIN", "0", "0");
      isRunningOnTutorialTrack_ = true;
      QueueList.push_back(T::Tutorial);
    } else if (StartEnvType() == EnvType::Forest && !forestDone) {
      isRunningOnTutorialTrack_ = true;
      QueueList.push_back(T::Tutorial);
    }
  }
  TrackPiece* root = hooks.rootTrack ? hooks.rootTrack() : nullptr;
  if (root) {
    activeTrackPieces.emplace_back(root);
    TrackPieceConnectionMode::AttachRandomPiece(root, false, QueueList, 0);
  }
}

void TrackController::LayTrackChunks(TrackPiece* piece, float z, float aheadDistance, int length,
                                     int turn) {
  // Walks the chain from piece and fills in missing successors until at least three pieces are
  // counted and the distance is used up. For 700 ahead and pieces of 300, the rest goes 400, 100,
  // -200 and the walk ends after three; one piece of 800 would still be followed by two more.
  while (piece && (length < 3 || aheadDistance > 0)) {
    // The running turn value is positive after lefts and negative after rights, and grows by 2
    // while the direction repeats: from 0, two lefts give 2 and then 4, and a right after them
    // gives -2. Straight pieces pass it on unchanged, and AttachRandomPiece receives the result.
    int a = turn;
    bool junction = piece->IsJunction();
    if (piece->IsTurnLeft()) {
      a = turn >= 0 ? turn + 2 : 2;
      if (!junction) piece->lastTurntype = 1;
    }
    if (piece->IsTurnRight()) {
      a = turn < 1 ? turn - 2 : -2;
      if (!junction) piece->lastTurntype = -1;
    }
    if (junction) a = a >= 0 ? a + 2 : 2;
    if (!piece->NextTrackPiece) {
      TrackPieceConnectionMode::AttachRandomPiece(piece, false, QueueList, a);
      if (!piece->NextTrackPiece) engine::Log::Warning("Could not add track piece");
      // Past five pieces, a single attachment ends the walk, which leaves further laying to later
      // calls instead of doing it all in one.
      if (length > 5) return;
    }
    ++length;
    if (piece->EstimateLength <= 0) {
      // Laying on would never reach the distance ahead.
      engine::Log::Error("Track piece '" + piece->gameObject()->Name() +
                             "' has no length; laying stops for this frame",
                         piece);
      return;
    }
    aheadDistance -= piece->EstimateLength;
    // The other branch gets its own walk with copies of the remaining distance and count, so
    // laying one branch does not shorten the other.
    if (piece->Alternate_NextTrackPiece && piece->UseAlternaterGeneratedPath)
      LayTrackChunks(piece->Alternate_NextTrackPiece.Get(), z, aheadDistance, length,
                     turn < 1 ? turn - 2 : 2);
    piece = piece->NextTrackPiece.Get();
    turn = a;
  }
}

// Calls work in pairs. The first remembers the runner's piece and z; the second measures from
// those same values, ignores its own characterZ and clears the memory, so both branches of a
// junction can be planned from one starting point.
float TrackController::LayJetpackPieces(float characterZ, float flyLength, bool alternate) {
  TrackPiece* p = nullptr;
  if (!FlyOnFirstTrackPiece) {
    p = TrackHooks::Instance().CharacterPiece();
    FlyOnCharacterZ = characterZ;
    FlyOnFirstTrackPiece = p;
  } else {
    p = FlyOnFirstTrackPiece.Get();
    FlyOnFirstTrackPiece.Reset();
  }
  float ahead = p ? p->lastZ - FlyOnCharacterZ : 0;
  std::unordered_set<TrackPiece*> seen;
  // Adds the pieces already laid beyond the start, taking the alternate branch at junctions if
  // asked. The seen set ends the walk if the links form a ring.
  for (TrackPiece* q = p; q && seen.insert(q).second;) {
    TrackPiece* next =
        q->IsJunction() && alternate ? q->Alternate_NextTrackPiece.Get() : q->NextTrackPiece.Get();
    if (next) ahead += next->EstimateLength;
    q = next;
  }
  QueueList.clear();
  int step = sizePerJetpact;
  if (step <= 0) {
    engine::Log::Error("sizePerJetpact must be positive; 180 is used");
    step = 180;
  }
  // Each queued piece is counted as step units. With 500 already ahead, flyLength 1000 and a step
  // of 180, the sum goes 680, 860, 1040: three jetpack pieces are queued, then the landing, and
  // 1040 is returned.
  while (ahead < flyLength) {
    QueueList.push_back(T::Jetpack);
    ahead += static_cast<float>(step);
  }
  QueueList.push_back(T::Jetpacklanding);
  return ahead;
}

void TrackController::RecyclePiece(TrackPiece* piece) {
  // A chest left behind arms the rule again, so a missed distance can still be served.
  if (piece->trackPieceType == T::Chest) canLayChest = true;
  piece->Deactivate();
}

void TrackController::CleanupTrackPieces(float characterZ) {
  trackPiecesForDeactivation.clear();
  Track* track = currentTrack.Get();
  // A piece goes once its end is more than the clean-up distance behind: with the runner at 5000
  // and a distance of 2000, a lastZ of 2900 is recycled and 3000 stays. Pieces are collected first
  // because erasing from activeTrackPieces inside its own loop would invalidate the iteration.
  float limit = characterZ - (track ? track->cleanUpDistance : 2000.0f);
  for (const auto& p : activeTrackPieces)
    if (p && p->lastZ < limit) trackPiecesForDeactivation.push_back(p);
  for (const auto& p : trackPiecesForDeactivation) {
    // Switching off every relay of a piece in one frame made the slowest frames of a run.
    TrackPiece* piece = p.Get();
    if (piece->trackPieceType == T::Chest) canLayChest = true;
    piece->BeginRecycle();
    recycling_.push_back(p);
    auto it = std::find(activeTrackPieces.begin(), activeTrackPieces.end(), p);
    if (it != activeTrackPieces.end()) activeTrackPieces.erase(it);
  }
  // Pieces of an unloaded scene read as none.
  activeTrackPieces.erase(std::remove_if(activeTrackPieces.begin(), activeTrackPieces.end(),
                                         [](const engine::Ref<TrackPiece>& p) { return !p; }),
                          activeTrackPieces.end());
  trackPiecesForDeactivation.clear();
}

void TrackController::Update() {
  // One piece at most is parked a frame; the relays of the next wait for the next frame.
  int budget = kRecycleRelaysPerFrame;
  size_t done = 0;
  // Entries are finished strictly from the front, and done counts those to erase. For a queue of a
  // vanished piece, A and B, where A completes, the loop passes the first two, stops at B with the
  // budget at 0 and erases two entries. A piece that needs more frames stays at the front.
  for (; done < recycling_.size(); ++done) {
    TrackPiece* p = recycling_[done].Get();
    if (!p || !p->RecyclePending()) continue;  // gone, or finished when it was laid again
    if (budget <= 0 || !p->RecycleStep(budget)) break;
    budget = 0;
  }
  if (done) recycling_.erase(recycling_.begin(), recycling_.begin() + static_cast<long>(done));
}

void TrackController::FinishRecycling() {
  for (const auto& p : recycling_)
    if (TrackPiece* piece = p.Get()) piece->FinishRecycle();
  recycling_.clear();
}

void TrackController::ChangeTintValueAndBackgroundMusic(bool start) {
  Track* track = currentTrack.Get();
  if (!track || track->subEnvs.empty()) return;
  int id = 0;
  // The newest live piece decides the sub-environment; with nothing laid, or an index out of
  // range, entry 0 is used.
  for (auto it = activeTrackPieces.rbegin(); it != activeTrackPieces.rend(); ++it)
    if (*it) {
      id = (*it)->subscene;
      break;
    }
  if (id < 0 || id >= static_cast<int>(track->subEnvs.size())) id = 0;
  const SubEnv& sub = *track->subEnvs[id];
  const TrackHooks& hooks = TrackHooks::Instance();
  // Music that is already playing is not started again. Without the isMusicPlaying hook it counts
  // as not playing.
  if (!sub.mainMusic.empty() && !(hooks.isMusicPlaying && hooks.isMusicPlaying(sub.mainMusic)) &&
      hooks.playMusic)
    hooks.playMusic(sub.mainMusic);
  if (!start && sub.allowChangeSky && hooks.changeTintValue) hooks.changeTintValue(sub.indoor);
}

void TrackController::LayEmptyPieces(float characterZ, float removeDistance) {
  // Turns a distance ahead of the runner into a track z: 5000 plus 800 clears with 5800. The
  // parameter of RemovePieceObstacles is therefore a position, despite its name.
  RemovePieceObstacles(characterZ + removeDistance);
}

void TrackController::RemovePieceObstacles(float removeDistance) {
  for (const auto& p : activeTrackPieces)
    if (p) p->DeactivateObstacles(removeDistance);
}

void TrackController::StopPieceActivations() {
  StopAllCoroutines();
}

void TrackController::ChangeToNextEnvironment(bool isContinue) {
  auto it = trackDict.find(nextEnvType);
  Track* track = it == trackDict.end() ? nullptr : it->second.Get();
  if (!track) {
    engine::Log::Error(engine::EnumName(nextEnvType) + " has not exit!!!");
    return;
  }
  ChangeEnvironment(track, isContinue);
}

void TrackController::ChangeEnvironment(Track* track, bool isContinue) {
  if (!track) return;
  FinishRecycling();
  RandomizerHold::Initialize();
  // The old track is parked and its origin reset before TakeTrack overwrites currentTrack, the
  // reference used to reach it.
  if (Track* old = currentTrack.Get()) old->Restart();
  TakeTrack(track);
  SetEnvSetLimitData(track->envType);
  StopPieceActivations();
  for (const auto& p : activeTrackPieces)
    if (p) RecyclePiece(p.Get());
  activeTrackPieces.clear();
  TrackHooks& hooks = TrackHooks::Instance();
  // A forced environment serves once: reaching it clears both the hook's value and the local copy.
  if (forceNextEnvType == nextEnvType) {
    if (hooks.setForceNextEnvType) hooks.setForceNextEnvType(0);
    forceNextEnvType = EnvType::None;
  }
  if (trackPieces) {
    trackPieces->SetTrackPieces(track);
    trackPieces->Initialize();
  }
  if (!isContinue) {
    TrackPiece* r = DrawIntro(track);
    TrackPiece* c = hooks.CharacterPiece();
    if (r) {
      r->Activate();
      r->DistanceSinceLastTurn = r->DistanceSinceLastJunction = r->zSize;
      r->DistanceSinceLastEnvironmentChange = r->DistanceSinceLastPortalZ = r->zSize;
      r->DistanceSinceLastSubEnvChange = r->zSize;
      // The end z continues the runner's count across the gap: with c->lastZ at 1000 and a zSize
      // of 300, the intro runs from 1180 to 1480.
      r->lastZ = r->zSize + (c ? c->lastZ : 0) + 180;
      r->SetEnabled(true);
      r->ActiveObject();
      if (hooks.chooseNextTrackPiece) hooks.chooseNextTrackPiece(r);
      // 180 units beyond the end of the runner's piece, at height 0, facing on.
      engine::Transform* anchor = nullptr;
      if (c && !c->PathLocations.empty()) anchor = c->PathLocations.back().Get();
      Vector3 a = anchor ? anchor->Position() : Vector3::Zero();
      Vector3 f = anchor ? anchor->Forward() : Vector3::Forward();
      // Only the yaw is taken over, so a sloping end of the runner's piece does not tilt the
      // intro.
      float yaw = anchor ? anchor->EulerAngles().y : 0;
      r->transform()->SetPositionAndRotation(Vector3(a.x + f.x * 180, 0, a.z + f.z * 180),
                                             engine::Quaternion::Euler(0, yaw, 0));
      activeTrackPieces.emplace_back(r);
      TrackPieceConnectionMode::AttachRandomPiece(r, false, QueueList, 0);
    }
  }
  ChangeTintValueAndBackgroundMusic(true);
  if (hooks.changeSky && track->GetEnvironment()) hooks.changeSky(*track->GetEnvironment());
}

void TrackController::End() {
  FinishRecycling();
  if (Track* t = currentTrack.Get()) t->Restart();
  // With no current track, the position and distance queries return zero and CuurentEnvType
  // returns None until a track is taken again.
  currentTrack.Reset();
}

void TrackController::DeactivateTrackPieces() {
  FinishRecycling();
  StopPieceActivations();
  for (const auto& p : activeTrackPieces)
    if (p) p->Deactivate();
  activeTrackPieces.clear();
  // Chests stay barred until Restart, or the recycling of a chest piece, sets the flag again.
  canLayChest = false;
}

void TrackController::AddTrack(EnvType envType, Track* track) {
  if (!track) return;
  auto it = trackDict.find(envType);
  // A live track keeps its place; an entry whose track has been destroyed reads as empty and is
  // replaced.
  if (it != trackDict.end() && it->second) return;
  trackDict[envType] = track;
  TrackDatas::AddEnv(track->EnvironmentRecord());
  // The transition taken last may belong to a scene that is gone or going.
  TrackPieceConnectionMode::PreviousSubEnvTransitionTrackPiece().Reset();
}

void TrackController::RemoveTrack(EnvType envType) {
  trackDict.erase(envType);
}

// ---------------------------------------------------------------- queries

Vector3 TrackController::GetPosition(float x, float z) const {
  Track* t = currentTrack.Get();
  if (!t || !target) return Vector3::Zero();
  return t->GetPosition(x, z, target.Get());
}

float TrackController::GetTrackX(int trackIndex) const {
  // Lane 2 at a spacing of 20 gives 40, an x that GetPosition measures from the left marker.
  return currentTrack ? TrackSpacing * static_cast<float>(trackIndex) : 0.0f;
}

float TrackController::GetDistanceSinceCharacterOrigin(Vector3 position) const {
  Track* t = currentTrack.Get();
  if (!t || !target) return 0;
  return t->GetDistanceSinceCharacterOrigin(position, target->Forward());
}

void TrackController::MoveCharacterOriginPoint(Vector3 oldForward, Vector3 forward, float z) {
  if (Track* t = currentTrack.Get()) t->MoveCharacterOriginPoint(oldForward, forward, z);
}

float TrackController::GetLastCheckPoint(float characterZ) const {
  if (isRunningOnTutorialTrack_)
    for (const auto& p : activeTrackPieces)
      if (p && p->trackPieceType == T::Tutorial) return p->GetLastCheckPoint_Z(characterZ);
  engine::Log::Info("No checkpoints in track");
  return 0;
}

const SubEnv* TrackController::GetSubScene(int subId) const {
  Track* t = currentTrack.Get();
  // The pointer refers to a record held by the track, so it must not be kept beyond it. An invalid
  // id still yields a record; null means there is no current track.
  return t ? &t->GetSubEnv(subId) : nullptr;
}

Environment* TrackController::GetCurrentEnvironment() const {
  Track* t = currentTrack.Get();
  return t ? t->GetEnvironment() : nullptr;
}

EnvType TrackController::CuurentEnvType() const {
  Track* t = currentTrack.Get();
  return t ? t->envType : EnvType::None;
}

int TrackController::SubtrackId() const {
  TrackPiece* p = TrackHooks::Instance().CharacterPiece();
  return p ? p->subscene : 0;
}

std::shared_ptr<engine::Material> TrackController::GetMaterial(bool useOpaque,
                                                               const std::string& key) {
  auto it = trackRendererDict_.find(key);
  if (it == trackRendererDict_.end()) {
    // Pairs added after set-up (tests, tools) are taken in on first use.
    for (const TrackRenderer& r : TrackRenderers)
      if (r.key == key) it = trackRendererDict_.emplace(r.key, RendererEntry{r, nullptr, nullptr, false}).first;
    if (it == trackRendererDict_.end()) return nullptr;
  }
  RendererEntry& e = it->second;
  if (!e.loaded) {
    // Set before loading, so a material that fails to load is not tried again on every request and
    // stays null.
    e.loaded = true;
    if (!e.data.opaqueMaterial.empty()) e.opaque = engine::Material::Load(e.data.opaqueMaterial);
    if (!e.data.fadeoutMaterial.empty()) e.fadeout = engine::Material::Load(e.data.fadeoutMaterial);
  }
  return useOpaque ? e.opaque : e.fadeout;
}

void TrackController::SetEnvSetLimitData(EnvType envType) {
  const Environment* env = TrackDatas::FindEnvData(envType);
  if (!env) env = GetCurrentEnvironment();
  // With no record from either source, the limits of the previous environment remain in force.
  if (!env) return;
  MinDistanceBetweenJunctions = env->MinDistanceBetweenJunctions;
  MaxDistanceBetweenTurns = env->MaxDistanceBetweenTurns;
  MinDistanceBetweenTurns = env->MinDistanceBetweenTurns;
}

Environment* TrackController::NextLevelWithUnlockEnvironment(int level) const {
  Environment* above = nullptr;
  Environment* highest = nullptr;
  for (const auto& [type, ref] : trackDict) {
    Track* t = ref.Get();
    Environment* e = t ? t->GetEnvironment() : nullptr;
    if (!e) continue;
    // Tracks the lowest unlock level above the given one, with the highest of all as fallback. For
    // levels 1, 5 and 9, a level of 4 gives 5, while 9 finds nothing above and gives 9; null means
    // no registered track has a record.
    if (e->unlockedLevel > level && (!above || e->unlockedLevel < above->unlockedLevel)) above = e;
    if (!highest || e->unlockedLevel > highest->unlockedLevel) highest = e;
  }
  return above ? above : highest;
}

Environment* TrackController::GetEnvironmentWithLockedLevel(int level) const {
  for (const auto& [type, ref] : trackDict) {
    Track* t = ref.Get();
    Environment* e = t ? t->GetEnvironment() : nullptr;
    // If several environments share the level, the first in the dictionary's order is returned.
    if (e && e->unlockedLevel == level) return e;
  }
  return nullptr;
}
