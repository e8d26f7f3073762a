#pragma once
// A player for headless runs. Each frame it reads the obstacles laid ahead (the colliders on
// the obstacle layer inside the laid pieces, in run distance and lane offset), plans a way
// through the next few hundred units with the runner's own moves (run on, jump, roll, change
// lane), and swipes, through the input system, only when running on would lead to a contact.
// It also swipes at square turns and leaves the middle lane before a junction, and, when its
// way is sure, changes lane towards a power-up or a chest ahead. It answers the tutorial's
// lessons with the swipe each asks for. With swipes off it touches the input only for those: a
// runner that meets whatever stands in its lane.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "src/pickups/IPickup.h"
#include "src/pickups/SpecialPickups.h"
#include "src/run/Character.h"
#include "src/run/BoundJump.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/common/Layers.h"
#include "src/run/Running.h"
#include "src/run/TimeLineCtl.h"
#include "src/run/Tramcar.h"
#include "src/run/Tutorial.h"
#include "src/run/WallWalking.h"
#include "src/track/AnimationAndEventTrigger.h"
#include "src/track/MovingO.h"
#include "src/track/MovingTrain.h"
#include "src/track/MovingWood.h"
#include "src/track/RobberHooks.h"
#include "src/track/RobberModel.h"
#include "src/track/RobberTrigger.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"
#include "src/track/TriggerO.h"
#include "src/track/Wall.h"

namespace autoplay {

// An obstacle in track terms: run distance, lateral offset from the middle line, height.
struct ObstacleBox {
  float z0, z1, x0, x1, y0, y1;
};

class RunBot {
 public:
  explicit RunBot(Character* character) : character_(character) {}

  bool swipes = true;
  int actions = 0;
  int turnSwipes = 0;
  // Lane changes made only to reach a power-up or a chest.
  int pickupSwipes = 0;
  // How far ahead a power-up or chest draws the runner to its lane.
  float pickupReach = 260;
  // A runner put back into a lane that runs off the track (a revive in a junction's middle
  // lane) leaves it, as only what stands in that lane holds it there. Off, such a runner falls
  // at every revive; the seeded runs of the tests are steered with it off.
  bool leaveStrandedLane = false;
  // Side swipes onto a wall, wall runs begun, movers and triggered obstacles in the pieces
  // left behind alive, set pieces played.
  int wallSwipes = 0;
  int wallRuns = 0;
  int movingPassed = 0;
  int setPiecesPlayed = 0;
  // Robbers knocked away.
  int robbersKnocked = 0;
  // Swipes given to the tutorial's lessons.
  int lessonSwipes = 0;
  // Rides taken: mine carts boarded, hill and fall sections entered.
  int cartRides = 0;
  int hillRides = 0;
  // Section cut-scenes begun: the forest slide's and the single chain's.
  int slideScenes = 0;
  int chainScenes = 0;
  // Bound jumps leapt, and the coins caught while in one.
  int boundJumps = 0;
  int boundJumpCoins = 0;

  // The run's tallies that need watching every frame, whether or not the bot swipes.
  void Watch() {
    Game* game = Game::Instance();
    if (!game) return;
    WallWalking* w = WallWalking::Instance();
    bool onWall = w && w->IsActive();
    if (onWall && !wasOnWall_) ++wallRuns;
    wasOnWall_ = onWall;
    WatchRides();
    WatchBoundJump();
    if (playedAtStart_ < 0) playedAtStart_ = AnimationAndEventTrigger::played;
    setPiecesPlayed = AnimationAndEventTrigger::played - playedAtStart_;
    if (knockedAtStart_ < 0) knockedAtStart_ = RobberHooks::Instance().knockedAway;
    robbersKnocked = RobberHooks::Instance().knockedAway - knockedAtStart_;
    TrackPiece* p = character_->characterMoveForward()->OnTrackPiece();
    if (p != lastPiece_) {
      if (TrackPiece* left = lastPiece_.Get(); left && !game->isDead)
        movingPassed += MoversIn(left);
      lastPiece_ = p;
    }
  }

  void WatchBoundJump() {
    BoundJump* b = BoundJump::Instance();
    bool leaping = b && b->IsActive();
    if (leaping && !wasLeaping_) ++boundJumps;
    int coins = GameStats::Instance().coins();
    if (leaping && wasLeaping_) boundJumpCoins += std::max(0, coins - coinsBefore_);
    coinsBefore_ = coins;
    wasLeaping_ = leaping;
  }

