// Every shipped piece template leaves the runner a way through at the run's speeds, whatever
// its choosers pick; and the check itself tells passable layouts from blocked ones.

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/track/LayoutChecker.h"

namespace {

using engine::Vector3;
using layout_check::Box;
using layout_check::Runner;

const std::string kAssets = std::string(GAME_SOURCE_DIR) + "/assets";

// An obstacle filling a lane from its front edge z.
Box Lane(int lane, float z, float bottom, float top, float depth, const char* name = "") {
  // lane indexes kLaneX, and the tests pass 0 to 2. The box reaches 8 to either side of that
  // lane's centre, so it is 16 wide.
  float x = layout_check::kLaneX[lane];
  return {Vector3(x - 8, bottom, z), Vector3(x + 8, top, z + depth), name};
}

TEST(LayoutCheck, TellsPassableFromBlocked) {
  // The boxes stand on a stretch 240 long. The barrier at 225 ends at 229 and leaves 11 to land
  // in, enough at 110 but not at 220; the one at 230 leaves 6, enough at neither speed. In the
  // last case only lane 0 is open from 20 to 60 and only lane 2 from 70 to 110, so the runner
  // would have 10 units to cross two lanes.
  struct Case {
    const char* what;
    std::vector<Box> boxes;
    bool at110, at220;
  } cases[] = {
      {"nothing", {}, true, true},
      {"a low barrier in every lane: jump",
       {Lane(0, 80, 0, 5, 4), Lane(1, 80, 0, 5, 4), Lane(2, 80, 0, 5, 4)},
       true,
       true},
      {"a bar in every lane: roll",
       {Lane(0, 80, 8, 30, 4), Lane(1, 80, 8, 30, 4), Lane(2, 80, 8, 30, 4)},
       true,
       true},
      {"walls in every lane",
       {Lane(0, 80, 0, 26, 6), Lane(1, 80, 0, 26, 6), Lane(2, 80, 0, 26, 6)},
       false,
       false},
      {"a wall too high to jump in two lanes",
       {Lane(0, 80, 0, 26, 6), Lane(1, 80, 0, 26, 6)},
       true,
       true},
      {"a barrier near the end: only the shorter slow jump lands in time",
       {Lane(0, 225, 0, 5, 4), Lane(1, 225, 0, 5, 4), Lane(2, 225, 0, 5, 4)},
       true,
       false},
      {"two barriers: two slow jumps or one fast one",
       {Lane(0, 60, 0, 5, 4), Lane(1, 60, 0, 5, 4), Lane(2, 60, 0, 5, 4), Lane(0, 150, 0, 5, 4),
        Lane(1, 150, 0, 5, 4), Lane(2, 150, 0, 5, 4)},
       true,
       true},
      {"a long low pile: only the fast jump is long enough",
       {Lane(0, 60, 0, 5, 100), Lane(1, 60, 0, 5, 100), Lane(2, 60, 0, 5, 100)},
       false,
       true},
      {"a barrier too late to land after",
       {Lane(0, 230, 0, 5, 4), Lane(1, 230, 0, 5, 4), Lane(2, 230, 0, 5, 4)},
       false,
       false},
      {"no room to change two lanes",
       {Lane(1, 20, 0, 26, 40), Lane(2, 20, 0, 26, 40), Lane(0, 70, 0, 26, 40),
        Lane(1, 70, 0, 26, 40)},
       false,
       false},
  };
  for (const Case& c : cases) {
    // fast keeps the speed a Runner starts with, which the at220 column takes to be 220; a new
    // default there would shift those results.
    Runner slow, fast;
    slow.speed = 110;
    EXPECT_EQ(layout_check::Passable(c.boxes, 240, slow), c.at110) << c.what << " at 110";
    EXPECT_EQ(layout_check::Passable(c.boxes, 240, fast), c.at220) << c.what << " at 220";
  }
}

TEST(LayoutCheck, EveryShippedTemplateHasAWayThrough) {
  layout_check::Loader loader(kAssets);
  int checked = 0, withObstacles = 0;
  for (const char* env : {"Forest", "Mine"}) {
    std::filesystem::path dir = kAssets + "/Prefabs/Track/" + env;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      // The loader takes paths relative to the assets folder and without the extension, so the
      // name is rebuilt from the stem.
      std::string path = std::string("Prefabs/Track/") + env + "/" + entry.path().stem().string();
      SCOPED_TRACE(path);
      const auto* json = loader.Load(path);
      ASSERT_TRUE(json);
      layout_check::Node root;
      std::string error;
      ASSERT_TRUE(layout_check::BuildNode(*json, loader, root, error)) << error;
      const auto* piece = root.Component("TrackPiece");
      ASSERT_TRUE(piece) << "a piece template";
      // Type names are compared as they stand in the data, spelling included. A piece without the
      // field counts as ZStaight and so is checked as a straight one.
      std::string type = piece->value("trackPieceType", "ZStaight");
      float length = piece->value("zSize", 40.0f);
      bool straight = type == "ZStaight" || type == "Chest" || type == "Tutorial" ||
                      type == "Intro" || type == "Jetpack" || type == "Jetpacklanding" ||
                      type == "SubEnvTransition" || type == "EnvTransition";
      ++checked;
      bool any = false;
      // Movers come to rest where the run's speed puts them, so each speed expands anew.
      for (float speed : {110.0f, 165.0f, 220.0f}) {
        auto variants = layout_check::Expand(root, engine::Matrix4x4::Identity(), 1, speed);
        ASSERT_FALSE(variants.empty());
        // Each variant is one set of boxes that the piece's choosers can lead to; a single blocked
        // one fails the test.
        for (size_t v = 0; v < variants.size(); ++v) {
          const auto& boxes = variants[v];
          // Stays true once one variant at one speed has a box, so a piece counts once in
          // withObstacles however many variants it has.
          any = any || !boxes.empty();
          if (!straight) {
            // Only the drop a runner meets when it does not turn.
            for (const auto& b : boxes)
              EXPECT_EQ(b.name, "fall") << "turns, junctions and slopes carry no obstacles";
            continue;
          }
          Runner r;
          r.speed = speed;
          std::string why;
          EXPECT_TRUE(layout_check::Passable(boxes, length, r, &why))
              << "pick " << v << " at speed " << speed << ": " << why;
        }
      }
      withObstacles += any;
    }
  }
  // These floors keep the test from passing on folders that hold no templates, or on an expansion
  // that returns only empty layouts.
  EXPECT_GE(checked, 40);
  EXPECT_GE(withObstacles, 16);
}

}  // namespace
