/*
 * Takes one track piece through set-up, laying, travel and recycling. Awake gathers relays, check
 * points, path ends and the definition. Activate resets links and distances, and
 * ActivationSequence then switches the relays on over several frames. Once the neighbours are
 * linked, CreateSpline builds the path points from which GetPosition turns a run distance into a
 * world position. lastZ is the run distance of the piece's far end, so its start is found by
 * subtracting the length. Recycling runs at once or in steps, and laying a piece again first
 * finishes the steps still open.
 */
#include "src/track/TrackPiece.h"

#include <algorithm>
#include <cfloat>
#include <limits>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "src/common/Layers.h"
#include "src/track/CRSpline.h"
#include "src/track/Node.h"
#include "src/track/Track.h"
#include "src/track/TrackController.h"
#include "src/track/TrackDatas.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackObject.h"
#include "src/track/TrackPieceData.h"

ENGINE_DEFINE_COMPONENT(TrackPiece)

namespace {

using engine::Vector3;

// Shared by all pieces of a world; a listener tells them apart by the piece passed as the first
// argument.
struct PieceEvents {
  TrackPiece::SegmentEvent willTurn, doTurn, doTurnEnd, envSetChange;
};

PieceEvents& Events() {
  return engine::World::Current().Service<PieceEvents>();
}

// Objects on this layer are never hidden and are switched on last.
constexpr int kKeepLayer = 16;
// The height at which recycled pieces and hidden obstacles are parked. Only y is changed, so x and
// z survive.
constexpr float kRecycledY = -100000;

// Invincibility markers are distance-fade components, known by their type's name; they answer
// the messages "Show" and "Hide".
const engine::TypeInfo* MarkerType() {
  // Null is allowed for: Awake then leaves InvincibleObjects empty.
  return engine::TypeRegistry::Find("FadeShowFadeHide");
}

// Dead references are skipped, so the result can be shorter than the list.
std::vector<Vector3> WorldPoints(const std::vector<engine::Ref<engine::Transform>>& list) {
  std::vector<Vector3> out;
  out.reserve(list.size());
  for (const auto& t : list)
    if (t) out.push_back(t->Position());
  return out;
}

// Samples a branch: its points with one phantom point at each end, pulled to within 2 units.
void SampleBranch(const std::vector<Vector3>& pathPts, const Vector3* before, const Vector3* after,
                  int samplesPerSection, std::vector<Vector3>& out) {
  size_t n = pathPts.size();
  std::vector<Vector3> pts(n + 2);
  for (size_t i = 0; i < n; ++i) pts[i + 1] = pathPts[i];
  // Without a neighbour the phantom point falls on the end point itself.
  pts[0] = before ? *before : pts[1];
  // A neighbour point 10 units away is replaced by one 2 units away in the same direction, so
  // beyond that range only the direction of the adjoining path counts, not its spacing.
  if (Vector3::Distance(pts[1], pts[0]) > 2) pts[0] = pts[1] + (pts[0] - pts[1]).Normalized() * 2;
  pts[n + 1] = after ? *after : pts[n];
  if (Vector3::Distance(pts[n], pts[n + 1]) > 2)
    pts[n + 1] = pts[n] + (pts[n + 1] - pts[n]).Normalized() * 2;
  CRSpline spline(std::move(pts));
  // Equals samplesPerSection * (n - 1), as the phantom points add no section of their own. Four
  // points at 3 per section give 18 - 9 = 9, hence 10 samples with both ends. A single point would
  // make count 0 and the division below 0 / 0, so the caller must pass at least two.
  int count = samplesPerSection * static_cast<int>(n + 2) - 3 * samplesPerSection;
  out.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) out.push_back(spline.Interp(static_cast<float>(i) / count));
}

// Adds up the straight chords between the points, the same measure by which GetPosition steps back
// along the path.
float PolylineLength(const std::vector<Vector3>& path) {
  float len = 0;
  for (size_t i = 1; i < path.size(); ++i) len += Vector3::Distance(path[i - 1], path[i]);
  return len;
}

}  // namespace

TrackPiece::SegmentEvent& TrackPiece::onWillTurnNextSegment() {
  return Events().willTurn;
}
TrackPiece::SegmentEvent& TrackPiece::onDoTurn() {
  return Events().doTurn;
}
TrackPiece::SegmentEvent& TrackPiece::onDoTurnEnd() {
  return Events().doTurnEnd;
}
TrackPiece::SegmentEvent& TrackPiece::onEnvSetChange() {
  return Events().envSetChange;
}

