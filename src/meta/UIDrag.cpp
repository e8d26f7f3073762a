/*
 * Adds up the deltas of one drag and calls onHandleDir as soon as Classify finds a direction in
 * the sum. Reporting clears mDragStart, so the deltas that follow are ignored until OnDragStart
 * resets the sum.
 */
#include "src/meta/UIDrag.h"

#include <cmath>

ENGINE_DEFINE_COMPONENT(UIDrag)

SwipeDir UIDrag::Classify(engine::Vector2 m, float sensitivity) {
  float len = std::sqrt(m.x * m.x + m.y * m.y);
  if (len < sensitivity || len <= 0) return SwipeDir::None;
  float nx = m.x / len, ny = m.y / len;
  const struct {
    SwipeDir dir;
    float x, y;
  } dirs[] = {{SwipeDir::Up, 0, 1}, {SwipeDir::Right, 1, 0}, {SwipeDir::Down, 0, -1},
              {SwipeDir::Left, -1, 0}};
  SwipeDir best = SwipeDir::None;
  float bestDot = 0;
  for (const auto& d : dirs) {
    float dot = nx * d.x + ny * d.y;
    // For a movement of (30, 30) up and right both score 0.707; the small margin keeps rounding
    // noise from replacing up.
    if (dot > bestDot + 1e-6f) {
      bestDot = dot;
      best = d.dir;
    }
  }
  return best;
}

void UIDrag::OnDragStart() {
  mDragStart = true;
  mMovemont = {};
}

void UIDrag::OnDrag(engine::Vector2 delta) {
  if (!mDragStart) return;
  mMovemont.x += delta.x;
  mMovemont.y += delta.y;
  SwipeDir d = Classify(mMovemont, sensitivity);
  if (d == SwipeDir::None) return;
  mDragStart = false;
  if (onHandleDir) onHandleDir(d);
}

void UIDrag::OnDragEnd() { mDragStart = false; }
