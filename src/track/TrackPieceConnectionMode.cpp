/*
 * Grows the laid chain of track pieces at its end. AttachRandomPiece first lays the types the end
 * still owes, then asks MoveForward for a type allowed by the distances stored on the last piece.
 * AttachType has Draw pick a free pooled piece of that type, falling back to plain ones, and
 * AttachPiece links, places and measures it. Those measurements feed the next choice, so pieces
 * must be attached in chain order. The last laid piece and the forced-successor gate are shared
 * through a service of the current world, and ActivePieceTypes carries the allowed types from
 * MoveForward to Draw.
 */
#include "src/track/TrackPieceConnectionMode.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/track/Track.h"
#include "src/track/TrackController.h"
#include "src/track/TrackDatas.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"
#include "src/track/TrackPieceController.h"

using T = TrackPieceType;
using C = TrackPieceTypeCategory;

namespace {

// Shared by all callers within one world; the public accessors hand out references into it, so
// assigning through them changes this state.
struct ConnectionState {
  engine::Ref<TrackPiece> lastLaid;
  // The runner's z when a forced successor was last taken, not the chain's length.
  float lastZ = 0;
  // While true, Draw may also take a linked successor whose IsforceNext flag is off; taking one
  // clears it.
  bool canMoveMultipe = false;
  // The runner's z when MoveForward last chose ZSquareJunction.
  float tLastZ = 0;
  engine::Ref<TrackPiece> previousSubEnvTransition;
};

ConnectionState& Connection() {
  return engine::World::Current().Service<ConnectionState>();
}

float RunnerZ() {
  return TrackHooks::Instance().CharacterZ();
}

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// The sub-environment a successor of prev belongs to.
int SubEnvAfter(const TrackPiece* prev) {
  // A transition into sub-environment 2 makes successors come from subscene 2; after other pieces
  // they stay in the piece's own subscene.
  return prev->Category() == C::kTrackPieceCategorySubEnvironmentEndToStart ? prev->nextSubEnv
                                                                            : prev->subscene;
}

// Free means not laid, and either parked far below the world or still being recycled. Null is not
// idle; without a controller the laid test is skipped.
bool IsIdle(const TrackController* tc, const TrackPiece* p) {
  // A piece still being recycled is free already: laying it again finishes the recycling first.
  return p && !(tc && tc->IsLaid(p)) &&
         (p->RecyclePending() || p->transform()->Position().y <= -500);
}

// Static, so the pointer MoveForward takes to it stays valid after the call.
const Environment& DefaultEnvironment() {
  static const Environment env;
  return env;
}

}  // namespace

struct TrackPieceConnectionMode::DrawOptions {
  // Whether a type without an idle piece is replaced by another candidate type of the draw.
  bool redraw = false;
  // Whether the last laid piece's forced successor is taken first.
  bool forced = true;
  // An empty function accepts every piece. It also applies to the forced successor, and rejected
  // pieces never enter the weighted choice.
  std::function<bool(const TrackPiece*)> accept;
};

engine::Ref<TrackPiece>& TrackPieceConnectionMode::LastLaytrackPiece() {
  return Connection().lastLaid;
}
float& TrackPieceConnectionMode::LastZ() {
  return Connection().lastZ;
}
bool& TrackPieceConnectionMode::canMoveMultipe() {
  return Connection().canMoveMultipe;
}
float& TrackPieceConnectionMode::TLastZ() {
  return Connection().tLastZ;
}
engine::Ref<TrackPiece>& TrackPieceConnectionMode::PreviousSubEnvTransitionTrackPiece() {
  return Connection().previousSubEnvTransition;
}

// ---------------------------------------------------------------- extending the chain