// ---------------------------------------------------------------- set-up

void TrackPiece::Awake() {
  objects.clear();
  for (TrackObject* t : GetComponentsInChildren<TrackObject>(true)) objects.emplace_back(t);
  points.clear();
  for (CheckPoint* c : GetComponentsInChildren<CheckPoint>(true)) points.emplace_back(c);
  if (!zMaximumActive) zMaximum = FLT_MAX;

  // Without a Track at the root the piece keeps its relays and check point groups but gets no
  // node, definition or path, and is not registered.
  Track* track = transform()->Root()->gameObject()->GetComponent<Track>();
  if (!track) {
    engine::Log::Error("Track piece '" + gameObject()->Name() + "' is not under a Track", this);
    return;
  }
  track_ = track;

  node = std::make_shared<Node>();
  node->Initialize(gameObject());
  // GetLastCheckPoint_Z and GetNextCheckPoint_Type scan by index and rely on ascending Z.
  std::stable_sort(CheckPoints.begin(), CheckPoints.end(),
                   [](const TrackCheckPoint& a, const TrackCheckPoint& b) { return a.Z < b.Z; });
  // The definition is copied, so refilling the table later does not change or endanger this piece.
  if (const PieceTypeDefine* d = TrackDatas::FindDefineByType(trackPieceType))
    define = *d;
  else
    define.reset();
  pieceData = GetComponent<TrackPieceData>();

  if (pieceData && pieceData->PathLocations.size() >= 2) {
    PathLocations = pieceData->PathLocations;
    if (!pieceData->Alternate_PathLocations.empty())
      Alternate_PathLocations = pieceData->Alternate_PathLocations;
    // An estimate of 0 counts as not given, and zSize stands in for it.
    EstimateLength = pieceData->EstimateLength != 0 ? pieceData->EstimateLength : zSize;
  } else {
    // Builds a straight path from the piece's origin to local z = zSize, so that the piece and its
    // neighbours find two locations to work with.
    engine::GameObject* holder = engine::GameObject::Create("PathLocations", transform());
    int layer = Layers::Instance().KeepOnHelmet;
    if (layer >= 0) holder->SetLayer(layer);
    engine::GameObject* start = engine::GameObject::Create("start", holder->transform());
    engine::GameObject* end = engine::GameObject::Create("end", holder->transform());
    end->transform()->SetLocalPosition(Vector3(0, 0, zSize));
    PathLocations = {engine::Ref<engine::Transform>(start->transform()),
                     engine::Ref<engine::Transform>(end->transform())};
    EstimateLength = zSize;
  }
  GeneratedPath.clear();
  Alternate_GeneratedPath.clear();

  if (pieceData) {
    const engine::TypeInfo* marker = MarkerType();
    InvincibleObjects.clear();
    // Only objects that carry the marker component are taken over; the others are passed over
    // silently.
    if (marker)
      for (const auto& t : pieceData->InvincibleObjects)
        if (t)
          if (engine::Component* c = t->gameObject()->GetComponent(*marker))
            InvincibleObjects.emplace_back(c);
    if (!pieceData->InvincibleEffects.empty()) InvincibleEffects = pieceData->InvincibleEffects;
    ShowInvincibleRecursiveVisibility(false, false);
  }
  // The relays are later switched on in this order. The z is local to each relay's own parent, and
  // a missing relay counts as 0. Setting the flag makes ActivationSequence skip its own sort by
  // world z.
  if (!hasSorted) {
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
      float za = a ? a->transform()->LocalPosition().z : 0;
      float zb = b ? b->transform()->LocalPosition().z : 0;
      return za < zb;
    });
    hasSorted = true;
  }
  SetEnabled(false);
  // Registered last, so that a root-piece request made by the registration sees a ready piece.
  track->AddToChunks(this);
}

Track* TrackPiece::OwnerTrack() const {
  return track_.Get();
}

// ---------------------------------------------------------------- type tests

const PieceTypeDefine* TrackPiece::Def(const char* test) const {
  // The test's name serves only the log message. The callers turn a null result into the answer
  // false.
  if (define) return &*define;
  engine::Log::Error("Track piece '" + gameObject()->Name() + "' of type " +
                         engine::EnumName(trackPieceType) + " has no definition (" + test + ")",
                     this);
  return nullptr;
}