  void WatchRides() {
    bool inCart = Tramcar::Instance().IsActive();
    if (inCart && !wasInCart_) ++cartRides;
    wasInCart_ = inCart;
    bool inHill = character_->InHill;
    if (inHill && !wasInHill_) ++hillRides;
    wasInHill_ = inHill;
    TimeLineCtl* t = TimeLineCtl::Instance();
    bool slide = t && t->IsPlaying("Hua_strat_Forest");
    if (slide && !wasSliding_) ++slideScenes;
    wasSliding_ = slide;
    bool chain = t && t->IsPlaying("PH_strat");
    if (chain && !wasOnChain_) ++chainScenes;
    wasOnChain_ = chain;
  }

  // The runner's figure for planning (a little larger than its body, for safety).
  float halfWidth = 3.6f, halfDepth = 4.0f;
  float standBottom = 0.1f, standTop = 13.4f;
  float rollBottom = 2.0f, rollTop = 7.4f;
  float rollSeconds = 0.7f;
  float window = 420;

  // The laid pieces from the runner's on, each with the distance ahead of the runner at which
  // it starts, measured along the paths the runner follows (run distance labels jump at piece
  // changes, the paths do not).
  struct PieceAhead {
    TrackPiece* piece;
    float start;
    float length;
  };
  std::vector<PieceAhead> PiecesAhead(float maxAhead) const {
    std::vector<PieceAhead> out;
    CharacterMoveForward* f = character_->characterMoveForward();
    TrackPiece* p = f->OnTrackPiece();
    if (!p) return out;
    auto lengthOf = [](TrackPiece* q) {
      const auto& path = q->CurrentPath();
      float len = 0;
      for (size_t i = 1; i < path.size(); ++i)
        len += engine::Vector3::Distance(path[i - 1], path[i]);
      return len > 0 ? len : q->EstimateLength;
    };
    float traveled = character_->z - (p->lastZ - p->EstimateLength);
    const auto& path = p->CurrentPath();
    int seg = f->CurrentSegment;
    if (seg >= 0 && seg + 1 < static_cast<int>(path.size())) {
      traveled = 0;
      for (int i = 1; i <= seg; ++i) traveled += engine::Vector3::Distance(path[i - 1], path[i]);
      engine::Vector3 d = (path[seg + 1] - path[seg]).Normalized();
      traveled += engine::Vector3::Dot(d, f->currentPosition - path[seg]);
    }
    float start = -traveled;
    for (int guard = 0; p && start < maxAhead && guard < 64; ++guard) {
      float len = lengthOf(p);
      out.push_back({p, start, len});
      start += len;
      p = p->UseAlternaterGeneratedPath ? p->Alternate_NextTrackPiece.Get()
                                        : p->NextTrackPiece.Get();
    }
    return out;
  }

  // Every laid obstacle up to a distance ahead of the runner, z measured from the runner.
  std::vector<ObstacleBox> ObstaclesAhead(float maxAhead) const {
    std::vector<ObstacleBox> out;
    for (const PieceAhead& pa : PiecesAhead(maxAhead))
      for (const ObstacleBox& b : LocalBoxes(pa.piece))
        out.push_back({pa.start + b.z0, pa.start + b.z1, b.x0, b.x1, b.y0, b.y1});
    return out;
  }