void TrackPieceConnectionMode::AttachRandomPiece(TrackPiece* trackPiece, bool alternateRoute,
                                                 std::vector<TrackPieceType>& queueList, int turn) {
  TrackPiece* p = trackPiece;
  if (!p) return;
  TrackController* tc = TrackController::Instance();
  bool alternate = alternateRoute;
  // Types the chain end still owes (a compound piece's middles and end, a definition's
  // post-pieces) come first, in order.
  if (p->PostPieces) {
    // The debt is taken off the piece before it is paid, so a later extension from the same piece
    // cannot lay it twice.
    std::vector<TrackPieceType> pending = std::move(*p->PostPieces);
    p->PostPieces.reset();
    for (TrackPieceType type : pending) {
      // A type that cannot be laid is skipped and the end stays put. The alternate link is used
      // for the first piece that succeeds; the rest follow on that piece's main link.
      if (TrackPiece* q = AttachType(p, type, alternate, false)) {
        p = q;
        alternate = false;
      }
    }
  }

  // Read before MoveForward pops the queue. A queued type must not be redrawn, because MoveForward
  // then returns without rebuilding ActivePieceTypes and a redraw would use an old list.
  bool queued = !queueList.empty();
  TrackPieceType t = MoveForward(p, p->lastZ, queueList, turn);
  const PieceTypeDefine* d = TrackDatas::FindDefineByType(t);
  if (!d) {
    engine::Log::Error("ERROR!!! '" + engine::EnumName(t) +
                       "' is NOT in the current pool! Expect game crash!");
    return;
  }
  if (d->PrePieces)
    for (TrackPieceType pre : *d->PrePieces)
      if (TrackPiece* q = AttachType(p, pre, false, false)) p = q;

  TrackPiece* n = AttachType(p, t, alternate, !queued);
  if (!n) {
    engine::Log::Error("ERROR!!! '" + engine::EnumName(t) +
                       "' does NOT have any prefabs! Expect game crash!");
    return;
  }
  if (n->define) {
    // The laid piece's own definition is used, not that of t, since a redraw, a fallback or a
    // forced successor can yield another type.
    const PieceTypeDefine& dn = *n->define;
    if (dn.TrackCategory == C::kTrackPieceCategoryCompoundPieceStart) {
      // The upper bound of Range is exclusive, hence hi + 1: a minimum of 2 and a maximum of 4
      // give 2, 3 or 4 middles. A maximum not above the minimum gives the minimum, and negative
      // counts become 0.
      int lo = dn.CompoundPieceMinMiddleCount, hi = dn.CompoundPieceMaxMiddleCount;
      int k = hi > lo ? engine::Random::Range(lo, hi + 1) : std::max(lo, 0);
      std::vector<TrackPieceType> post(static_cast<size_t>(std::max(k, 0)),
                                       dn.CompoundPieceMiddleType);
      post.push_back(dn.CompoundPieceEndType);
      // With k = 2 this holds middle, middle, end. They are laid by the next extension from n, and
      // the early return keeps a chest from splitting the compound.
      n->PostPieces = std::move(post);
      return;
    }
    // Both exits get the same requested type, main link first, and this call ends because the
    // chain now has two ends.
    if (dn.IsJunction) {
      AttachType(n, dn.AfterJunctionPiece, false, false);
      AttachType(n, dn.AfterJunctionPiece, true, false);
      return;
    }
    // A piece whose forced successor must follow it gets that first; the chest comes later.
    bool owesSuccessor = n->forceNextTrack && n->forceNextTrack->IsforceNext;
    // Whichever piece closes the chain after the chest attempt; it becomes the chest only if that
    // was really attached.
    TrackPiece* end = n;
    if (tc && tc->canLayChest && !owesSuccessor && tc->nextChestIndex >= 0 &&
        tc->nextChestIndex < static_cast<int>(tc->chestZ.size()) &&
        n->lastZ >= static_cast<float>(tc->chestZ[tc->nextChestIndex])) {
      // Only a chest will do here; without a free one the rule tries again later.
      DrawOptions chest;
      // With the forced rule on, Draw could return a linked successor in place of a chest.
      chest.forced = false;
      if (TrackPiece* c = Draw(n, T::Chest, false, chest)) {
        // Draw does not record what it picks, and AttachType, which does, is bypassed here because
        // it would fall back to a straight piece.
        LastLaytrackPiece() = c;
        if (AttachPiece(n, c, false)) end = c;
      }
    }
    // Owed by whatever ends the chain now, so the next extension finds them.
    if (dn.PostPieces && !dn.PostPieces->empty()) end->PostPieces = *dn.PostPieces;
  }
  // If the last forced successor was taken at runner z 5000, the gate opens at 25000. Compound
  // starts and junctions return earlier and leave it unchanged.
  canMoveMultipe() = RunnerZ() - LastZ() >= 20000;

  // Forced successors follow at once; each forcer is followed once, so a loop in the links
  // cannot keep this going.
  TrackPiece* q = n;
  std::unordered_set<TrackPiece*> seen;
  // AttachType updates the last laid piece, so each pass looks at the piece just added. The loop
  // ends at a piece with no obligatory successor, at one seen before, or when nothing can be laid.
  while (TrackPiece* last = LastLaytrackPiece().Get()) {
    TrackPiece* f = last->forceNextTrack.Get();
    if (!f || !f->IsforceNext || !seen.insert(last).second) break;
    // Asks by type, but Draw prefers the linked piece itself while it is free and acceptable;
    // otherwise another piece of that type can serve.
    TrackPiece* laid = AttachType(q, f->trackPieceType, false, false);
    if (!laid) break;
    q = laid;
  }
}