bool TrackPiece::IsSquare() const {
  const auto* d = Def("IsSquare");
  return d && d->IsSquare;
}
bool TrackPiece::IsTurn() const {
  const auto* d = Def("IsTurn");
  return d && (d->IsTurnLeft || d->IsTurnRight || d->IsJunction);
}
// A junction counts as a left and as a right turn, so both tests can be true for one piece;
// IsJunction tells the cases apart.
bool TrackPiece::IsTurnLeft() const {
  const auto* d = Def("IsTurnLeft");
  return d && (d->IsTurnLeft || d->IsJunction);
}
bool TrackPiece::IsTurnRight() const {
  const auto* d = Def("IsTurnRight");
  return d && (d->IsTurnRight || d->IsJunction);
}
bool TrackPiece::IsJunction() const {
  const auto* d = Def("IsJunction");
  return d && d->IsJunction;
}
bool TrackPiece::IsSlope() const {
  const auto* d = Def("IsSlope");
  return d && d->IsSlope;
}
bool TrackPiece::IsNormal() const {
  const auto* d = Def("IsNormal");
  return d && d->isNormal;
}
bool TrackPiece::IsStaingtAndZslop() const {
  const auto* d = Def("IsStaingtAndZslop");
  return d && (d->pieceType == TrackPieceType::ZStaight || d->pieceType == TrackPieceType::ZSlope);
}
// Unlike the tests around it, this one takes a missing definition as normal and logs nothing.
TrackPieceTypeCategory TrackPiece::Category() const {
  return define ? define->TrackCategory : TrackPieceTypeCategory::kTrackPieceCategoryNormal;
}
bool TrackPiece::IsEnvironmentEndToStart() const {
  const auto* d = Def("IsEnvironmentEndToStart");
  return d && d->TrackCategory == TrackPieceTypeCategory::kTrackPieceCategoryEnvironmentPortal;
}
bool TrackPiece::IsSubEnvEndToStart() const {
  const auto* d = Def("IsSubEnvEndToStart");
  return d &&
         d->TrackCategory == TrackPieceTypeCategory::kTrackPieceCategorySubEnvironmentEndToStart;
}
bool TrackPiece::IsIntro() const {
  const auto* d = Def("IsIntro");
  return d && d->TrackCategory == TrackPieceTypeCategory::kTrackPieceCategoryIntro;
}
bool TrackPiece::IsChest() const {
  const auto* d = Def("IsChest");
  return d && d->TrackCategory == TrackPieceTypeCategory::kTrackPieceCategoryChest;
}
bool TrackPiece::IsJetpackLanding() const {
  const auto* d = Def("IsJetpackLanding");
  return d && d->TrackCategory == TrackPieceTypeCategory::kTrackPieceCategoryJetpackLanding;
}

// Asks whether a later piece of the forced chain is still active. This piece's own state is not
// considered, and a chain that leads back here ends the walk.
bool TrackPiece::IsAlwaysTurnOnActive() const {
  if (!IsalwaysTurn) return false;
  // The chain may loop back on itself in bad data; each piece is looked at once.
  std::unordered_set<const TrackPiece*> seen{this};
  for (TrackPiece* p = forceNextTrack.Get(); p && seen.insert(p).second;
       p = p->forceNextTrack.Get())
    if (p->IsActive()) return true;
  return false;
}

// ---------------------------------------------------------------- lifecycle

void TrackPiece::Activate() {
  // The piece may be laid again while its recycling is still spread over frames. Left open, a
  // later RecycleStep would switch off relays of the freshly laid piece. Finishing also parks the
  // piece far below, so its new position must be set after this call.
  FinishRecycle();
  isActive_ = true;
  // Gives each laying its own number, by which a running ActivationSequence notices that it has
  // been overtaken.
  ++activations_;
  DistanceSinceLastTurn = DistanceSinceLastJunction = lastZ = 0;
  DistanceSinceLastEnvironmentChange = DistanceSinceLastPortalZ = DistanceSinceLastSubEnvChange = 0;
  currentSegment_ = 0;
  UseAlternaterGeneratedPath = false;
  PreviousTrackPiece.Reset();
  NextTrackPiece.Reset();
  Alternate_NextTrackPiece.Reset();
}

