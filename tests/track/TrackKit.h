#pragma once
// Small tracks built in code, the piece type table, a stand-in for the run controller's run start,
// and a scripted follower that moves a distance per frame along the laid pieces, the way the
// runner's track follower does: laying ahead, walking segments, changing pieces and recycling.

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "src/track/Environment.h"
#include "src/track/Track.h"
#include "src/track/TrackController.h"
#include "src/track/TrackDatas.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackObject.h"
#include "src/track/TrackPiece.h"
#include "src/track/TrackPieceConnectionMode.h"
#include "src/track/TrackPieceData.h"

namespace track_kit {

using engine::Vector3;

// The authoring rows with a Tutorial row, as the shipped table has; filled through the loader.
inline void LoadTypeTable() {
  TrackDatas::SetDefaultTrackPieceTypeData();
  auto j = nlohmann::ordered_json::parse(TrackDatas::TrackPieceTypeDataText());
  PieceTypeDefine tutorial;
  tutorial.pieceType = TrackPieceType::Tutorial;
  tutorial.AfterJunctionPiece = tutorial.CompoundPieceMiddleType = tutorial.CompoundPieceEndType =
      TrackPieceType::ZMaxx;
  j["Tutorial"] = tutorial.ToJson();
  TrackDatas::LoadTrackPieceTypeDataText(j.dump());
}

// Path points in the piece's frame, with the yaw of the last point.
struct PathShape {
  std::vector<Vector3> main, alt;
  float mainYaw = 0, altYaw = 0;
};

inline std::vector<Vector3> Arc(float radius, bool left, int points = 5) {
  std::vector<Vector3> out;
  float side = left ? -1.0f : 1.0f;
  for (int i = 0; i < points; ++i) {
    float a = engine::Mathf::PI / 2 * static_cast<float>(i) / static_cast<float>(points - 1);
    out.push_back(Vector3(side * (radius - radius * std::cos(a)), 0, radius * std::sin(a)));
  }
  return out;
}

inline std::vector<Vector3> Square(float size, bool left) {
  float side = left ? -1.0f : 1.0f;
  return {Vector3(0, 0, 0), Vector3(0, 0, size / 2), Vector3(0, 0, size),
          Vector3(side * size / 2, 0, size), Vector3(side * size, 0, size)};
}

inline PathShape PathFor(TrackPieceType type, float size) {
  using T = TrackPieceType;
  PathShape s;
  switch (type) {
    case T::ZTurnLeft:
      s.main = Arc(size, true), s.mainYaw = -90;
      break;
    case T::ZTurnRight:
      s.main = Arc(size, false), s.mainYaw = 90;
      break;
    case T::ZSquareTurnLeft:
      s.main = Square(size, true), s.mainYaw = -90;
      break;
    case T::ZSquareTurnRight:
      s.main = Square(size, false), s.mainYaw = 90;
      break;
    case T::ZJunction:
      s.main = Arc(size, true), s.mainYaw = -90;
      s.alt = Arc(size, false), s.altYaw = 90;
      break;
    case T::ZSquareJunction:
      s.main = Square(size, true), s.mainYaw = -90;
      s.alt = Square(size, false), s.altYaw = 90;
      break;
    case T::ZSlope:
    case T::SubEnvTransitionSlop:
      s.main = {Vector3(0, 0, 0), Vector3(0, 10, size / 3), Vector3(0, 10, 2 * size / 3),
                Vector3(0, 0, size)};
      break;
    default:
      break;
  }
  return s;
}

inline float ChordLength(const std::vector<Vector3>& pts) {
  float len = 0;
  for (size_t i = 1; i < pts.size(); ++i) len += Vector3::Distance(pts[i - 1], pts[i]);
  return len;
}

class Kit {
 public:
  TrackController* controller = nullptr;
  Track* track = nullptr;
  engine::GameObject* trackRoot = nullptr;
  engine::Ref<TrackPiece> root;
  int pieceCount = 0;

  // The generator in a main scene of its own, with the run hooks of a run controller.
  void CreateController() {
    engine::GameObject* go = engine::GameObject::Create("TrackController");
    controller = go->AddComponent<TrackController>();
    TrackHooks& h = TrackHooks::Instance();
    h.rootTrack = [this] { return root.Get(); };
    h.initTrackRoot = [this] { InitTrackRoot(); };
  }

  // Records for an environment and its sub-environments under made-up resource paths.
  static std::shared_ptr<Environment> Records(EnvType type, const Environment& env,
                                              const std::vector<SubEnv>& subs) {
    auto e = std::make_shared<Environment>(env);
    e->envType = type;
    e->subScenes.clear();
    for (size_t i = 0; i < subs.size(); ++i) {
      std::string path = "Test/" + engine::EnumName(type) + "Sub" + std::to_string(i);
      e->subScenes.push_back(path);
      SubEnv::SetRecord(path, std::make_shared<SubEnv>(subs[i]));
    }
    Environment::SetRecord("Environment/" + engine::EnumName(type), e);
    return e;
  }

  // An inactive track root; pieces are added below it and come alive in EndTrack.
  void BeginTrack(EnvType type, const Environment& env, const std::vector<SubEnv>& subs) {
    Records(type, env, subs);
    trackRoot = engine::GameObject::Create("Track");
    trackRoot->SetActive(false);
    track = trackRoot->AddComponent<Track>();
    track->envType = type;
    engine::GameObject* origin = engine::GameObject::Create("origin", trackRoot->transform());
    engine::GameObject* left = engine::GameObject::Create("trackLeft", origin->transform());
    engine::GameObject* right = engine::GameObject::Create("trackRight", origin->transform());
    left->transform()->SetLocalPosition(Vector3(-20, 0, 0));
    right->transform()->SetLocalPosition(Vector3(20, 0, 0));
    track->origin = origin->transform();
    track->trackLeft = left->transform();
    track->trackRight = right->transform();
  }

