/*
 * Loads an environment's records, registers the track with the TrackController and holds its
 * pieces parked far below until they are laid. Pieces enter through AddToChunks, which checks them
 * and files them by type and zMinimum. They may arrive before Awake has run, because the Restart
 * near its end parks whatever is already in the pool. The origin transform carries the runner's
 * coordinates: MoveCharacterOriginPoint turns it about a point ahead, and the distance query
 * projects world positions against it.
 */
#include "src/track/Track.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/track/TrackController.h"
#include "src/track/TrackDatas.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(Track)

using engine::Vector3;

void Track::Awake() {
  TrackHooks& hooks = TrackHooks::Instance();
  if (hooks.setCurrentScene) hooks.setCurrentScene(envType);
  // Outer markers 40 apart with three tracks give 40 / 2 = 20. A single track has no gap to divide
  // by, so the spacing is then left as it was.
  if (trackLeft && trackRight && numberOfTracks > 1)
    trackSpacing = Vector3::Distance(trackRight->Position(), trackLeft->Position()) /
                   static_cast<float>(numberOfTracks - 1);
  environment_ = Environment::Load(envType);
  if (!environment_) {
    engine::Log::Error(engine::EnumName(envType) + " is not exit in Resources/Environment fold.",
                       this);
    return;
  }
  subEnvs.clear();
  for (const std::string& path : environment_->subScenes) {
    auto sub = SubEnv::Load(path);
    if (!sub) {
      // Kept as a default record so that later indexes keep their meaning.
      engine::Log::Error("Sub-environment '" + path + "' of " + engine::EnumName(envType) +
                             " is missing; a default one stands in",
                         this);
      sub = std::make_shared<SubEnv>();
    } else {
      // A bound of -1 becomes INT_MAX, so later comparisons see a length no run reaches instead of
      // a negative one.
      if (sub->minLength == -1) sub->minLength = INT_MAX;
      if (sub->maxLength == -1) sub->maxLength = INT_MAX;
      TrackDatas::AddSubEnv(path, sub);
    }
    subEnvs.push_back(sub);
  }
  setUp_ = true;
  if (TrackController* tc = TrackController::Instance()) {
    // AddTrack keeps a live track already filed under the same type, so the dictionary must be
    // emptied first for this one to take its place.
    tc->trackDict.clear();
    tc->AddTrack(envType, this);
  } else {
    engine::Log::Error(
        "No TrackController to register the " + engine::EnumName(envType) + " track with", this);
  }
  Restart();
  if (hooks.setCameraBackground) hooks.setCameraBackground(environment_->MainCamBackCol);
}

bool Track::Validate(TrackPiece* piece) const {
  const std::string name = piece->gameObject()->Name();
  if (piece->LayLength() <= 0 || piece->EstimateLength <= 0) {
    engine::Log::Error("Track piece '" + name + "' has no length; it is left out of the pool",
                       piece);
    return false;
  }
  if (piece->define && piece->define->IsSquare && piece->PathLocations.size() < 4) {
    engine::Log::Error(
        "Square piece '" + name + "' needs at least 4 path locations; it is left out of the pool",
        piece);
    return false;
  }
  // A forced chain that comes back to this piece would be laid for ever: break it here.
  std::unordered_set<TrackPiece*> seen{piece};
  for (TrackPiece* p = piece->forceNextTrack.Get(); p; p = p->forceNextTrack.Get()) {
    if (p == piece) {
      engine::Log::Error("The forced successors from '" + name +
                             "' lead back to it; its forced successor is dropped",
                         piece);
      piece->forceNextTrack.Reset();
      piece->IsforceNext = false;
      break;
    }
    // A loop further along that does not include this piece, such as A to B to C to B, would keep
    // the walk going for ever; the repeated B ends it.
    if (!seen.insert(p).second) break;
  }
  return true;
}

void Track::AddToChunks(TrackPiece* newPiece) {
  if (!newPiece) return;
  // A bad subscene is only reported. The piece still joins the pool, and GetSubEnv answers for it
  // with entry 0 or the default record.
  if (newPiece->subscene < 0 || newPiece->subscene >= static_cast<int>(subEnvs.size()))
    engine::Log::Error(std::to_string(newPiece->subscene) + " is not exit in " +
                           engine::EnumName(envType) + "'s subScenes.",
                       newPiece);
  if (!Validate(newPiece)) return;
  AddToDict(newPiece);
  if (setUp_) {
    Vector3 p = newPiece->transform()->Position();
    newPiece->transform()->SetPosition(Vector3(p.x, kParkedY, p.z));
  }
  TrackController* tc = TrackController::Instance();
  if (tc && envType == tc->firstEnvType && newPiece->trackPieceType == TrackPieceType::Intro) {
    TrackHooks& hooks = TrackHooks::Instance();
    if (hooks.initTrackRoot) hooks.initTrackRoot();
  }
}

void Track::AddToDict(TrackPiece* tp) {
  auto& list = TrackPieces[tp->trackPieceType];
  // Finds the first live piece whose zMinimum is not smaller, so the list stays ascending and an
  // equal newcomer goes in front: 100 added to 0, 100, 300 lands at index 1.
  auto it = std::find_if(list.begin(), list.end(), [tp](const engine::Ref<TrackPiece>& p) {
    return p && !(p->zMinimum < tp->zMinimum);
  });
  list.insert(it, engine::Ref<TrackPiece>(tp));
}

const SubEnv& Track::GetSubEnv(int subOrder) const {
  if (subOrder >= 0 && subOrder < static_cast<int>(subEnvs.size())) return *subEnvs[subOrder];
  engine::Log::Error(engine::EnumName(envType) + " does not contain " + std::to_string(subOrder),
                     this);
  return subEnvs.empty() ? defaultSubEnv_ : *subEnvs[0];
}

void Track::Restart() {
  for (auto& [type, list] : TrackPieces)
    for (const auto& piece : list)
      if (piece) {
        Vector3 p = piece->transform()->Position();
        piece->transform()->SetPosition(Vector3(p.x, kParkedY, p.z));
      }
  ResetOriginPoint();
}

void Track::ResetOriginPoint() {
  if (!origin) return;
  origin->SetLocalRotation(engine::Quaternion::Identity());
  origin->SetLocalPosition(Vector3::Zero());
}

// Keeps the point z ahead of the origin fixed while the heading changes. With the origin at
// (0,0,0), z = 100 and a turn from +z to +x, the pivot is (0,0,100) and the origin ends at
// (-100,0,100), so a runner at z = 100 does not jump.
void Track::MoveCharacterOriginPoint(Vector3 oldForward, Vector3 forward, float z) {
  if (!origin) return;
  origin->SetPosition(origin->Position() + oldForward * z);
  if (forward.SqrMagnitude() > 0) origin->SetRotation(engine::Quaternion::LookRotation(forward));
  origin->SetPosition(origin->Position() - forward * z);
}

// Here x counts from the left lane marker, not from the middle, which matches GetTrackX giving 0
// for lane 0.
Vector3 Track::GetPosition(float x, float z, engine::Transform* target) const {
  if (!trackLeft || !target) return Vector3::Zero();
  return trackLeft->Position() + target->Forward() * z + target->Right() * x;
}

float Track::GetDistanceSinceCharacterOrigin(Vector3 position, Vector3 forward) const {
  if (!origin) return 0;
  return Vector3::Dot(forward, position - origin->Position());
}

std::vector<TrackPiece*> Track::AllPieces() const {
  std::vector<TrackPiece*> out;
  for (const auto& [type, list] : TrackPieces)
    for (const auto& p : list)
      if (p) out.push_back(p.Get());
  return out;
}