// Does the whole recycling in one call and cancels a stepwise one. Relays that RecycleStep has
// already switched off are told again, so their listeners must bear a repeat. The links to the
// neighbours stay; Restart and Activate clear them.
void TrackPiece::Deactivate() {
  isActive_ = false;
  recyclePending_ = false;
  for (const auto& r : objects)
    if (r) r->Deactivate();
  ShowInvincibleRecursiveVisibility(false, false);
  Vector3 p = transform()->Position();
  transform()->SetPosition(Vector3(p.x, kRecycledY, p.z));
  SetEnabled(false);
}

// Only marks the piece: its relays and position are untouched until RecycleStep runs. A repeated
// call returns early, since resetting recycleNext_ would lose the progress made.
void TrackPiece::BeginRecycle() {
  if (recyclePending_) return;
  isActive_ = false;
  recyclePending_ = true;
  recycleNext_ = 0;
  SetEnabled(false);
}

// Returns true when nothing is left to do, also when no recycling was pending. The budget counts
// relays really switched off, and dead references cost nothing. Ten live relays at a budget of 4
// take three calls, with 4, 4 and 2 relays.
bool TrackPiece::RecycleStep(int budget) {
  if (!recyclePending_) return true;
  // The same order and the same steps as Deactivate, only not all in one frame.
  for (; recycleNext_ < objects.size() && budget > 0; ++recycleNext_)
    if (TrackObject* r = objects[recycleNext_].Get()) {
      r->Deactivate();
      --budget;
    }
  // The piece keeps its place until the last relay is done; only then are the markers hidden and
  // the piece parked.
  if (recycleNext_ < objects.size()) return false;
  recyclePending_ = false;
  ShowInvincibleRecursiveVisibility(false, false);
  Vector3 p = transform()->Position();
  transform()->SetPosition(Vector3(p.x, kRecycledY, p.z));
  return true;
}

void TrackPiece::FinishRecycle() {
  if (recyclePending_) RecycleStep(std::numeric_limits<int>::max());
}

void TrackPiece::Restart() {
  Deactivate();
  UseAlternaterGeneratedPath = false;
  PreviousTrackPiece.Reset();
  NextTrackPiece.Reset();
  Alternate_NextTrackPiece.Reset();
}

// Switches the relays on within one call, without the waits and the check point draw of
// ActivationSequence. The active flag is read again each time because a listener may recycle the
// piece.
void TrackPiece::ActiveObject() {
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!isActive_) break;
    TrackObject* r = objects[i].Get();
    if (r && r->gameObject()->ActiveInHierarchy()) r->Activate();
  }
}

// The reference is taken by value so that the coroutine keeps its own copy across the waits.
engine::Routine TrackPiece::ActivationSequence(engine::Ref<TrackPiece> piece) {
  TrackPiece* p = piece.Get();
  if (!p) co_return;
  // A later laying of the same piece takes over from this one.
  const uint64_t serial = p->activations_;
  // Must be asked again after each wait: the piece may have been destroyed or laid anew meanwhile,
  // and the raw pointer p is then no longer good to use.
  auto current = [&]() -> TrackPiece* {
    TrackPiece* q = piece.Get();
    return q && q->activations_ == serial ? q : nullptr;
  };
  if (TrackController* tc = TrackController::Instance()) {
    // Entered before the first wait, so the controller counts the piece as laid while its relays
    // are still being switched on.
    tc->activeTrackPieces.push_back(piece);
    // Laying the landing piece clears the flight start that the controller keeps.
    if (p->trackPieceType == TrackPieceType::Jetpacklanding) {
      tc->FlyOnFirstTrackPiece.Reset();
      tc->FlyOnCharacterZ = 0;
    }
  }
  // Obstacles hidden during the previous laying would otherwise stay parked far below.
  p->RestoreHiddenObstacles();
  // Runs to its end first, so that the activity tests below see the randomized state of the
  // objects.
  co_await Node::PerformRecursiveRandomizer(p->node,
                                            engine::Ref<engine::GameObject>(p->gameObject()), true);
  if (!(p = current())) co_return;
  TrackController* tc = TrackController::Instance();
  // A piece laid while the markers are showing has to start with its own shown too.
  p->ShowInvincibleRecursiveVisibility(tc && tc->showInvincibleRecursiveVisibility, false);
  if (!p->hasSorted) {
    std::stable_sort(p->objects.begin(), p->objects.end(), [](const auto& a, const auto& b) {
      float za = a ? a->transform()->Position().z : 0;
      float zb = b ? b->transform()->Position().z : 0;
      return za < zb;
    });
    p->hasSorted = true;
  }
  // One relay is switched on per frame: 30 active relays take 30 frames, while inactive ones cost
  // no frame. The loop ends as soon as the piece is no longer active.
  for (size_t i = 0;; ++i) {
    if (!(p = current()) || !p->IsActive() || i >= p->objects.size()) break;
    TrackObject* r = p->objects[i].Get();
    if (r && r->gameObject()->ActiveInHierarchy()) {
      r->Activate();
      co_await engine::NextFrame();
    }
  }
  if (!(p = current())) co_return;
  // Each active group contributes one drawn point, so the check points can differ from laying to
  // laying. The new list is collected and sorted apart, and the old one stays in use until then.
  // Without groups the authored list remains.
  if (!p->points.empty()) {
    std::vector<TrackCheckPoint> list;
    for (size_t i = 0;; ++i) {
      if (!(p = current())) co_return;
      if (i >= p->points.size()) break;
      CheckPoint* cp = p->points[i].Get();
      if (cp && cp->gameObject()->ActiveInHierarchy() && !cp->points.empty()) {
        list.push_back(cp->GetRandomCheckPoint());
        co_await engine::NextFrame();
      }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const TrackCheckPoint& a, const TrackCheckPoint& b) { return a.Z < b.Z; });
    p->CheckPoints = std::move(list);
  }
  p->SetEnabled(true);
}