  // A piece of the type; turns, junctions and slopes get authored paths of that size.
  TrackPiece* Piece(const std::string& name, TrackPieceType type, float length = 100,
                    int subscene = 0) {
    engine::GameObject* go = engine::GameObject::Create(name, trackRoot->transform());
    go->transform()->SetLocalPosition(Vector3(static_cast<float>(pieceCount++) * 300, 0, 0));
    auto* p = go->AddComponent<TrackPiece>();
    p->trackPieceType = type;
    p->zSize = length;
    p->subscene = subscene;
    PathShape s = PathFor(type, length);
    if (!s.main.empty()) {
      auto* data = go->AddComponent<TrackPieceData>();
      engine::GameObject* holder = engine::GameObject::Create("Path", go->transform());
      auto add = [&](const std::vector<Vector3>& pts, float yaw, const char* prefix,
                     std::vector<engine::Ref<engine::Transform>>& out) {
        for (size_t i = 0; i < pts.size(); ++i) {
          auto* pt = engine::GameObject::Create(prefix + std::to_string(i), holder->transform());
          pt->transform()->SetLocalPosition(pts[i]);
          if (i + 1 == pts.size()) pt->transform()->SetLocalEulerAngles(Vector3(0, yaw, 0));
          out.emplace_back(pt->transform());
        }
      };
      add(s.main, s.mainYaw, "p", data->PathLocations);
      if (!s.alt.empty()) add(s.alt, s.altYaw, "a", data->Alternate_PathLocations);
      data->EstimateLength = ChordLength(s.main);
    }
    return p;
  }

  void EndTrack() { trackRoot->SetActive(true); }

  // The run controller's root set-up.
  void InitTrackRoot() {
    if (!root) root = controller->CreateTrackRoot(controller->firstEnvType);
    TrackPieceConnectionMode::LastLaytrackPiece().Reset();
  }

  // End of a run as the run controller does it on return to the menu.
  void EndRun() {
    controller->End();
    root.Reset();
    controller->DeactivateTrackPieces();
  }
};

class ScriptedFollower {
 public:
  explicit ScriptedFollower(TrackController* tc) : tc_(tc) {
    TrackHooks& h = TrackHooks::Instance();
    h.characterZ = [this] { return z; };
    h.characterPiece = [this] { return piece_.Get(); };
    h.chooseNextTrackPiece = [this](TrackPiece* p) { ChooseNextTrackPiece(p); };
  }

  float z = 0;
  // Junction choice (the right branch when true); the left one without a chooser.
  std::function<bool(TrackPiece*)> takeRight;
  // Called as each piece is entered.
  std::function<void(TrackPiece*)> onEnter;

  TrackPiece* piece() const { return piece_.Get(); }

  // As the run intro does: restart the generator, make the root, take it, lay the first pieces.
  void StartRun(Kit& kit) {
    z = 0;
    tc_->Restart();
    kit.InitTrackRoot();
    if (kit.root) ChooseNextTrackPiece(kit.root.Get());
    tc_->LayTrackPieces();
  }

  void ChooseNextTrackPiece(TrackPiece* p) {
    piece_ = p;
    segment_ = 0;
    along_ = 0;
    traveled_ = 0;
    if (!p) return;
    z = p->lastZ - p->EstimateLength;
    if (p->IsJunction() && takeRight && takeRight(p)) p->UseAlternaterGeneratedPath = true;
    p->SetCurrentSegment(0);
    if (onEnter) onEnter(p);
    tc_->CleanupTrackPieces(z);
  }

  // One frame: lay ahead, then move d units along the path. False once the track has run out.
  bool Advance(float d) {
    TrackPiece* p = piece_.Get();
    if (!p) return false;
    tc_->LayTrackChunks(p, z, tc_->AheadDistance, 0, 0);
    float remaining = d;
    while (remaining > 0) {
      p = piece_.Get();
      if (!p) return false;
      if (p->CurrentPath().size() < 2 && !p->UseAlternaterGeneratedPath) p->CreateSpline();
      const auto& path = p->CurrentPath();
      if (path.size() < 2 || static_cast<size_t>(segment_ + 1) >= path.size()) {
        if (!NextPiece()) return false;
        continue;
      }
      float segLen = Vector3::Distance(path[segment_], path[segment_ + 1]);
      float left = segLen - along_;
      if (remaining < left) {
        along_ += remaining;
        traveled_ += remaining;
        remaining = 0;
      } else {
        remaining -= left;
        traveled_ += left;
        along_ = 0;
        ++segment_;
        if (static_cast<size_t>(segment_ + 1) < path.size()) p->SetCurrentSegment(segment_);
      }
    }
    p = piece_.Get();
    float pathLen =
        p->UseAlternaterGeneratedPath ? p->Alternate_GeneratedPathLength : p->GeneratedPathLength;
    float scale = pathLen > 0 ? p->EstimateLength / pathLen : 1;
    z = p->lastZ - p->EstimateLength + std::min(traveled_ * scale, p->EstimateLength);
    return true;
  }

 private:
  bool NextPiece() {
    TrackPiece* p = piece_.Get();
    TrackPiece* next =
        p->UseAlternaterGeneratedPath ? p->Alternate_NextTrackPiece.Get() : p->NextTrackPiece.Get();
    if (!next) return false;
    ChooseNextTrackPiece(next);
    return true;
  }

  TrackController* tc_;
  engine::Ref<TrackPiece> piece_;
  int segment_ = 0;
  float along_ = 0;
  float traveled_ = 0;
};

}  // namespace track_kit
