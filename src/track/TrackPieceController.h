#pragma once
// The weighted draw over the candidate piece types, and the pool of the current track.

#include <vector>

#include "engine/core/Object.h"
#include "src/track/Track.h"
#include "src/track/TrackPieceType.h"

class TrackPieceController {
 public:
  static TrackPieceController& Instance();

  std::vector<TrackPieceType> ActivePieceTypes;
  // Indices into ActivePieceTypes, each repeated by its type's weight.
  std::vector<int> randomSpace;

  // The current track's pool; null without one.
  Track::Pool* TrackPieces() const;
  // Ignored when track is null.
  void SetTrackPieces(Track* track);
  // Candidates = [ZStaight], then Recalculate.
  void Initialize();
  void Recalculate();
  // ZMaxx (with "None of TrackPiece can be Selected.") when nothing can be drawn.
  TrackPieceType GetRandomActive();
  bool CanDeliver() const { return !randomSpace.empty(); }
  TrackPiece* TutorialTrackPiece() const;

 private:
  engine::Ref<Track> track_;
};