// Without piece data zSize counts, whatever the estimate says; an estimate of 0 falls back to
// zSize as well.
float TrackPiece::LayLength() const {
  float len = pieceData ? EstimateLength : zSize;
  return len == 0 ? zSize : len;
}

// ---------------------------------------------------------------- path

bool TrackPiece::CreateSpline(std::string* error) {
  GeneratedPath.clear();
  Alternate_GeneratedPath.clear();
  TrackPiece* next = NextTrackPiece.Get();
  // A piece without a successor is no error: it reports success with both paths empty, and the
  // call has to be repeated once the link is set.
  if (!next) return true;
  // A square piece uses its locations unsampled, which keeps the corners sharp and makes segment
  // numbers equal location indices.
  if (IsSquare()) {
    if (PathLocations.size() >= 2) GeneratedPath = WorldPoints(PathLocations);
    if (Alternate_PathLocations.size() >= 2)
      Alternate_GeneratedPath = WorldPoints(Alternate_PathLocations);
  } else {
    TrackPiece* prev = PreviousTrackPiece.Get();
    auto branch = [&](const std::vector<engine::Ref<engine::Transform>>& own,
                      const std::vector<engine::Ref<engine::Transform>>* prevList,
                      const std::vector<engine::Ref<engine::Transform>>* nextList, int perSection,
                      std::vector<Vector3>& out) {
      std::vector<Vector3> pts = WorldPoints(own);
      if (pts.size() < 2) return;
      Vector3 before, after;
      bool hasBefore = false, hasAfter = false;
      // Takes the predecessor's second to last location, and below the successor's second one.
      // Where pieces join end to end, the nearest location would fall on this piece's own end and
      // give no direction.
      if (prevList && prevList->size() >= 2) {
        if (auto& t = (*prevList)[prevList->size() - 2]) {
          before = t->Position();
          hasBefore = true;
        }
      }
      if (nextList && nextList->size() >= 2) {
        if (auto& t = (*nextList)[1]) {
          after = t->Position();
          hasAfter = true;
        }
      }
      SampleBranch(pts, hasBefore ? &before : nullptr, hasAfter ? &after : nullptr, perSection,
                   out);
    };
    // The main branch gets 3 samples per section and the second one 5, so two locations become 4
    // and 6 points.
    if (PathLocations.size() >= 2)
      branch(PathLocations, prev ? &prev->PathLocations : nullptr, &next->PathLocations, 3,
             GeneratedPath);
    // The second branch's end tangent comes from the main successor's second branch.
    if (Alternate_PathLocations.size() >= 2)
      branch(Alternate_PathLocations, prev ? &prev->Alternate_PathLocations : nullptr,
             &next->Alternate_PathLocations, 5, Alternate_GeneratedPath);
  }
  GeneratedPathLength = PolylineLength(GeneratedPath);
  if (!Alternate_GeneratedPath.empty())
    Alternate_GeneratedPathLength = PolylineLength(Alternate_GeneratedPath);
  if (GeneratedPath.empty()) {
    if (error) *error = "piece '" + gameObject()->Name() + "' has a successor but no main path";
    return false;
  }
  return true;
}

