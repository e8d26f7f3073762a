/*
 * Checks how a track piece obtains its path points, samples them into a spline, joins a successor,
 * reports the segments walked and converts run distances into places on the path. Tests either
 * build a whole track from a list with BuildTrack or author pieces between the kit's BeginTrack
 * and EndTrack, which switches the root on and brings them alive; path data has to be final by
 * then. Sampling comes after linking, because a piece without a successor yields no samples. Run
 * distances are measured from a piece's start, which is lastZ minus EstimateLength, so several
 * tests set lastZ by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "src/track/CRSpline.h"
#include "src/track/TrackPieceConnectionMode.h"
#include "tests/track/TrackTestBase.h"

using engine::Vector3;
using T = TrackPieceType;

namespace {

// Each axis is compared with a tolerance, since sampled and rotated positions carry float
// rounding; a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TrackPieceTest : public TrackTestBase {};

TEST_F(TrackPieceTest, PieceWithoutPathDataGetsAStraightPathOfItsSize) {
  BuildTrack({{T::Intro, 60, 0}, {T::ZStaight, 80, 0}});
  // BuildTrack names a piece by its type and its position in the list, so the second entry is
  // "ZStaight 1".
  TrackPiece* s = Find("ZStaight 1");
  ASSERT_TRUE(s);
  ASSERT_EQ(s->PathLocations.size(), 2u);
  EXPECT_FLOAT_EQ(s->EstimateLength, 80);
  EXPECT_EQ(s->PathLocations[1]->LocalPosition(), Vector3(0, 0, 80));
  EXPECT_EQ(s->PathLocations[0]->Parent()->gameObject()->Name(), "PathLocations");
  EXPECT_FALSE(s->enabled());
  // Parked once registered.
  EXPECT_FLOAT_EQ(s->transform()->Position().y, Track::kParkedY);
  // No successor: nothing to sample.
  EXPECT_TRUE(s->CreateSpline());
  // CreateSpline returned true although the path is empty, so its result alone does not tell a
  // caller that there are samples to walk.
  EXPECT_TRUE(s->GeneratedPath.empty());
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(TrackPieceTest, PieceDataWithoutLengthUsesZSize) {
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  TrackPiece* p = kit.Piece("left", T::ZTurnLeft, 50);
  // The kit has stored the chord length of the quarter circle, about 78 for radius 50. Clearing it
  // before EndTrack means that the 50 expected below can only come from zSize.
  p->GetComponent<TrackPieceData>()->EstimateLength = 0;
  kit.EndTrack();
  EXPECT_FLOAT_EQ(p->EstimateLength, 50);
  EXPECT_EQ(p->PathLocations.size(), 5u);
}

TEST_F(TrackPieceTest, SamplingCountsAndPhantomPoints) {
  // Two straight pieces in a row: the first samples 3 per section between 2 points (4 samples),
  // and its phantom end point is pulled in to 2 units along the successor's direction.
  BuildTrack({{T::Intro, 60, 0}, {T::ZStaight, 100, 0}, {T::ZStaight, 100, 0}});
  TrackPiece* a = Find("ZStaight 1");
  TrackPiece* b = Find("ZStaight 2");
  // Attaching comes first because CreateSpline needs the successor, both to sample at all and to
  // place the phantom end point.
  TrackPieceConnectionMode::AttachPiece(a, b, false);
  ASSERT_TRUE(a->CreateSpline());
  ASSERT_EQ(a->GeneratedPath.size(), 4u);
  ExpectNear(a->GeneratedPath.front(), a->PathLocations[0]->Position());
  ExpectNear(a->GeneratedPath.back(), a->PathLocations[1]->Position());
  // Straight neighbours keep the samples on the line, evenly apart.
  for (const Vector3& p : a->GeneratedPath) EXPECT_NEAR(p.x, a->transform()->Position().x, 1e-3);
  EXPECT_NEAR(a->GeneratedPathLength, 100, 1e-2);

  // A junction's second branch of 2 points samples 5 per section: 6 samples.
  kit.controller->firstEnvType = EnvType::Rock;
  engine::GameObject* holder = engine::GameObject::Create("alt", a->transform());
  auto* s0 = engine::GameObject::Create("s0", holder->transform());
  auto* s1 = engine::GameObject::Create("s1", holder->transform());
  s1->transform()->SetLocalPosition(Vector3(10, 0, 50));
  a->Alternate_PathLocations = {s0->transform(), s1->transform()};
  // Sampling again now fills the second branch too, although only the first branch has a
  // successor. The straight distance to (10, 0, 50) is about 50.99; the wide tolerance leaves room
  // for the curve to bend.
  ASSERT_TRUE(a->CreateSpline());
  EXPECT_EQ(a->Alternate_GeneratedPath.size(), 6u);
  EXPECT_NEAR(a->Alternate_GeneratedPathLength, std::sqrt(100.0f + 2500.0f), 0.5);
}

TEST_F(TrackPieceTest, CatmullRomPassesThroughItsInnerPoints) {
  // The first and last of the five points only shape the curve. The three inner ones bound two
  // sections, so parameter 0.5 falls exactly on the joint at (1, 2, 0).
  CRSpline s(
      {Vector3(-1, 0, 0), Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(3, 2, 1), Vector3(4, 2, 1)});
  ExpectNear(s.Interp(0), Vector3(0, 0, 0));
  ExpectNear(s.Interp(0.5f), Vector3(1, 2, 0));
  ExpectNear(s.Interp(1), Vector3(3, 2, 1));
}

// Attachment puts the successor at the last path point of the branch with that point's yaw.
TEST_F(TrackPieceTest, AttachmentAtTheLastPathPointWithItsYaw) {
  // The yaw is relative to the predecessor; the 30 degrees it is turned by are added in the check.
  struct Case {
    T type;
    bool alternate;
    float yaw;
  } cases[] = {
      {T::ZStaight, false, 0},          {T::ZTurnLeft, false, -90},
      {T::ZTurnRight, false, 90},       {T::ZSquareTurnLeft, false, -90},
      {T::ZSquareTurnRight, false, 90}, {T::ZJunction, false, -90},
      {T::ZJunction, true, 90},         {T::ZSquareJunction, true, 90},
  };
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  std::vector<std::pair<TrackPiece*, TrackPiece*>> pairs;
  // Each case gets its own pair, as attaching links and moves the pieces. The names repeat, so the
  // pointers are kept instead of looking pieces up by name.
  for (const Case& c : cases)
    pairs.push_back({kit.Piece("prev", c.type, 120), kit.Piece("next", T::ZStaight, 100)});
  kit.EndTrack();
  for (size_t i = 0; i < pairs.size(); ++i) {
    auto [prev, next] = pairs[i];
    SCOPED_TRACE(engine::EnumName(cases[i].type) + (cases[i].alternate ? " second branch" : ""));
    // Put the predecessor somewhere turned, so the yaws add up.
    prev->transform()->SetPositionAndRotation(Vector3(500, 3, -40),
                                              engine::Quaternion::Euler(0, 30, 0));
    TrackPieceConnectionMode::AttachPiece(prev, next, cases[i].alternate);
    const auto& list = cases[i].alternate ? prev->Alternate_PathLocations : prev->PathLocations;
    ExpectNear(next->transform()->Position(), list.back()->Position());
    // DeltaAngle compares across the wrap: a left turn gives 30 - 90 = -60, which may be read back
    // as 300 and is still a difference of 0.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(next->transform()->EulerAngles().y, 30 + cases[i].yaw), 0,
                1e-2);
    EXPECT_EQ(
        cases[i].alternate ? prev->Alternate_NextTrackPiece.Get() : prev->NextTrackPiece.Get(),
        next);
    EXPECT_EQ(next->PreviousTrackPiece.Get(), prev);
    EXPECT_TRUE(next->IsActive());
  }
}

TEST_F(TrackPieceTest, SegmentEventsOfTurnsJunctionsAndPortals) {
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  TrackPiece* square = kit.Piece("square", T::ZSquareTurnLeft, 100);
  TrackPiece* curved = kit.Piece("curved", T::ZTurnRight, 100);
  TrackPiece* junction = kit.Piece("junction", T::ZJunction, 100);
  TrackPiece* portal = kit.Piece("portal", T::EnvTransition, 100);
  TrackPiece* next = kit.Piece("next", T::ZStaight, 100);
  kit.EndTrack();
  for (TrackPiece* p : {square, curved, junction, portal}) {
    // The link is set directly, since sampling needs a successor but nothing has to be placed; one
    // piece can therefore serve all four.
    p->NextTrackPiece = next;
    ASSERT_TRUE(p->CreateSpline());
  }
  std::vector<std::string> heard;
  // The events are shared by all pieces, hence the piece's name in each entry. The label is
  // captured by value because the parameter is gone by the time an event fires.
  auto listen = [&](TrackPiece::SegmentEvent& e, const char* what) {
    e.Add([&heard, what](TrackPiece* p, int s) {
      heard.push_back(p->gameObject()->Name() + " " + what + " " + std::to_string(s));
    });
  };
  listen(TrackPiece::onWillTurnNextSegment(), "will");
  listen(TrackPiece::onDoTurn(), "turn");
  listen(TrackPiece::onDoTurnEnd(), "end");
  listen(TrackPiece::onEnvSetChange(), "env");
  // A path of n points has n - 1 segments, so the last index is n - 2. Four sections at 3 samples
  // each give 13 points and an end at 11; at 5 samples each they give 21 and an end at 19.
  auto walk = [&](TrackPiece* p) {
    int count = static_cast<int>(p->CurrentPath().size());
    for (int s = 0; s + 1 < count; ++s) p->SetCurrentSegment(s);
  };
  walk(square);                                 // 5 authored points: will 1, turn 2, end 3
  walk(curved);                                 // 5 points sampled to 13: turn 3, end 11
  junction->UseAlternaterGeneratedPath = true;  // the second branch has 21 samples: end 19
  walk(junction);
  walk(portal);  // 2 path locations: env at 0
  std::vector<std::string> expected = {"square will 1",   "square turn 2", "square end 3",
                                       "curved turn 3",   "curved end 11", "junction turn 3",
                                       "junction end 19", "portal env 0"};
  EXPECT_EQ(heard, expected);
  // The runner walking back does not hear the warning.
  heard.clear();
  TrackHooks::Instance().moveBack = [] { return true; };
  square->SetCurrentSegment(1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(TrackPieceTest, PositionOnThePathAndCheckPoints) {
  BuildTrack({{T::Intro, 60, 0}, {T::ZStaight, 100, 0}, {T::ZStaight, 100, 0}});
  TrackPiece* a = Find("ZStaight 1");
  TrackPiece* b = Find("ZStaight 2");
  a->transform()->SetPositionAndRotation(Vector3(0, 0, 0), engine::Quaternion::Identity());
  TrackPieceConnectionMode::AttachPiece(a, b, false);
  a->lastZ = 300;  // the piece covers run distances 200..300
  ASSERT_TRUE(a->CreateSpline());
  auto* face = engine::GameObject::Create("face");
  // The lateral argument runs across the lanes with 20 as the middle, so 40 lands at x = 20.
  // Distance 250 less the start at 200 gives z = 50.
  engine::Vector4 p = a->GetPosition(20, 250, face->transform(), false);
  ExpectNear(Vector3(p.x, p.y, p.z), Vector3(0, 0, 50), 1e-2f);
  EXPECT_FLOAT_EQ(p.w, 1);
  p = a->GetPosition(40, 250, face->transform(), false);  // right lane
  ExpectNear(Vector3(p.x, p.y, p.z), Vector3(20, 0, 50), 1e-2f);
  p = a->GetPosition(20, 190, nullptr, false);  // before the first sample: segment 0, backwards
  ExpectNear(Vector3(p.x, p.y, p.z), Vector3(0, 0, -10), 1e-2f);
  EXPECT_FLOAT_EQ(p.w, 0);

  // Check points: the last at or behind, the next at or ahead.
  EXPECT_FLOAT_EQ(a->GetLastCheckPoint_Z(250), 200);  // none: the piece's start
  // Without check points the lane falls back to 1, the middle one, while a distance has no
  // fallback and comes back empty.
  EXPECT_EQ(std::get<int>(a->GetNextCheckPoint_Type("TrackNumber", 250)), 1);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(a->GetNextCheckPoint_Type("Z", 250)));
  // Each entry is a lane and a distance from the piece's start. At 245 the offset is 45, so 40 is
  // the last behind and 70, in lane 1, the next ahead. GetLastCheckPoint_Z answers in run distance
  // (240), but "Z" gives the offset within the piece (70).
  a->CheckPoints = {{0, 10}, {2, 40}, {1, 70}};
  EXPECT_FLOAT_EQ(a->GetLastCheckPoint_Z(245), 240);
  EXPECT_FLOAT_EQ(a->GetLastCheckPoint_Z(205), 210);  // none behind but the first
  EXPECT_EQ(std::get<int>(a->GetNextCheckPoint_Type("TrackNumber", 245)), 1);
  EXPECT_FLOAT_EQ(std::get<float>(a->GetNextCheckPoint_Type("Z", 299)), 70);  // the last
  EXPECT_TRUE(std::holds_alternative<std::monostate>(a->GetNextCheckPoint_Type("X", 245)));
}

TEST_F(TrackPieceTest, ObstaclesHiddenAheadAndRestored) {
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  TrackPiece* p = kit.Piece("piece", T::ZStaight, 100);
  TrackPiece* keep = kit.Piece("keep", T::ZStaight, 100);
  keep->NoClearOb = true;
  // The x of 20 lets the checks show that hiding changes only the height.
  auto obstacle = [](TrackPiece* piece, const char* name, float z, int layer = 0) {
    auto* group = engine::GameObject::Create("group", piece->transform());
    auto* o = engine::GameObject::Create(name, group->transform());
    o->AddComponent<FlagObject>();
    o->SetLayer(layer);
    o->transform()->SetLocalPosition(Vector3(20, 0, z));
    return o;
  };
  auto* near = obstacle(p, "near", 20);
  auto* far = obstacle(p, "far", 80);
  // At 10 it lies well inside the cleared stretch, so layer 16 is what spares it.
  auto* kept = obstacle(p, "shadowed", 10, 16);
  auto* other = obstacle(keep, "other", 10);
  // Measured at its collider's point nearest to the piece's origin, not at its own origin.
  auto* deep = obstacle(p, "deep", 70);
  // The box spans 45 to 55 along the piece: centre 70 - 20 = 50, half size 5. Its near face at 45
  // is below the limit of 50, so the object is hidden although its origin is at 70.
  auto* box = deep->AddComponent<engine::BoxCollider>();
  box->SetCenter(Vector3(0, 0, -20));
  box->SetSize(Vector3(4, 4, 10));
  kit.EndTrack();
  // With both at 100 the piece starts at run distance 0, so the limit of 50 reaches 50 units into
  // it.
  p->lastZ = 100;
  p->EstimateLength = 100;
  p->DeactivateObstacles(50);
  // If the second call recorded again, it would store the hidden height and restoring would leave
  // the obstacle down there.
  p->DeactivateObstacles(50);  // twice: the first record stays
  keep->DeactivateObstacles(1000);
  EXPECT_FLOAT_EQ(near->transform()->LocalPosition().y, -100000);
  EXPECT_FLOAT_EQ(near->transform()->LocalPosition().x, 20);
  EXPECT_FLOAT_EQ(far->transform()->LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(deep->transform()->LocalPosition().y, -100000);
  EXPECT_FLOAT_EQ(kept->transform()->LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(other->transform()->LocalPosition().y, 0);
  p->RestoreHiddenObstacles();
  EXPECT_EQ(near->transform()->LocalPosition(), Vector3(20, 0, 20));
  EXPECT_TRUE(p->hiddenObstacles.empty());
}

// Each row of the table is itself JSON text held in a string, hence the escaped quotes.
TEST_F(TrackPieceTest, PieceWithoutDefinitionFailsItsTypeTests) {
  // Only the straight row is in this table.
  TrackDatas::LoadTrackPieceTypeDataText(
      std::string(R"({"ZStaight": "{\"pieceType\":0,\"isNormal\":true}"})"));
  BuildTrack({{T::ZStaight, 100, 0}, {T::ZTurnLeft, 100, 0}});
  TrackPiece* t = Find("ZTurnLeft 1");
  // Cleared so that the message found below comes from the IsTurn call and not from building the
  // track.
  log->Clear();
  EXPECT_FALSE(t->IsTurn());
  EXPECT_TRUE(log->Contains("has no definition"));
  EXPECT_TRUE(Find("ZStaight 0")->IsNormal());
}

}  // namespace
