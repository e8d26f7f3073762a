#pragma once
// Checks that a piece template leaves the runner a way through, whatever its choosers pick.
//
// The template's JSON is expanded (nested templates included) into every combination of its
// content choosers (RandomizerOne, RandomizerTarget, RandomizerHold), mirrors and lane
// selectors. The colliders the runner's contact rules treat as obstacles (any layer but Default
// and KeepOnHelmet; the ground excepted) become boxes in the piece's frame. A runner then moves
// along the three lanes one unit at a time at a given speed and may run, jump, roll or change
// lane; the piece passes when from every lane at its start some sequence of moves reaches its
// end on the ground without touching a box.
//
// The runner, as the run core moves it: a lane change lasts 30 / speed seconds (30 units at any
// speed); a jump leaves the ground at sqrt(2 x 20 x 200) and falls at 200; a roll keeps the body
// 6 high for rollSeconds; standing it is 12 high, 6 wide and 6 deep. No move starts while
// another runs, which is stricter than the game.

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"

namespace layout_check {

using Json = nlohmann::ordered_json;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

struct Box {
  Vector3 min, max;
  std::string name;
};

struct Runner {
  float speed = 220;
  float laneChangeUnits = 30;
  float jumpHeight = 20;
  float gravity = 200;
  float rollSeconds = 0.7f;
  float standHeight = 12;
  float rollHeight = 6;
  float halfWidth = 3;
  float halfDepth = 3;
};

inline constexpr float kLaneX[3] = {-20, 0, 20};

// Reads "<assets>/<path>.json".
class Loader {
 public:
  explicit Loader(std::string assets) : assets_(std::move(assets)) {}
  // Parsed once per path.
  const Json* Load(const std::string& path) const {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second ? &*it->second : nullptr;
    std::optional<Json> doc;
    std::ifstream f(assets_ + "/" + path + ".json");
    if (f) {
      std::stringstream ss;
      ss << f.rdbuf();
      Json j = Json::parse(ss.str(), nullptr, false);
      if (!j.is_discarded()) doc = std::move(j);
    }
    auto& slot = cache_[path];
    slot = std::move(doc);
    return slot ? &*slot : nullptr;
  }

 private:
  std::string assets_;
  mutable std::map<std::string, std::optional<Json>> cache_;
};

// A template object with its nested templates resolved and overrides applied.
struct Node {
  std::string name;
  int layer = 0;
  bool active = true;
  Vector3 position;
  Vector3 euler;
  Vector3 scale{1, 1, 1};
  std::vector<std::pair<std::string, Json>> components;  // type, fields
  std::vector<Node> children;

