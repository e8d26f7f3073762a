#pragma once
// A stand-in stage until the real track exists: three lit lanes along +z (20 units apart, the
// middle one at x 0) with boxes and coins on them and trees beside them, laid in segments that
// move ahead as the camera passes, and a camera that runs forward behind and above the lanes.
// The camera changes lane on left and right swipes (arrow keys make those) and plays the coin
// sound on Space.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class TestStage : public engine::Component {
  ENGINE_COMPONENT(TestStage)

 public:
  float laneSpacing = 20;
  float segmentLength = 80;
  int segments = 8;
  float boxChance = 0.35f;
  float coinChance = 0.3f;
  int seed = 7;
  engine::Ref<engine::Transform> follow;  // segments are kept ahead of this

  template <class A>
  void Fields(A& a) {
    a("laneSpacing", laneSpacing);
    a("segmentLength", segmentLength);
    a("segments", segments);
    a("boxChance", boxChance);
    a("coinChance", coinChance);
    a("seed", seed);
    a("follow", follow);
  }

  void Start() override;
  void Update() override;
  int SegmentCount() const { return static_cast<int>(segments_.size()); }

 private:
  void Fill(engine::GameObject* segment, int index);
  std::vector<engine::Ref<engine::GameObject>> segments_;
  int nextIndex_ = 0;
  engine::RandomSource random_;
};

class TestStageCamera : public engine::Component {
  ENGINE_COMPONENT(TestStageCamera)

 public:
  float speed = 40;
  float height = 26;
  float distance = 42;  // behind the point looked at
  float lookAhead = 30;
  float laneSpacing = 20;
  float laneChangeTime = 0.25f;

  template <class A>
  void Fields(A& a) {
    a("speed", speed);
    a("height", height);
    a("distance", distance);
    a("lookAhead", lookAhead);
    a("laneSpacing", laneSpacing);
    a("laneChangeTime", laneChangeTime);
  }

  void Start() override;
  void Update() override;
  int Lane() const { return lane_; }
  float RunZ() const { return z_; }

 private:
  void ReadSwipe();
  float z_ = 0;
  float x_ = 0, xSpeed_ = 0;
  int lane_ = 0;  // -1, 0, 1
  bool tracking_ = false;
  engine::Vector2 touchStart_;
};
