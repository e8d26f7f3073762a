#pragma once
// A long run through a loaded environment with the scripted follower: random junction choices,
// a flight now and then, the chest taken when passed, the portal taken when reached. Counts what
// the rules laid, so a test can see each of them fire and a benchmark can time the laying.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "tests/track/TrackKit.h"

namespace track_kit {

class Soak {
 public:
  Soak(Kit& kit, std::function<void()> frame)
      : kit_(kit), frame_(std::move(frame)), follower_(kit.controller) {
    follower_.takeRight = [](TrackPiece*) { return engine::Random::Range(0, 2) == 1; };
    follower_.onEnter = [this](TrackPiece* p) { Entered(p); };
    TrackPiece::onEnvSetChange().Add([this](TrackPiece* p, int) {
      portalTo_ = p->nextEnvType;
      portalPending_ = true;
    });
  }

  std::map<std::string, int> counts;
  size_t maxActive = 0;
  int laid = 0;
  // Run distance between flights (0: none).
  float flightEvery = 9000;
  float flightLength = 1000;

  ScriptedFollower& follower() { return follower_; }

  void StartRun() {
    follower_.StartRun(kit_);
    seen_.clear();
    nextFlight_ = flightEvery;
    Observe();
  }

  void EndRun() { kit_.EndRun(); }

  // Runs on for distance units, perFrame units a frame; false when the track ran out.
  bool Run(float distance, float perFrame) {
    float goal = follower_.z + distance;
    int stuck = 0;
    while (follower_.z < goal) {
      if (portalPending_) {
        portalPending_ = false;
        kit_.controller->nextEnvType = portalTo_;
        kit_.controller->ChangeToNextEnvironment(false);
        ++counts["environment switch"];
      }
      MaybeFly();
      float before = follower_.z;
      if (!follower_.Advance(perFrame)) return false;
      frame_();
      Observe();
      stuck = follower_.z > before ? 0 : stuck + 1;
      if (stuck > 200) return false;
    }
    return true;
  }

 private:
  void Entered(TrackPiece* p) {
    if (p->IsChest()) ++kit_.controller->nextChestIndex;  // the chest pickup's work
    if (p->IsSubEnvEndToStart()) ++counts["into sub-environment " + std::to_string(p->nextSubEnv)];
  }

  TrackPiece* ChainEnd() {
    TrackPiece* p = follower_.piece();
    std::set<TrackPiece*> walked;
    while (p && walked.insert(p).second) {
      TrackPiece* n = p->UseAlternaterGeneratedPath ? p->Alternate_NextTrackPiece.Get()
                                                    : p->NextTrackPiece.Get();
      if (!n) break;
      p = n;
    }
    return p;
  }

  void MaybeFly() {
    if (flightEvery <= 0 || follower_.z < nextFlight_) return;
    TrackPiece* end = ChainEnd();
    TrackController* tc = kit_.controller;
    // Flights are offered only where the sub-environment allows them (the main one here).
    if (!end || end->subscene != 0 || end->IsSubEnvEndToStart() || !tc->QueueList.empty() ||
        end->IsJunction())
      return;
    tc->LayJetpackPieces(follower_.z, flightLength, false);
    ++counts["flight"];
    nextFlight_ = follower_.z + flightEvery;
  }

  void Observe() {
    const auto& active = kit_.controller->ActiveTrackPieces();
    maxActive = std::max(maxActive, active.size());
    for (const auto& ref : active) {
      TrackPiece* p = ref.Get();
      if (!p || !seen_.insert({p, p->lastZ}).second) continue;
      ++laid;
      const PieceTypeDefine* d = p->define ? &*p->define : nullptr;
      if (!d) continue;
      using T = TrackPieceType;
      if (d->IsJunction)
        ++counts[p->trackPieceType == T::ZSquareJunction ? "square junction" : "junction"];
      else if (d->IsTurnLeft)
        ++counts[d->IsSquare ? "square left" : "curved left"];
      else if (d->IsTurnRight)
        ++counts[d->IsSquare ? "square right" : "curved right"];
      if (d->IsSlope) ++counts["slope"];
      if (p->IsSubEnvEndToStart()) ++counts["sub-environment transition"];
      if (p->IsEnvironmentEndToStart()) ++counts["portal"];
      if (p->IsChest()) ++counts["chest"];
      if (p->IsIntro()) ++counts["intro"];
      if (p->trackPieceType == T::Jetpack) ++counts["flight piece"];
      if (p->trackPieceType == T::Jetpacklanding) ++counts["landing"];
      if (p->trackPieceType == T::Tutorial) ++counts["tutorial"];
      if (p->IsalwaysTurn) ++counts["always-turn start"];
      TrackPiece* prev = p->PreviousTrackPiece.Get();
      if (prev && prev->forceNextTrack.Get() == p) ++counts["forced successor"];
      if (prev && prev->IsJunction() && prev->Alternate_NextTrackPiece.Get() == p)
        ++counts["second branch"];
    }
  }

  Kit& kit_;
  std::function<void()> frame_;
  ScriptedFollower follower_;
  std::set<std::pair<TrackPiece*, float>> seen_;
  float nextFlight_ = 0;
  bool portalPending_ = false;
  EnvType portalTo_ = EnvType::None;
};

}  // namespace track_kit