// ---------------------------------------------------------------- choosing the next type

TrackPieceType TrackPieceConnectionMode::MoveForward(TrackPiece* previousPiece, float z,
                                                     std::vector<TrackPieceType>& queueList,
                                                     int turn) {
  // The queue belongs to the caller and shrinks by one per call. Queued types bypass every
  // distance and turn limit below.
  if (!queueList.empty()) {
    TrackPieceType t = queueList.front();
    queueList.erase(queueList.begin());
    return t;
  }
  TrackPiece* prev = previousPiece;
  TrackController* tc = TrackController::Instance();
  TrackPieceController& tpc = TrackPieceController::Instance();
  Track* track = tc ? tc->currentTrack.Get() : nullptr;
  const Environment* envp = track ? track->GetEnvironment() : nullptr;
  if (!envp && tc) envp = TrackDatas::FindEnvData(tc->firstEnvType);
  if (!envp) {
    engine::Log::Error("No environment record for the piece choice; default limits apply");
    envp = &DefaultEnvironment();
  }
  const Environment& env = *envp;

  bool limits = tc ? tc->limitTurns : true;
  bool turnAllowed = true, mustTurn = false, mustJunction = false, envAllowTurn = true;
  // Example with turn distances 200 to 600 and a junction minimum of 1000: at 199 since the last
  // turn neither is allowed; at 600 a turn is due, unless the junction distance exceeds 1000, when
  // a junction is due instead. Both are never due together. With limits off, nothing is forced
  // here.
  if (limits) {
    float dT = prev->DistanceSinceLastTurn, dJ = prev->DistanceSinceLastJunction;
    turnAllowed = dT >= static_cast<float>(env.MinDistanceBetweenTurns);
    bool junctionDue = dJ > static_cast<float>(env.MinDistanceBetweenJunctions);
    mustJunction = turnAllowed && junctionDue;
    mustTurn = turnAllowed && dT >= static_cast<float>(env.MaxDistanceBetweenTurns) && !junctionDue;
    turnAllowed = turnAllowed && env.allowTurn;
    mustJunction = mustJunction && env.allowTurn;
    mustTurn = mustTurn && env.allowTurn;
    envAllowTurn = env.allowTurn;
  }

  static const SubEnv kNoSub;
  const SubEnv* subp = tc ? tc->GetSubScene(SubEnvAfter(prev)) : nullptr;
  const SubEnv& sub = subp ? *subp : kNoSub;
  mustTurn = mustTurn && sub.allowTurn;
  mustJunction = mustJunction && sub.allowTurn;

  bool subEndAllowed = false, mustSubEnd = false;
  // Changing needs at least two sub-environments. With lengths 500 to 1500, a change is allowed
  // from just above 500 and required above 1500. Turn and junction demands are then dropped, so
  // that a type need not satisfy both at once.
  if (track && track->subEnvs.size() >= 2) {
    float dS = prev->DistanceSinceLastSubEnvChange;
    subEndAllowed = dS > static_cast<float>(sub.minLength);
    if (dS > static_cast<float>(sub.maxLength)) {
      mustSubEnd = subEndAllowed = true;
      mustTurn = mustJunction = false;
    }
  }

  bool portalAllowed = false, mustPortal = false;
  const TrackHooks& hooks = TrackHooks::Instance();
  bool debug = hooks.debugSwitch && hooks.debugSwitch();
  if (!debug && sub.allowEnvEnd &&
      prev->DistanceSinceLastEnvironmentChange > static_cast<float>(env.minLength)) {
    portalAllowed = true;
    // A due junction holds the portal back, and a due turn postpones it. Otherwise the portal
    // outranks a due sub-environment change: that change has already cleared mustTurn, so
    // mustPortal becomes true and mustSubEnd false.
    if (prev->DistanceSinceLastPortalZ > static_cast<float>(env.maxIntervalLength) &&
        !mustJunction) {
      mustPortal = !mustTurn;
      mustSubEnd = mustSubEnd && mustTurn;
      subEndAllowed = subEndAllowed && mustTurn;
    }
  }

  // Rebuilt on each unqueued choice; Draw later removes from this same list the types it finds no
  // piece for.
  tpc.ActivePieceTypes.clear();
  Track::Pool* pool = tpc.TrackPieces();
  // A missing pool leaves the list empty, which ends in the straight-piece fallback below.
  for (int v = 0; v < kTrackPieceTypeCount && pool; ++v) {
    auto type = static_cast<TrackPieceType>(v);
    auto it = pool->find(type);
    if (it == pool->end() || it->second.empty()) continue;
    const PieceTypeDefine* d = TrackDatas::FindDefineByType(type);
    if (!d) {
      engine::Log::Error("Pool type " + engine::EnumName(type) + " has no definition");
      continue;
    }
    bool anyTurn = d->IsTurnLeft || d->IsTurnRight || d->IsJunction;
    // Types not marked normal never come from this random choice; they can still arrive through
    // the queue, pre-pieces, post-pieces or forced links.
    if (!d->isNormal) continue;
    if (mustPortal && d->TrackCategory != C::kTrackPieceCategoryEnvironmentPortal) continue;
    if (mustSubEnd && d->TrackCategory != C::kTrackPieceCategorySubEnvironmentEndToStart) continue;
    if (mustTurn && !(d->IsTurnLeft || d->IsTurnRight)) continue;
    // Under limits a junction passes only when due, and then nothing else does. Without limits it
    // competes like other types.
    if (mustJunction ? !d->IsJunction : (limits && d->IsJunction)) continue;
    if (d->TrackCategory == C::kTrackPieceCategorySubEnvironmentEndToStart && !subEndAllowed)
      continue;
    if (d->TrackCategory == C::kTrackPieceCategoryEnvironmentPortal && !portalAllowed) continue;
    if (!(turnAllowed && sub.allowTurn) && anyTurn) continue;
    // The turn count bounds each direction: at 3 left turns drop out while right ones remain, and
    // at -3 the reverse. From -2 to 2 both are open.
    if (d->IsTurnLeft && !(turn < 3 && envAllowTurn && sub.allowTurn)) continue;
    if (d->IsTurnRight && !(turn >= -2 && envAllowTurn && sub.allowTurn)) continue;
    tpc.ActivePieceTypes.push_back(type);
  }
  if (tpc.ActivePieceTypes.empty()) {
    engine::Log::Error("Cannot Find a valid piece at distance " + Number(z) + " in world");
    return T::ZStaight;
  }
  tpc.Recalculate();
  TrackPieceType t = tpc.GetRandomActive();
  // Recorded when chosen, before a piece has been drawn or laid.
  if (t == T::ZSquareJunction) TLastZ() = RunnerZ();
  return t;
}

