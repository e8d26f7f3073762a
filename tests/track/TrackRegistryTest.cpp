// Tracks and their records: set-up, registration (the newest scene's track replaces the one
// before), references into a gone scene, lane geometry, pool order, sub-environment look-ups,
// the unlock order and the material pairs.

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "src/track/TrackPieceConnectionMode.h"
#include "src/track/TrackPieceController.h"
#include "tests/track/TrackTestBase.h"

using engine::Vector3;
using T = TrackPieceType;

namespace {

class TrackRegistryTest : public TrackTestBase {};

TEST_F(TrackRegistryTest, SetUpComputesSpacingAndOrdersThePool) {
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  TrackPiece* a = kit.Piece("a", T::ZStaight);
  TrackPiece* b = kit.Piece("b", T::ZStaight);
  TrackPiece* c = kit.Piece("c", T::ZStaight);
  a->zMinimum = 0;
  b->zMinimum = 500;
  c->zMinimum = 500;  // registered last: first among equals
  kit.EndTrack();
  EXPECT_FLOAT_EQ(kit.track->trackSpacing, 20);
  const auto& list = kit.track->TrackPieces.at(T::ZStaight);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Get(), a);
  EXPECT_EQ(list[1].Get(), c);
  EXPECT_EQ(list[2].Get(), b);
  EXPECT_FLOAT_EQ(a->zMaximum, FLT_MAX);  // no window end without zMaximumActive
}

TEST_F(TrackRegistryTest, OriginPositionsAndSignedDistance) {
  BuildTrack({{T::Intro, 100, 0}});
  kit.controller->Restart();
  EXPECT_EQ(kit.controller->CuurentEnvType(), EnvType::Rock);
  EXPECT_EQ(kit.controller->NumberOfTracks, 3);
  EXPECT_FLOAT_EQ(kit.controller->GetTrackX(2), 40);
  EXPECT_EQ(kit.controller->GetPosition(20, 100), Vector3(0, 0, 100));
  EXPECT_FLOAT_EQ(kit.controller->GetDistanceSinceCharacterOrigin(Vector3(3, 0, -25)), -25);
  // A turn: the origin jumps to the corner and faces the new way, the distance kept.
  kit.controller->MoveCharacterOriginPoint(Vector3::Forward(), Vector3::Right(), 100);
  engine::Transform* origin = kit.track->origin.Get();
  EXPECT_NEAR(Vector3::Distance(origin->Position(), Vector3(-100, 0, 100)), 0, 1e-3);
  EXPECT_NEAR(kit.controller->GetDistanceSinceCharacterOrigin(Vector3(10, 0, 100)), 110, 1e-3);
  kit.track->Restart();
  EXPECT_EQ(origin->Position(), Vector3::Zero());
}

TEST_F(TrackRegistryTest, NewestTrackReplacesTheRegisteredOne) {
  BuildTrack({{T::Intro, 100, 0}, {T::SubEnvTransition, 100, 0}});
  kit.controller->Restart();
  Track* rock = kit.track;
  TrackPiece* transition = Find("SubEnvTransition 1");
  TrackPieceConnectionMode::PreviousSubEnvTransitionTrackPiece() = transition;
  EXPECT_EQ(TrackPieceController::Instance().TrackPieces(), &rock->TrackPieces);

  kit.BeginTrack(EnvType::Snow, OpenEnv(), {OpenSub()});
  kit.Piece("snow", T::ZStaight);
  kit.EndTrack();
  ASSERT_EQ(kit.controller->trackDict.size(), 1u);
  EXPECT_EQ(kit.controller->trackDict.begin()->first, EnvType::Snow);
  EXPECT_FALSE(TrackPieceConnectionMode::PreviousSubEnvTransitionTrackPiece());
  // Records stay findable.
  ASSERT_TRUE(TrackDatas::FindEnvData(EnvType::Rock));
  ASSERT_TRUE(TrackDatas::FindEnvData(static_cast<int>(EnvType::Snow)));
  EXPECT_EQ(TrackDatas::envsList().size(), 2u);

  // The old scene goes: everything that pointed into it reads as none.
  engine::Destroy(rock->gameObject());
  Step();
  EXPECT_FALSE(kit.controller->currentTrack);
  EXPECT_EQ(kit.controller->CuurentEnvType(), EnvType::None);
  EXPECT_EQ(kit.controller->GetPosition(20, 10), Vector3::Zero());
  EXPECT_FLOAT_EQ(kit.controller->GetTrackX(1), 0);
  EXPECT_EQ(TrackPieceController::Instance().TrackPieces(), nullptr);
  EXPECT_EQ(kit.controller->GetSubScene(0), nullptr);
  // A run start now uses the new track; without one for the start it says so.
  log->Clear();
  kit.controller->Restart();
  EXPECT_TRUE(log->Contains("The Cities's orders do not have 0!!!"));
  kit.controller->firstEnvType = EnvType::Snow;
  kit.controller->Restart();
  EXPECT_EQ(kit.controller->CuurentEnvType(), EnvType::Snow);
  EXPECT_EQ(kit.controller->CreateTrackRoot(EnvType::Snow), nullptr);  // no intro
}

