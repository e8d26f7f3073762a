#pragma once
// A fresh world with the piece type table and a generator, and records for made-up tracks.

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/WorldFixture.h"
#include "tests/track/TrackKit.h"

class TrackTestBase : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    track_kit::LoadTypeTable();
    kit.CreateController();
  }

  // Turns allowed, no sub-environment or portal pressure.
  static Environment OpenEnv() {
    Environment e;
    e.allowTurn = true;
    e.minLength = 1000000;
    e.maxIntervalLength = INT_MAX;
    e.MaxDistanceBetweenTurns = INT_MAX;
    e.MinDistanceBetweenJunctions = INT_MAX;
    return e;
  }
  static SubEnv OpenSub() {
    SubEnv s;
    s.allowTurn = true;
    s.maxLength = INT_MAX;
    return s;
  }

  // A track of the given pieces (type, length, subscene) in the Rock environment.
  void BuildTrack(std::initializer_list<std::tuple<TrackPieceType, float, int>> pieces,
                  const Environment& env = OpenEnv(),
                  const std::vector<SubEnv>& subs = {OpenSub()}) {
    kit.controller->firstEnvType = EnvType::Rock;
    kit.BeginTrack(EnvType::Rock, env, subs);
    int i = 0;
    for (auto [type, len, sub] : pieces)
      kit.Piece(engine::EnumName(type) + " " + std::to_string(i++), type, len, sub);
    kit.EndTrack();
  }

  TrackPiece* Find(const std::string& name) {
    for (TrackPiece* p : kit.track->AllPieces())
      if (p->gameObject()->Name() == name) return p;
    return nullptr;
  }

  track_kit::Kit kit;
};