// ---------------------------------------------------------------- drawing a piece

TrackPiece* TrackPieceConnectionMode::GetRandomTrackPieceByType(TrackPiece* trackPiece,
                                                                TrackPieceType pieceType,
                                                                bool alternate) {
  // Redrawing relies on ActivePieceTypes as MoveForward left it. The result is neither attached
  // nor recorded as last laid; both are left to the caller.
  DrawOptions o;
  o.redraw = true;
  return Draw(trackPiece, pieceType, alternate, o);
}

// Each pass either returns or strikes the failed type from ActivePieceTypes and tries another, so
// the loop runs out of types. A type absent from the pool returns null at once, even with redraw
// on.
TrackPiece* TrackPieceConnectionMode::Draw(TrackPiece* prev, TrackPieceType type, bool alternate,
                                           const DrawOptions& options) {
  if (!prev) return nullptr;
  TrackController* tc = TrackController::Instance();
  TrackPieceController& tpc = TrackPieceController::Instance();
  auto accepted = [&](const TrackPiece* p) { return !options.accept || options.accept(p); };
  for (;;) {
    Track::Pool* pool = tpc.TrackPieces();
    if (!pool) return nullptr;
    auto it = pool->find(type);
    if (it == pool->end()) return nullptr;

    // A forced successor comes first, whatever the type, but only when it is free.
    if (TrackPiece* last = options.forced ? LastLaytrackPiece().Get() : nullptr) {
      TrackPiece* f = last->forceNextTrack.Get();
      if (f && (canMoveMultipe() || f->IsforceNext) && IsIdle(tc, f) && accepted(f)) {
        // Restarts the 20000 count from the runner's present position and closes the gate.
        LastZ() = RunnerZ();
        canMoveMultipe() = false;
        f->DistanceSinceLastTurn = 0;
        f->DistanceSinceLastJunction = 0;
        return f;
      }
    }

    int s = SubEnvAfter(prev);
    const PieceTypeDefine* typeDef = TrackDatas::FindDefineByType(type);
    bool portal = typeDef && typeDef->TrackCategory == C::kTrackPieceCategoryEnvironmentPortal;
    std::vector<TrackPiece*> candidates;
    const auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
      TrackPiece* c = r->Get();
      if (!c || c->subscene != s || !IsIdle(tc, c) || !accepted(c)) continue;
      // Portals also need a controller, must match a forced next environment if one is set, and
      // must lead to an unlocked one: taskSet 3 rejects a target with unlockedLevel 4.
      if (portal) {
        if (!tc) continue;
        if (tc->forceNextEnvType != EnvType::None && tc->forceNextEnvType != c->nextEnvType)
          continue;
        const Environment* target = TrackDatas::FindEnvData(c->nextEnvType);
        if (!target || tc->taskSet < target->unlockedLevel) continue;
      }
      candidates.push_back(c);
    }

    // Each candidate's index is repeated by its probability: weights 3 and 1 give 0, 0, 0, 1, so
    // the first wins three times in four. A weight of zero or less excludes the piece.
    std::vector<int> weighted;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
      TrackPiece* c = candidates[i];
      if (c->define && c->define->isNormal) {
        // Native pieces measure their range from the last environment change, others from the
        // start of the run. Both bounds are inclusive.
        float x = c->isNative ? prev->DistanceSinceLastEnvironmentChange : prev->lastZ;
        if (c->zMinimum > x || c->zMaximum < x) continue;
      }
      for (int k = 0; k < c->probability; ++k) weighted.push_back(i);
    }

    if (!weighted.empty()) {
      int i = weighted[engine::Random::Range(0, static_cast<int>(weighted.size()))];
      TrackPiece* c = candidates[i];
      if (c->subscene == 0 && (type == T::SubEnvTransition || type == T::SubEnvTransitionSlop) &&
          candidates.size() >= 3) {
        // Variety: not the same transition, nor one into the same sub-environment, as last
        // time; when every candidate is such a one the rule stands aside.
        if (TrackPiece* before = PreviousSubEnvTransitionTrackPiece().Get()) {
          // Filtering the weighted list, not the candidates, keeps the odds among the remaining
          // transitions.
          std::vector<int> other;
          for (int w : weighted)
            if (candidates[w] != before && candidates[w]->nextSubEnv != before->nextSubEnv)
              other.push_back(w);
          if (!other.empty())
            c = candidates[other[engine::Random::Range(0, static_cast<int>(other.size()))]];
        }
        PreviousSubEnvTransitionTrackPiece() = c;
      }
      // The weight change stays on the piece for later draws: 6 becomes 5, 3 stays 3, and 1 rises
      // to 3.
      c->probability = c->probability > 3 ? c->probability - 1 : 3;
      return c;
    }

    if (!options.redraw) return nullptr;
    auto& types = tpc.ActivePieceTypes;
    auto at = std::find(types.begin(), types.end(), type);
    if (at != types.end()) types.erase(at);
    if (types.empty()) {
      engine::Log::Error("None of TrackPiece can be Selected.");
      return nullptr;
    }
    // The list has just lost a type, so it is recalculated before the next random pick, in the
    // same order as in MoveForward.
    tpc.Recalculate();
    type = tpc.GetRandomActive();
  }
}