  // A piece's obstacles in its own frame, read again every few frames (content switches on
  // over frames after laying, and a revive may clear the way).
  const std::vector<ObstacleBox>& LocalBoxes(TrackPiece* p) const {
    Cached& entry = cache_[p];
    long frame = engine::Time::FrameCount();
    if (entry.frame >= 0 && frame - entry.frame < 8) return entry.boxes;
    entry.frame = frame;
    entry.boxes.clear();
    int hit = Layers::Instance().HIT;
    engine::Transform* pt = p->transform();
    for (engine::Collider* c : p->GetComponentsInChildren<engine::Collider>(false)) {
      if (!c->enabled() || c->gameObject()->Layer() != hit) continue;
      // The drop past a turn is for runners that do not turn; the bot always turns.
      if (c->gameObject()->Name() == "fall") continue;
      engine::Bounds b = c->Bounds();
      engine::Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
      for (int i = 0; i < 8; ++i) {
        engine::Vector3 w((i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                          (i & 4) ? b.Max().z : b.Min().z);
        engine::Vector3 l = pt->InverseTransformPoint(w);
        lo = engine::Vector3::Min(lo, l);
        hi = engine::Vector3::Max(hi, l);
      }
      if (hi.y < -1000) continue;  // parked out of the way
      entry.boxes.push_back({lo.z, hi.z, lo.x, hi.x, lo.y, hi.y});
    }
    return entry.boxes;
  }

  // One decision, before the frame is stepped.
  void Tick() {
    Game* game = Game::Instance();
    Character* c = character_;
    // In a sprint too: it ignores hits, but the lane it ends in must be clear.
    if (!game || !c || game->isDead || !(game->IsInRunningMode() || game->IsInSprintMode())) return;
    if (SwipeBusy()) return;
    // A lesson holds time until it gets its swipe: give it, swipes on or off (a lesson is no
    // obstacle); a locked runner just runs on.
    if (Tutorial* lesson = c->Curturorial; lesson && Tutorial::NoPause()) {
      SwipeDir d = lesson->ForcePauseSwipeDir;
      if (!lesson->ForcePauseNew)  // the wall-run lesson lets through only the way to the wall
        d = static_cast<int>(c->currentTrackIndex) == 0 ? SwipeDir::Left : SwipeDir::Right;
      Swipe(Gesture(d));
      ++lessonSwipes;
      return;
    }
    // A wall-run lesson left off the wall holds time until a side swipe: toward the wall.
    if (Tutorial::NoPause() && !c->Curturorial && engine::Time::TimeScale() == 0) {
      bool left = c->CanWallWithSwipeDir(SwipeDir::Left) != nullptr ||
                  (!c->CanWallWithSwipeDir(SwipeDir::Right) && c->currentTrackIndex == 0);
      Swipe(left ? engine::SwipeGesture::Left : engine::SwipeGesture::Right);
      ++lessonSwipes;
      return;
    }
    if (!swipes) return;
    if (Tutorial::TutorialOutCtl()) return;
    CharacterMoveForward* f = c->characterMoveForward();
    TrackPiece* piece = f->OnTrackPiece();
    Running* running = game->Running();
    if (running && running->willTurnNextSegment && piece && piece->IsSquare() &&
        !f->canTurnAtSqureTurn) {
      Swipe(piece->IsTurnLeft() ? engine::SwipeGesture::Left : engine::SwipeGesture::Right);
      ++turnSwipes;
      return;
    }
    if (c->IsJumping || c->IsRolling || c->IsFalling || c->TrackMovement != 0) return;
    // A wall beside the runner's lane: run along it.
    for (SwipeDir dir : {SwipeDir::Left, SwipeDir::Right})
      if (Wall* wall = c->CanWallWithSwipeDir(dir);
          wall && wall->trackIndex == c->TrackIndexTarget && WallRunEndsClear(wall)) {
        Swipe(dir == SwipeDir::Left ? engine::SwipeGesture::Left : engine::SwipeGesture::Right);
        ++wallSwipes;
        return;
      }
    Decide();
  }

 private:
  enum Action { kJump, kRoll, kLeft, kRight };

  // Cells of one unit of run distance ahead of the plan's start, three lanes each.
  struct Plan {
    int n = 0;
    std::vector<float> bottom, top;  // lowest bottom and highest top of what stands there
    std::vector<char> forbid;        // the runner must not be in the lane there
    std::vector<signed char> safe;   // -1 unknown, else whether the way on is sure
    bool empty = true;
    size_t At(int i, int lane) const {
      return static_cast<size_t>(i) * 3 + static_cast<size_t>(lane);
    }
  };

  float Speed() const {
    return std::max(Game::Instance()->currentSpeed, Game::Instance()->speed.min);
  }

  void Decide() {
    Character* c = character_;
    float v = Speed();
    float step = v * kStep;
    float z0 = 2 * step;  // the swipe takes effect a frame later
    Plan plan = Build(z0);
    if (plan.empty) return;
    int lane = c->TrackIndexTarget;
    int idle = static_cast<int>(std::ceil(step)) + 1;
    if (RunClear(plan, 0, idle, lane) && SafeAt(plan, v, idle, lane)) {
      float at = 0;
      int want = WantedLane(z0, at);
      if (want < 0 || want == lane) return;
      Action a = want < lane ? kLeft : kRight;
      int end = 0, to = lane;
      // Only over open ground: the lanes on the way stay clear up to and past the pickup.
      int reach = std::min(plan.n, static_cast<int>(at - z0) + 40);
      if (Move(plan, v, 0, lane, a, end, to) && RunClear(plan, 0, reach, to) &&
          RunClear(plan, 0, reach, want) && SafeAt(plan, v, end, to)) {
        Do(a);
        ++pickupSwipes;
      }
      return;
    }
    Action order[] = {kJump, kRoll, lane == 0 ? kRight : kLeft, lane == 0 ? kLeft : kRight};
    for (Action a : order) {
      int end = 0, to = lane;
      if (!Move(plan, v, 0, lane, a, end, to)) continue;
      if (!SafeAt(plan, v, end, to)) continue;
      Do(a);
      return;
    }
    // Nothing is sure: any move that keeps the body clear for now.
    for (Action a : order) {
      int end = 0, to = lane;
      if (Move(plan, v, 0, lane, a, end, to)) {
        Do(a);
        return;
      }
    }
  }

  void Do(Action a) {
    engine::SwipeGesture g = a == kJump   ? engine::SwipeGesture::Up
                             : a == kRoll ? engine::SwipeGesture::Down
                             : a == kLeft ? engine::SwipeGesture::Left
                                          : engine::SwipeGesture::Right;
    Swipe(g);
    ++actions;
  }

  Plan Build(float z0) const {
    Plan plan;
    plan.n = static_cast<int>(window);
    size_t cells = static_cast<size_t>(plan.n + 1) * 3;
    plan.bottom.assign(cells, 1e9f);
    plan.top.assign(cells, -1e9f);
    plan.forbid.assign(cells, 0);
    plan.safe.assign(cells, -1);
    for (const ObstacleBox& b : ObstaclesAhead(z0 + window + 10)) {
      int i0 = std::max(0, static_cast<int>(std::floor(b.z0 - halfDepth - z0)));
      int i1 = std::min(plan.n, static_cast<int>(std::ceil(b.z1 + halfDepth - z0)));
      for (int l = 0; l < 3; ++l) {
        float x = static_cast<float>(l - 1) * 20;
        if (b.x1 <= x - halfWidth || b.x0 >= x + halfWidth) continue;
        for (int i = i0; i <= i1; ++i) {
          size_t k = plan.At(i, l);
          plan.bottom[k] = std::min(plan.bottom[k], b.y0);
          plan.top[k] = std::max(plan.top[k], b.y1);
          plan.empty = false;
        }
      }
    }
    // A curved junction takes the branch of the outer lane the runner is in; the middle lane
    // runs off the track.
    for (const PieceAhead& pa : PiecesAhead(z0 + window)) {
      if (!pa.piece->IsJunction() || pa.piece->IsSquare()) continue;
      int i0 = std::max(0, static_cast<int>(pa.start - 10 - z0));
      int i1 = std::min(plan.n, static_cast<int>(pa.start + pa.length - z0));
      for (int i = i0; i <= i1; ++i) {
        plan.forbid[plan.At(i, 1)] = 1;
        plan.empty = false;
      }
    }
    return plan;
  }

  static bool Clear(const Plan& p, int i, int lane, float y0, float y1) {
    if (i < 0 || i > p.n) return true;
    if (p.forbid[p.At(i, lane)]) return false;
    return ClearOfObstacles(p, i, lane, y0, y1);
  }
  static bool ClearOfObstacles(const Plan& p, int i, int lane, float y0, float y1) {
    if (i < 0 || i > p.n) return true;
    size_t k = p.At(i, lane);
    return p.bottom[k] > 1e8f || y0 > p.top[k] || y1 < p.bottom[k];
  }

  bool RunClear(const Plan& p, int from, int to, int lane) const {
    for (int i = from; i <= to; ++i)
      if (!Clear(p, i, lane, standBottom, standTop)) return false;
    return true;
  }

  // Whether a move from cell i in a lane keeps the body clear; end and to are where it leaves
  // the runner free to act again.
  bool Move(const Plan& p, float v, int i, int lane, Action a, int& end, int& to) const {
    Character* c = character_;
    float cooldown = 5 * v * kStep;
    to = lane;
    if (a == kJump) {
      float v0 = c->CalculateJumpVerticalSpeed(c->jumpHeightNormal);
      float t = 2 * v0 / c->gravity;
      int len = static_cast<int>(std::ceil(t * v));
      for (int s = 1; s <= len; ++s) {
        float ts = static_cast<float>(s) / v;
        float h = std::max(v0 * ts - 0.5f * c->gravity * ts * ts, 0.0f);
        if (!Clear(p, i + s, lane, standBottom + h, standTop + h)) return false;
      }
      end = i + len + static_cast<int>(cooldown);
      return RunClear(p, i + len, end, lane);
    }
    if (a == kRoll) {
      int len = static_cast<int>(std::ceil(rollSeconds * v));
      for (int s = 1; s <= len; ++s)
        if (!Clear(p, i + s, lane, rollBottom, rollTop)) return false;
      end = i + len + static_cast<int>(cooldown);
      return RunClear(p, i + len, end, lane);
    }
    to = a == kLeft ? lane - 1 : lane + 1;
    if (to < 0 || to > 2) return false;
    int len =
        static_cast<int>(std::ceil(Game::Instance()->Running()->characterChangeTrackLength)) + 4;
    bool stranded = leaveStrandedLane && i >= 0 && i <= p.n && p.forbid[p.At(i, lane)];
    for (int s = 1; s <= len; ++s)
      if (!(stranded ? ClearOfObstacles(p, i + s, lane, standBottom, standTop)
                     : Clear(p, i + s, lane, standBottom, standTop)) ||
          !Clear(p, i + s, to, standBottom, standTop))
        return false;
    end = i + len + static_cast<int>(cooldown);
    return RunClear(p, i + len, end, to);
  }

  // Standing at cell i in the lane, some moves lead past the plan's end; worked out on demand
  // from the far end of a clear run backwards, so only the cells a decision needs are looked at.
  bool SafeAt(Plan& p, float v, int i, int lane) const {
    if (i > p.n) return true;
    signed char& known = p.safe[p.At(i, lane)];
    if (known >= 0) return known != 0;
    // Run on while the lane is clear; what counts is where running on must stop.
    int j = i;
    while (j <= p.n && Clear(p, j, lane, standBottom, standTop) &&
           (j == p.n || Clear(p, j + 1, lane, standBottom, standTop)))
      ++j;
    bool ok;
    if (j > p.n) {
      ok = true;
    } else if (!Clear(p, j, lane, standBottom, standTop)) {
      ok = false;
    } else {
      // The last clear cell before the lane closes: a move must start at or before it.
      ok = false;
      // A little before the last moment: the game may lag the plan by a frame or two.
      for (int s = j - kMargin; s >= i && !ok; --s)
        for (Action a : {kJump, kRoll, kLeft, kRight}) {
          int end = 0, to = lane;
          if (Move(p, v, s, lane, a, end, to) && SafeAt(p, v, end, to)) {
            ok = true;
            break;
          }
        }
    }
    known = ok ? 1 : 0;
    return ok;
  }

  // The lane of the nearest collectable power-up or chest between the swipe's reach and
  // pickupReach ahead, or -1.
  int WantedLane(float z0, float& at) const {
    float bestZ = 1e9f;
    int best = -1;
    for (const PieceAhead& pa : PiecesAhead(pickupReach)) {
      engine::Transform* pt = pa.piece->transform();
      for (const engine::Ref<engine::Component>& ref : LocalPickups(pa.piece)) {
        engine::Component* c = ref.Get();
        if (!c || !c->gameObject()->ActiveInHierarchy()) continue;
        auto* power = dynamic_cast<CollectablePickup*>(c);
        auto* chest = dynamic_cast<ChestPickup*>(c);
        if (!(power && power->canPickup) && !(chest && chest->canPickup)) continue;
        engine::Vector3 l = pt->InverseTransformPoint(c->transform()->Position());
        float z = pa.start + l.z;
        if (z < z0 + 30 || z > pickupReach || z >= bestZ) continue;
        bestZ = at = z;
        best = std::clamp(static_cast<int>(std::lround(l.x / 20)) + 1, 0, 2);
      }
      // One walk of the piece for the walls and the robbers' triggers; each kind keeps the
      // order a walk of its own would give.
      std::vector<Wall*> walls;
      std::vector<RobberTrigger*> robbers;
      std::vector<AnimationAndEventTrigger*> events;
      for (engine::Component* c : pa.piece->GetComponentsInChildren<engine::Component>(false)) {
        if (Wall* w = engine::detail::As<Wall>(c)) walls.push_back(w);
        if (RobberTrigger* r = engine::detail::As<RobberTrigger>(c)) robbers.push_back(r);
        if (auto* e = engine::detail::As<AnimationAndEventTrigger>(c)) events.push_back(e);
      }
      for (Wall* wall : walls) {
        engine::Vector3 l = pt->InverseTransformPoint(wall->transform()->Position());
        float z = pa.start + l.z;
        if (z < z0 + 30 || z > pickupReach || z >= bestZ) continue;
        bestZ = at = z;
        best = wall->trackIndex;
      }
      // A robber holding its figure: run into it.
      auto robberAt = [&](engine::Transform* figure) {
        engine::Vector3 l = pt->InverseTransformPoint(figure->Position());
        float z = pa.start + l.z;
        if (z < z0 + 30 || z > pickupReach || z >= bestZ) return;
        bestZ = at = z;
        best = std::clamp(static_cast<int>(std::lround(l.x / 20)) + 1, 0, 2);
      };
      for (RobberTrigger* r : robbers)
        if (RobberModel* m = r->tempRobber.Get(); m && !r->KnockedAway()) robberAt(m->transform());
      for (AnimationAndEventTrigger* r : events)
        if (RobberModel* m = r->tempRobber.Get(); m && r->IsRobber && !r->KnockedAway())
          robberAt(m->transform());
    }
    return best;
  }

  const std::vector<engine::Ref<engine::Component>>& LocalPickups(TrackPiece* p) const {
    CachedPickups& entry = pickups_[p];
    long frame = engine::Time::FrameCount();
    if (entry.frame >= 0 && frame - entry.frame < 8) return entry.list;
    entry.frame = frame;
    entry.list.clear();
    for (CollectablePickup* c : p->GetComponentsInChildren<CollectablePickup>(false))
      entry.list.emplace_back(c);
    for (ChestPickup* c : p->GetComponentsInChildren<ChestPickup>(false))
      entry.list.emplace_back(c);
    return entry.list;
  }

  struct CachedPickups {
    long frame = -1;
    std::vector<engine::Ref<engine::Component>> list;
  };
  mutable std::map<TrackPiece*, CachedPickups> pickups_;

  struct Cached {
    long frame = -1;
    std::vector<ObstacleBox> boxes;
  };
  // The planner's frame step; runs use a fixed 60 frames a second.
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr int kMargin = 12;
  static engine::SwipeGesture Gesture(SwipeDir d) {
    return d == SwipeDir::Up     ? engine::SwipeGesture::Up
           : d == SwipeDir::Down ? engine::SwipeGesture::Down
           : d == SwipeDir::Left ? engine::SwipeGesture::Left
                                 : engine::SwipeGesture::Right;
  }
  static void Swipe(engine::SwipeGesture g) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Swipe;
    e.swipe = g;
    engine::InputSystem::Install(engine::World::Current()).Push(e);
  }
  static bool SwipeBusy() {
    engine::InputSystem* s = engine::InputSystem::Find(engine::World::Current());
    if (!s) return false;
    if (s->PendingSwipes() > 0) return true;
    for (const auto& t : s->Touches())
      if (t.fingerId == engine::InputSystem::kSwipeFinger) return true;
    return false;
  }
  // The runner is safe on the wall; what counts is the lane where it comes down, which must
  // stay clear while it drops back and leave a way on.
  bool WallRunEndsClear(Wall* wall) {
    float v = Speed();
    float z0 = 2 * v * kStep;
    Plan plan = Build(z0);
    int lane = character_->TrackIndexTarget;
    int end = static_cast<int>(wall->Size_z() - 50 - z0);
    int down = end + static_cast<int>(v * 0.8f);
    if (end < 0 || down > plan.n) return false;
    return RunClear(plan, end, down, lane) && SafeAt(plan, v, down, lane);
  }

  static int MoversIn(TrackPiece* p) {
    return static_cast<int>(p->GetComponentsInChildren<MovingO>(false).size() +
                            p->GetComponentsInChildren<MovingTrain>(false).size() +
                            p->GetComponentsInChildren<MovingWood>(false).size() +
                            p->GetComponentsInChildren<TriggerO>(false).size());
  }
  bool wasOnWall_ = false;
  int knockedAtStart_ = -1;
  bool wasInCart_ = false, wasInHill_ = false, wasSliding_ = false, wasOnChain_ = false;
  bool wasLeaping_ = false;
  int coinsBefore_ = 0;
  int playedAtStart_ = -1;
  engine::Ref<TrackPiece> lastPiece_;
  Character* character_;
  mutable std::map<TrackPiece*, Cached> cache_;
};

}  // namespace autoplay