// x is the sideways place and z the run distance. The w of the result is the index of the segment
// used. A given trans is also turned to face along that segment.
engine::Vector4 TrackPiece::GetPosition(float x, float z, engine::Transform* trans,
                                        bool alternate) const {
  const auto& path = alternate ? Alternate_GeneratedPath : GeneratedPath;
  // Without a path the answer is the piece's origin and segment 0.
  if (path.size() < 2) {
    Vector3 p = transform()->Position();
    return engine::Vector4(p.x, p.y, p.z, 0);
  }
  int i = static_cast<int>(path.size()) - 1;
  // Walks back from the far end until a segment starts before z. With lastZ = 300 and three
  // segments of 30, z = 250 passes the start at 270 and stops at 240: segment 1, 10 units in. A z
  // outside the piece is extended in a straight line from the first or last segment.
  float start = lastZ;
  while (i > 0) {
    start -= Vector3::Distance(path[i], path[i - 1]);
    --i;
    if (start < z) break;
  }
  Vector3 dir = (path[i + 1] - path[i]).Normalized();
  Vector3 right;
  if (trans) {
    // A segment of zero length has no direction, so trans keeps its rotation and its present right
    // side is used.
    if (dir.SqrMagnitude() > 0) trans->SetRotation(engine::Quaternion::LookRotation(dir));
    right = trans->Right();
  } else {
    right = dir.SqrMagnitude() > 0 ? engine::Quaternion::LookRotation(dir) * Vector3::Right()
                                   : Vector3::Right();
  }
  // x = 20 is the middle of the path: 0 lies 20 units to its left and 40 lies 20 units to its
  // right.
  Vector3 p = path[i] + dir * (z - start) + right * (x - 20);
  return engine::Vector4(p.x, p.y, p.z, static_cast<float>(i));
}

void TrackPiece::SetCurrentSegment(int s) {
  // Stored before the events are raised, so their listeners already find the new segment.
  currentSegment_ = s;
  const PieceTypeDefine* d = Def("CurrentSegment");
  if (!d) return;
  if (d->IsTurnLeft || d->IsTurnRight || d->IsJunction) {
    // Only square turns announce the coming turn here, and not while the runner is moving back.
    if (d->IsSquare && s == 1) {
      const auto& hooks = TrackHooks::Instance();
      if (!(hooks.moveBack && hooks.moveBack())) onWillTurnNextSegment().Invoke(this, s);
    }
    // At 3 samples per section, segment 3 of a smoothed main path starts at the second location.
    if ((d->IsSquare && s == 2) || (!d->IsSquare && s == 3)) onDoTurn().Invoke(this, s);
    // A path of N points has the segments 0 to N - 2, so this is the last one. On a square path of
    // 4 points that is segment 2, and the turn and its end are raised in the same call, in this
    // order.
    if (s == static_cast<int>(CurrentPath().size()) - 2) onDoTurnEnd().Invoke(this, s);
  }
  if (d->TrackCategory == TrackPieceTypeCategory::kTrackPieceCategoryEnvironmentPortal &&
      s == static_cast<int>(PathLocations.size()) - 2)
    onEnvSetChange().Invoke(this, s);
}

// ---------------------------------------------------------------- obstacles and markers

void TrackPiece::DeactivateObstacles(float maxZ) {
  if (NoClearOb) return;
  std::vector<engine::Transform*> kids = transform()->Children();
  for (engine::Transform* c : kids) HideWalk(c, maxZ);
}