// ---------------------------------------------------------------- attaching

TrackPiece* TrackPieceConnectionMode::AttachPiece(TrackPiece* trackPiece,
                                                  TrackPieceType newPieceType, bool alternate) {
  return AttachType(trackPiece, newPieceType, alternate, false);
}

// Tries the wanted type, then ZStaight, then ZSlope, with the same acceptance rules throughout.
// Returns the attached piece, which may be of another type, or null if nothing is free or the
// attachment fails.
TrackPiece* TrackPieceConnectionMode::AttachType(TrackPiece* prev, TrackPieceType type,
                                                 bool alternate, bool mayRedraw) {
  if (!prev) return nullptr;
  DrawOptions o;
  o.redraw = mayRedraw;
  TrackPiece* last = LastLaytrackPiece().Get();
  bool afterSquareJunction = last && last->trackPieceType == T::ZSquareJunction;
  // Filtering first keeps these rules from redrawing for ever when nothing qualifies.
  o.accept = [afterSquareJunction](const TrackPiece* c) {
    if (afterSquareJunction && c->IsalwaysTurn) return false;
    if (c->trackPieceType == T::ZStaight && c->IsalwaysTurn && c->IsAlwaysTurnOnActive())
      return false;
    return true;
  };
  TrackPiece* c = Draw(prev, type, alternate, o);
  if (!c) {
    DrawOptions fallback;
    // Redraw stays off here, so a failed fallback returns null and leaves ActivePieceTypes alone.
    fallback.accept = o.accept;
    c = Draw(prev, T::ZStaight, alternate, fallback);
    if (!c) c = Draw(prev, T::ZSlope, alternate, fallback);
    if (c && !mayRedraw)
      engine::Log::Warning("No free piece of type " + engine::EnumName(type) + " for '" +
                           prev->gameObject()->Name() + "'; " +
                           engine::EnumName(c->trackPieceType) + " is laid instead");
  }
  if (!c) {
    engine::Log::Error("There is null Piece Attached: " + engine::EnumName(type));
    return nullptr;
  }
  // The next Draw looks on this piece for a forced successor.
  LastLaytrackPiece() = c;
  return AttachPiece(prev, c, alternate);
}