TEST_F(TrackRegistryTest, BadDataIsReportedAndKeptOutOfThePool) {
  kit.controller->firstEnvType = EnvType::Rock;
  SubEnv unlimited = OpenSub();
  unlimited.maxLength = -1;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub(), unlimited});
  // A sub-environment record that is missing keeps its place.
  auto env = Environment::Load(EnvType::Rock);
  env->subScenes.insert(env->subScenes.begin() + 1, "Test/Nowhere");
  TrackPiece* flat = kit.Piece("flat", T::ZStaight, 0);
  TrackPiece* far = kit.Piece("far", T::ZStaight, 100, 7);
  // A square turn needs at least four path points.
  TrackPiece* square = kit.Piece("square", T::ZSquareTurnLeft, 100);
  auto* data = square->GetComponent<TrackPieceData>();
  data->PathLocations.resize(3);
  kit.EndTrack();
  EXPECT_TRUE(log->Contains("'Test/Nowhere' of Rock is missing"));
  ASSERT_EQ(kit.track->subEnvs.size(), 3u);
  EXPECT_EQ(kit.track->subEnvs[2]->maxLength, INT_MAX);  // -1 means unlimited
  EXPECT_TRUE(log->Contains("Track piece 'flat' has no length"));
  EXPECT_TRUE(log->Contains("Square piece 'square' needs at least 4 path locations"));
  EXPECT_TRUE(log->Contains("7 is not exit in Rock's subScenes."));
  auto all = kit.track->AllPieces();
  EXPECT_EQ(std::count(all.begin(), all.end(), flat), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), square), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), far), 1);  // still registered
  log->Clear();
  EXPECT_EQ(&kit.track->GetSubEnv(9), kit.track->subEnvs[0].get());
  EXPECT_TRUE(log->Contains("Rock does not contain 9"));

  // A track whose environment record is missing is not registered and leaves its pieces.
  log->Clear();
  engine::GameObject* root = engine::GameObject::Create("Track");
  root->SetActive(false);
  root->AddComponent<Track>()->envType = EnvType::Snow;
  auto* lost = engine::GameObject::Create("lost", root->transform())->AddComponent<TrackPiece>();
  root->SetActive(true);
  EXPECT_TRUE(log->Contains("Snow is not exit in Resources/Environment fold."));
  EXPECT_EQ(kit.controller->trackDict.count(EnvType::Snow), 0u);
  EXPECT_FLOAT_EQ(lost->transform()->Position().y, 0);
  // Without sub-environments a look-up answers a default record.
  log->Clear();
  const SubEnv& none = root->GetComponent<Track>()->GetSubEnv(0);
  EXPECT_TRUE(none.allowTurn);
  EXPECT_TRUE(log->Contains("Snow does not contain 0"));
}

TEST_F(TrackRegistryTest, EnvironmentToUnlockNext) {
  EXPECT_EQ(kit.controller->NextLevelWithUnlockEnvironment(3), nullptr);
  std::vector<Track*> tracks;
  for (auto [type, level] :
       {std::pair{EnvType::Snow, 10}, {EnvType::Mine, 0}, {EnvType::Rock, 5}}) {
    Environment env = OpenEnv();
    env.unlockedLevel = level;
    kit.BeginTrack(type, env, {OpenSub()});
    kit.EndTrack();
    tracks.push_back(kit.track);
  }
  // Each registration empties the registry; put the three back, in a mixed order.
  for (Track* t : tracks) kit.controller->AddTrack(t->envType, t);
  ASSERT_EQ(kit.controller->trackDict.size(), 3u);
  EXPECT_EQ(kit.controller->NextLevelWithUnlockEnvironment(3)->envType, EnvType::Rock);
  EXPECT_EQ(kit.controller->NextLevelWithUnlockEnvironment(12)->envType, EnvType::Snow);
  EXPECT_EQ(kit.controller->NextLevelWithUnlockEnvironment(-1)->envType, EnvType::Mine);
  EXPECT_EQ(kit.controller->GetEnvironmentWithLockedLevel(5)->envType, EnvType::Rock);
  EXPECT_EQ(kit.controller->GetEnvironmentWithLockedLevel(4), nullptr);
  // A second track of a registered type is ignored.
  kit.controller->AddTrack(EnvType::Rock, tracks[0]);
  EXPECT_EQ(kit.controller->trackDict.at(EnvType::Rock).Get(), tracks[2]);
}

TEST_F(TrackRegistryTest, MaterialPairsByKeyFirstOneWins) {
  engine::GameObject* go = engine::GameObject::Create("generator");
  go->SetActive(false);
  auto* tc = go->AddComponent<TrackController>();
  tc->TrackRenderers = {
      {"leaf", "Materials/Track/Forest/Leaves", "Materials/Track/Forest/LeavesDark"},
      {"leaf", "Materials/Track/Forest/Rock", "Materials/Track/Forest/Rock"}};
  go->SetActive(true);
  auto opaque = tc->GetMaterial(true, "leaf");
  auto fade = tc->GetMaterial(false, "leaf");
  ASSERT_TRUE(opaque && fade);
  EXPECT_EQ(opaque->name, "Leaves");
  EXPECT_EQ(fade->name, "LeavesDark");
  EXPECT_EQ(tc->GetMaterial(true, "stone"), nullptr);
}

TEST_F(TrackRegistryTest, RunnersSubEnvironment) {
  BuildTrack({{T::Intro, 100, 0}, {T::ZStaight, 100, 1}}, OpenEnv(), {OpenSub(), OpenSub()});
  EXPECT_EQ(kit.controller->SubtrackId(), 0);  // no runner
  TrackPiece* p = Find("ZStaight 1");
  TrackHooks::Instance().characterPiece = [p] { return p; };
  EXPECT_EQ(kit.controller->SubtrackId(), 1);
}

}  // namespace