  const Json* Component(const std::string& type) const {
    for (const auto& [t, f] : components)
      if (t == type) return &f;
    return nullptr;
  }
};

inline Vector3 ReadVec(const Json& j, Vector3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  return Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

inline int ReadLayer(const Json& j) {
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_string()) return engine::LayerMask::NameToLayer(j.get<std::string>());
  return 0;
}

inline bool BuildNode(const Json& j, const Loader& loader, Node& out, std::string& error,
                      int depth = 0) {
  if (depth > 16) {
    error = "templates nest too deeply";
    return false;
  }
  if (auto t = j.find("template"); t != j.end()) {
    auto tj = loader.Load(t->get<std::string>());
    if (!tj) {
      error = "template " + t->get<std::string>() + " is missing";
      return false;
    }
    if (!BuildNode(*tj, loader, out, error, depth + 1)) return false;
  }
  if (auto n = j.find("name"); n != j.end()) out.name = n->get<std::string>();
  if (auto l = j.find("layer"); l != j.end()) out.layer = ReadLayer(*l);
  if (auto a = j.find("active"); a != j.end()) out.active = a->get<bool>();
  if (auto p = j.find("position"); p != j.end()) out.position = ReadVec(*p, out.position);
  if (auto r = j.find("rotation"); r != j.end()) out.euler = ReadVec(*r, out.euler);
  if (auto s = j.find("scale"); s != j.end()) out.scale = ReadVec(*s, out.scale);
  if (auto cs = j.find("components"); cs != j.end())
    for (const auto& c : *cs) {
      std::string type = c.value("type", "");
      Json fields = c.contains("fields") ? c["fields"] : Json::object();
      bool merged = false;
      for (auto& [t, f] : out.components)
        if (t == type) {
          for (auto it = fields.begin(); it != fields.end(); ++it) f[it.key()] = it.value();
          merged = true;
        }
      if (!merged) out.components.emplace_back(type, fields);
    }
  if (auto kids = j.find("children"); kids != j.end())
    for (const auto& k : *kids) {
      Node child;
      if (!BuildNode(k, loader, child, error, depth + 1)) return false;
      out.children.push_back(std::move(child));
    }
  return true;
}

using Alternatives = std::vector<std::vector<Box>>;

// Every pair of picks of two independent groups.
inline Alternatives Product(const Alternatives& a, const Alternatives& b) {
  Alternatives out;
  for (const auto& x : a)
    for (const auto& y : b) {
      std::vector<Box> both = x;
      both.insert(both.end(), y.begin(), y.end());
      out.push_back(std::move(both));
    }
  return out;
}

inline bool IsObstacleLayer(int layer) {
  static const int keep = engine::LayerMask::NameToLayer("KeepOnHelmet");
  return layer != 0 && layer != keep;
}

inline Box WorldBox(const Matrix4x4& m, Vector3 center, Vector3 size, const std::string& name) {
  Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
  for (int i = 0; i < 8; ++i) {
    Vector3 c(center.x + ((i & 1) ? 0.5f : -0.5f) * size.x,
              center.y + ((i & 2) ? 0.5f : -0.5f) * size.y,
              center.z + ((i & 4) ? 0.5f : -0.5f) * size.z);
    Vector3 w = m.MultiplyPoint3x4(c);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  return {lo, hi, name};
}

// Where a rolling log (MovingWood) comes to rest along its parent's z, from its authored spot,
// for a runner at the given speed: it waits until the runner is triggerDistance before it,
// accelerates until the runner reaches it and keeps its speed until the runner is backDistance
// past it, stepped at 60 frames a second as the game does. With backDistance at most 0 it rests
// before the runner comes near, so the rest is all the runner meets.
inline float RollingLogRest(const Json& f, float authoredZ, float speed) {
  float trigger = f.value("triggerDistance", 0.0f), start = f.value("startDistance", 0.0f);
  float back = f.value("backDistance", 0.0f), a = f.value("a", 32.0f);
  const float dt = 1.0f / 60.0f;
  float moved = 0, movetime = 0;
  for (float c = -trigger; c <= back; c += speed * dt) {
    if (c <= 0) movetime += dt;
    moved += dt * a * movetime;
  }
  return authoredZ - start + moved;
}

// A moving train's collider as the scene's load shapes it by the train's speed.
inline void ShapeTrainCollider(const Json& train, Vector3& centre, Vector3& size) {
  if (train.value("trainType", std::string("shield")) != "train") return;
  float speed = train.value("speed", 1.0f);
  std::string dir = train.value("direction", std::string("vertical"));
  if (dir == "acrossLTR" || dir == "acrossRTL") {
    size.x *= 0.1f * speed + 1;
    centre.x = -std::min(8.0f, 2 * speed);
  } else {
    size.z /= speed + 1;
    centre = Vector3(0, centre.y, size.z / 2);
  }
}

// speed: the runner's, for obstacles whose place depends on it (0 leaves them as authored).
inline Alternatives Expand(const Node& n, const Matrix4x4& parent, float xSign = 1,
                           float speed = 0) {
  if (!n.active) return {{}};
  Alternatives result;
  // A lane selector puts its object into each allowed lane in turn.
  std::vector<float> xs = {n.position.x * xSign};
  if (const Json* sel = n.Component("SelectorOffset")) {
    const Json& o = (*sel).contains("randomOffsets") ? (*sel)["randomOffsets"] : Json::object();
    std::vector<float> lanes;
    if (o.value("left", false)) lanes.push_back(-20);
    if (o.value("mid", false)) lanes.push_back(0);
    if (o.value("right", false)) lanes.push_back(20);
    if (!lanes.empty()) xs = lanes;
  }
  for (float x : xs) {
    Vector3 p(x, n.position.y, n.position.z);
    if (const Json* wood = n.Component("MovingWood"); wood && speed > 0)
      p.z = RollingLogRest(*wood, p.z, speed);
    Matrix4x4 m = parent * Matrix4x4::TRS(p, Quaternion::Euler(n.euler), n.scale);
    Alternatives own = {{}};
    // A wall's volume only lets the runner start a wall run.
    if (const Json* box = n.Component("BoxCollider"); box && !n.Component("Wall"))
      if (IsObstacleLayer(n.layer) && n.name != "ground") {
        Vector3 c = box->contains("center") ? ReadVec((*box)["center"], {}) : Vector3();
        Vector3 s = box->contains("size") ? ReadVec((*box)["size"], {1, 1, 1}) : Vector3(1, 1, 1);
        if (const Json* train = n.Component("MovingTrain")) ShapeTrainCollider(*train, c, s);
        own[0].push_back(WorldBox(m, c, s, n.name));
      }
    // A mirror flips its direct children left for right, or leaves them.
    std::vector<float> signs = {1};
    if (n.Component("Mirror")) signs = {1, -1};
    bool chooseOne = n.Component("RandomizerOne") || n.Component("RandomizerHold") ||
                     n.Component("RandomizerTarget");
    for (float s : signs) {
      Alternatives kids = {{}};
      if (chooseOne) {
        kids.clear();
        for (const Node& c : n.children) {
          Alternatives one = Expand(c, m, s, speed);
          kids.insert(kids.end(), one.begin(), one.end());
        }
        if (kids.empty()) kids = {{}};
      } else {
        for (const Node& c : n.children) kids = Product(kids, Expand(c, m, s, speed));
      }
      Alternatives all = Product(own, kids);
      result.insert(result.end(), all.begin(), all.end());
    }
  }
  // Picks that leave the same boxes (scenery choices, a mirrored symmetric layout) count once.
  Alternatives unique;
  auto same = [](const std::vector<Box>& a, const std::vector<Box>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!(a[i].min == b[i].min && a[i].max == b[i].max)) return false;
    return true;
  };
  for (auto& a : result) {
    std::sort(a.begin(), a.end(), [](const Box& x, const Box& y) {
      return std::tie(x.min.z, x.min.x, x.min.y) < std::tie(y.min.z, y.min.x, y.min.y);
    });
    bool dup = false;
    for (const auto& u : unique) dup = dup || same(u, a);
    if (!dup) unique.push_back(std::move(a));
  }
  return unique;
}

// Whether every start lane has a way to the end of a piece of the given length.
inline bool Passable(const std::vector<Box>& boxes, float length, const Runner& r,
                     std::string* why = nullptr) {
  const int L = static_cast<int>(std::ceil(length));
  const float inf = std::numeric_limits<float>::infinity();
  // Lowest bottom and highest top of what stands in each lane at each step, and the steps
  // where anything stands.
  std::vector<std::array<float, 3>> bottom(L + 1), top(L + 1);
  std::array<std::vector<int>, 3> occupied;
  for (int z = 0; z <= L; ++z)
    for (int l = 0; l < 3; ++l) {
      bottom[z][l] = inf;
      top[z][l] = -inf;
      for (const Box& b : boxes) {
        if (b.max.x <= kLaneX[l] - r.halfWidth || b.min.x >= kLaneX[l] + r.halfWidth) continue;
        if (b.max.z <= z - r.halfDepth || b.min.z >= z + r.halfDepth) continue;
        bottom[z][l] = std::min(bottom[z][l], b.min.y);
        top[z][l] = std::max(top[z][l], b.max.y);
      }
      if (bottom[z][l] != inf) occupied[l].push_back(z);
    }
  auto clear = [&](int z, int l, float y, float h) {
    return bottom[z][l] == inf || y > top[z][l] || y + h < bottom[z][l];
  };
  const float v0 = std::sqrt(2 * r.jumpHeight * r.gravity);
  const int jumpUnits = static_cast<int>(std::ceil(2 * v0 / r.gravity * r.speed));
  const int rollUnits = static_cast<int>(std::ceil(r.rollSeconds * r.speed));
  const int change = static_cast<int>(std::ceil(r.laneChangeUnits));
  auto jumpY = [&](int s) {
    float t = static_cast<float>(s) / r.speed;
    return std::max(v0 * t - 0.5f * r.gravity * t * t, 0.0f);
  };
  // A move from z that takes the body through (z, z + units] in lane l at height(s), s units in.
  auto moveClear = [&](int z, int l, int units, auto height, float h) {
    const auto& occ = occupied[l];
    for (auto it = std::upper_bound(occ.begin(), occ.end(), z); it != occ.end() && *it <= z + units;
         ++it)
      if (!clear(*it, l, height(*it - z), h)) return false;
    return true;
  };
  auto ground = [](int) { return 0.0f; };
  // reach[z][lane]: the start lanes (bits) from which the runner can stand there.
  std::vector<std::array<unsigned char, 3>> reach(L + 1, {0, 0, 0});
  for (int l = 0; l < 3; ++l)
    if (clear(0, l, 0, r.standHeight)) reach[0][l] = static_cast<unsigned char>(1 << l);
  for (int z = 0; z < L; ++z) {
    for (int l = 0; l < 3; ++l) {
      unsigned char from = reach[z][l];
      if (!from) continue;
      if (clear(z + 1, l, 0, r.standHeight)) reach[z + 1][l] |= from;
      if (z + jumpUnits <= L && moveClear(z, l, jumpUnits, jumpY, r.standHeight))
        reach[z + jumpUnits][l] |= from;
      if (z + rollUnits <= L && moveClear(z, l, rollUnits, ground, r.rollHeight))
        reach[z + rollUnits][l] |= from;
      for (int to : {l - 1, l + 1}) {
        if (to < 0 || to > 2 || z + change > L) continue;
        if (moveClear(z, l, change, ground, r.standHeight) &&
            moveClear(z, to, change, ground, r.standHeight))
          reach[z + change][to] |= from;
      }
    }
  }
  unsigned char landed = reach[L][0] | reach[L][1] | reach[L][2];
  if (landed != 7) {
    if (why) {
      int lane = (landed & 1) == 0 ? 0 : ((landed & 2) == 0 ? 1 : 2);
      int last = 0;
      for (int z = 0; z <= L; ++z)
        for (int l = 0; l < 3; ++l)
          if (reach[z][l] & (1 << lane)) last = z;
      *why = "from lane " + std::to_string(lane) + " no way on from z " + std::to_string(last);
    }
    return false;
  }
  return true;
}

}  // namespace layout_check