TrackPiece* TrackPieceConnectionMode::AttachPiece(TrackPiece* previousPiece, TrackPiece* newPiece,
                                                  bool alternate) {
  TrackPiece* prev = previousPiece;
  TrackPiece* n = newPiece;
  if (!prev || !n) return nullptr;
  float len = n->LayLength();
  // Activation clears links and distances, so it has to come before the linking and measuring
  // below.
  n->Activate();
  (alternate ? prev->Alternate_NextTrackPiece : prev->NextTrackPiece) = n;
  n->PreviousTrackPiece = prev;
  LayTrackPiecePosition(prev, n, alternate);

  // A 40-long piece after one at 160 gets 200, while a turn starts again at 0. The lengths add up
  // in lastZ in the same way, giving the run distance at this piece's end.
  n->DistanceSinceLastTurn = n->IsTurn() ? 0 : len + prev->DistanceSinceLastTurn;
  n->DistanceSinceLastJunction = n->IsJunction() ? 0 : len + prev->DistanceSinceLastJunction;
  n->lastZ = len + prev->lastZ;
  n->lastTurntype = prev->lastTurntype;
  // After a left turn the main successor gets 1 and the alternate -1, replacing the inherited
  // value. This works because n was linked above.
  if (prev->IsTurnLeft()) {
    if (TrackPiece* m = prev->NextTrackPiece.Get()) m->lastTurntype = 1;
    if (TrackPiece* a = prev->Alternate_NextTrackPiece.Get()) a->lastTurntype = -1;
  }
  C cat = n->Category();
  if (cat == C::kTrackPieceCategorySubEnvironmentEndToStart) {
    // A sub-environment change also restarts the turn and junction spacing, overriding the sums
    // just stored.
    n->DistanceSinceLastSubEnvChange = n->DistanceSinceLastJunction = n->DistanceSinceLastTurn = 0;
  } else {
    n->DistanceSinceLastSubEnvChange = len + prev->DistanceSinceLastSubEnvChange;
  }
  n->DistanceSinceLastPortalZ =
      cat == C::kTrackPieceCategoryEnvironmentPortal ? 0 : len + prev->DistanceSinceLastPortalZ;
  if (cat == C::kTrackPieceCategoryIntro) {
    n->DistanceSinceLastSubEnvChange = n->DistanceSinceLastEnvironmentChange = 0;
    n->DistanceSinceLastPortalZ = n->DistanceSinceLastJunction = n->DistanceSinceLastTurn = 0;
  } else {
    // The previous piece's portal distance, as the rule has always counted it.
    n->DistanceSinceLastEnvironmentChange = len + prev->DistanceSinceLastPortalZ;
  }

  TrackController* tc = TrackController::Instance();
  // Closes the chest rule in AttachRandomPiece until canLayChest is set again elsewhere.
  if (cat == C::kTrackPieceCategoryChest && tc) tc->canLayChest = false;

  // Paths are built one piece behind: prev is sampled now that its main successor is linked and
  // placed. The chain's first piece, having no predecessor, is passed over.
  if (prev->PreviousTrackPiece && !alternate) {
    std::string why;
    if (!prev->CreateSpline(&why)) {
      TrackPiece* before = prev->PreviousTrackPiece.Get();
      engine::Log::Error("Exception calling CreateSpline() , previousTrackPiece=" +
                         engine::EnumName(before->trackPieceType) + " exception = " + why);
      // Nothing is laid: the piece goes back to the pool.
      prev->NextTrackPiece.Reset();
      // Undoing the main link is enough, since this branch never runs for an alternate attachment.
      // Activation has not been started yet, so there is no routine to stop.
      n->Deactivate();
      return nullptr;
    }
  }
  if (tc) tc->StartCoroutine(TrackPiece::ActivationSequence(engine::Ref<TrackPiece>(n)));
  return n;
}

