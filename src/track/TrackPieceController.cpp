/*
 * Draws piece types at random in proportion to their defined probability, and gives access to the
 * current track's pool. Recalculate expands ActivePieceTypes into the index list randomSpace, and
 * GetRandomActive picks one entry from it. Recalculate must therefore run again after a change to
 * the candidates or their order.
 */
#include "src/track/TrackPieceController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/track/TrackDatas.h"
#include "src/track/TrackPiece.h"

TrackPieceController& TrackPieceController::Instance() {
  return engine::World::Current().Service<TrackPieceController>();
}

Track::Pool* TrackPieceController::TrackPieces() const {
  Track* t = track_.Get();
  return t ? &t->TrackPieces : nullptr;
}

void TrackPieceController::SetTrackPieces(Track* track) {
  if (track) track_ = track;
}

void TrackPieceController::Initialize() {
  ActivePieceTypes = {TrackPieceType::ZStaight};
  Recalculate();
}

void TrackPieceController::Recalculate() {
  randomSpace.clear();
  for (size_t i = 0; i < ActivePieceTypes.size(); ++i) {
    const PieceTypeDefine* d = TrackDatas::FindDefineByType(ActivePieceTypes[i]);
    if (!d) {
      engine::Log::Error("Candidate type " + engine::EnumName(ActivePieceTypes[i]) +
                         " has no definition");
      continue;
    }
    // Probabilities 3 and 1 for two candidates give 0, 0, 0, 1, so the first is drawn three times
    // in four; zero or less adds no entry.
    for (int k = 0; k < d->probability; ++k) randomSpace.push_back(static_cast<int>(i));
  }
}

TrackPieceType TrackPieceController::GetRandomActive() {
  int i = -1;
  if (!randomSpace.empty())
    i = randomSpace[engine::Random::Range(0, static_cast<int>(randomSpace.size()))];
  // An empty randomSpace leaves i at -1; the upper check catches indices gone stale because
  // ActivePieceTypes shrank without a Recalculate.
  if (i < 0 || i >= static_cast<int>(ActivePieceTypes.size())) {
    engine::Log::Error("None of TrackPiece can be Selected.");
    return TrackPieceType::ZMaxx;
  }
  return ActivePieceTypes[i];
}

TrackPiece* TrackPieceController::TutorialTrackPiece() const {
  Track::Pool* pool = TrackPieces();
  if (pool) {
    auto it = pool->find(TrackPieceType::Tutorial);
    if (it != pool->end())
      for (const auto& p : it->second)
        if (p) return p.Get();
  }
  engine::Log::Error("There do not have a TutorialTrackPiece.");
  return nullptr;
}