// A flagged object is moved as a whole and its children are not visited; an unflagged one is only
// searched. The kept layer ends the walk for everything beneath it.
void TrackPiece::HideWalk(engine::Transform* o, float maxZ) {
  engine::GameObject* go = o->gameObject();
  if (go->Layer() == kKeepLayer) return;
  bool flagged = go->GetComponent<FlagObject>() != nullptr;
  if (!flagged) {
    std::vector<engine::Transform*> kids = o->Children();
    for (engine::Transform* c : kids) HideWalk(c, maxZ);
    return;
  }
  // The run distance of the obstacle's point nearest to the piece's origin.
  Vector3 point = o->Position();
  if (const auto* collider = go->GetComponent<engine::Collider>())
    point = collider->ClosestPoint(transform()->Position());
  // lastZ - EstimateLength is the run distance of the piece's origin. In a piece of length 90 that
  // ends at 300, a point at local z 40 lies at 40 + 300 - 90 = 250 and is hidden when maxZ is
  // greater.
  float z = transform()->InverseTransformPoint(point).z + lastZ - EstimateLength;
  if (z >= maxZ) return;
  // Only the first position is recorded. Hiding the object again would store the parked height,
  // and RestoreHiddenObstacles would put it back there.
  auto it = std::find_if(hiddenObstacles.begin(), hiddenObstacles.end(),
                         [o](const HiddenObstacle& h) { return h.transform.Get() == o; });
  if (it == hiddenObstacles.end())
    hiddenObstacles.push_back({engine::Ref<engine::Transform>(o), o->LocalPosition()});
  Vector3 p = o->LocalPosition();
  o->SetLocalPosition(Vector3(p.x, kRecycledY, p.z));
}

void TrackPiece::RestoreHiddenObstacles() {
  for (const auto& h : hiddenObstacles)
    if (engine::Transform* t = h.transform.Get()) t->SetLocalPosition(h.localPosition);
  // Emptied so that the next hiding records the positions afresh.
  hiddenObstacles.clear();
}

void TrackPiece::ShowMarkers(bool enable) {
  for (const auto& m : InvincibleObjects) {
    engine::Component* c = m.Get();
    if (!c) continue;
    // The method is looked up by name at run time, so a marker that lacks it is passed over.
    if (const auto* method = c->Type().FindMethod(enable ? "Show" : "Hide")) (*method)(*c, {});
  }
  for (const auto& e : InvincibleEffects)
    if (e) e->gameObject()->SetActive(enable);
}

void TrackPiece::ShowInvincibleRecursiveVisibility(bool enable, bool inChildren) {
  if (!inChildren) {
    ShowMarkers(enable);
    return;
  }
  // Depth first, main branch before the second; each piece once, since stale links of
  // recycled pieces could lead back.
  std::vector<TrackPiece*> stack{this};
  std::unordered_set<TrackPiece*> seen;
  while (!stack.empty()) {
    TrackPiece* p = stack.back();
    stack.pop_back();
    if (!p || !seen.insert(p).second) continue;
    p->ShowMarkers(enable);
    // The last entry pushed is taken first, so the main successor has to go on after the second
    // one.
    stack.push_back(p->Alternate_NextTrackPiece.Get());
    stack.push_back(p->NextTrackPiece.Get());
  }
}

// Gives the run distance of the last check point at or before the runner, or the piece's start
// when it has none. With lastZ = 300, length 100 and check points at 10, 50 and 80, a runner at
// 260 is at local 60, so the answer is 50 + 200 = 250.
float TrackPiece::GetLastCheckPoint_Z(float characterZ) const {
  float start = lastZ - EstimateLength;
  if (CheckPoints.empty()) return start;
  float local = characterZ - lastZ + EstimateLength;
  size_t idx = 0;
  // Stops at index 1 because an unsigned index cannot go below 0. Index 0 is the default, so a
  // runner ahead of every check point's reach still gets the first one.
  for (size_t i = CheckPoints.size() - 1; i >= 1; --i)
    if (CheckPoints[i].Z <= local) {
      idx = i;
      break;
    }
  return CheckPoints[idx].Z + start;
}

// Looks for the first check point at or beyond the runner and falls back to the last one when all
// lie behind. "Z" is answered in the piece's local distance, not as a run distance as in
// GetLastCheckPoint_Z. An unknown type gives an empty value, and a piece without check points
// knows only the track number 1.
TrackPiece::CheckPointValue TrackPiece::GetNextCheckPoint_Type(const std::string& type,
                                                               float characterZ) const {
  if (CheckPoints.empty()) {
    if (type == "TrackNumber") return 1;
    return std::monostate{};
  }
  float local = characterZ - lastZ + EstimateLength;
  size_t idx = CheckPoints.size() - 1;
  for (size_t i = 0; i < CheckPoints.size(); ++i)
    if (CheckPoints[i].Z >= local) {
      idx = i;
      break;
    }
  if (type == "TrackNumber") return CheckPoints[idx].TrackNumber;
  if (type == "Z") return CheckPoints[idx].Z;
  return std::monostate{};
}