void TrackPieceConnectionMode::LayTrackPiecePosition(TrackPiece* previousPiece, TrackPiece* piece,
                                                     bool alternate) {
  const auto& list =
      alternate ? previousPiece->Alternate_PathLocations : previousPiece->PathLocations;
  // The last path location of the chosen branch is where the new piece begins.
  engine::Transform* anchor = list.empty() ? nullptr : list.back().Get();
  if (!anchor) {
    engine::Log::Error(
        "Track piece '" + previousPiece->gameObject()->Name() + "' has no end to attach to",
        previousPiece);
    anchor = previousPiece->transform();
  }
  // Only the heading carries over: an anchor at pitch 20 and yaw 90 gives a piece at pitch 0 and
  // yaw 90, so a slope does not tilt what follows.
  float yaw = anchor->EulerAngles().y;
  piece->transform()->SetPositionAndRotation(anchor->Position(),
                                             engine::Quaternion::Euler(0, yaw, 0));
}

void TrackPieceConnectionMode::LayTrackPieceForece(TrackPiece* newTrackPiece,
                                                   TrackPiece* curtrack) {
  if (!newTrackPiece || !curtrack || !curtrack->forceNextTrack) return;
  // Passes on only the type of curtrack's successor. Draw first considers the forced successor of
  // the last laid piece, so the piece attached can differ from the linked one, and a failure is
  // not reported to the caller.
  AttachType(newTrackPiece, curtrack->forceNextTrack->trackPieceType, false, false);
}
