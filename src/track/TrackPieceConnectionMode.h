#pragma once
// The choice of each next piece and its attachment behind the end of the laid chain: forced
// types first, then a weighted draw under the turn, junction, sub-environment, portal, chest and
// forced-successor rules.

#include <vector>

#include "engine/core/Object.h"
#include "src/track/TrackPieceType.h"

class TrackPiece;

class TrackPieceConnectionMode {
 public:
  // Shared state (one world): see the generator's notes on when each is reset.
  static engine::Ref<TrackPiece>& LastLaytrackPiece();
  static float& LastZ();
  static bool& canMoveMultipe();
  static float& TLastZ();
  static engine::Ref<TrackPiece>& PreviousSubEnvTransitionTrackPiece();

  // Extends the chain behind trackPiece. turn: positive counts recent left turns, negative right.
  static void AttachRandomPiece(TrackPiece* trackPiece, bool alternateRoute,
                                std::vector<TrackPieceType>& queueList, int turn);
  static TrackPieceType MoveForward(TrackPiece* previousPiece, float z,
                                    std::vector<TrackPieceType>& queueList, int turn);
  // An idle pooled piece of the type (redrawing among the candidate types when the type has
  // none), or null.
  static TrackPiece* GetRandomTrackPieceByType(TrackPiece* trackPiece, TrackPieceType pieceType,
                                               bool alternate);
  // Draws a piece of a forced type (falling back to ZStaight, then ZSlope) and attaches it.
  static TrackPiece* AttachPiece(TrackPiece* trackPiece, TrackPieceType newPieceType,
                                 bool alternate);
  // Attaches the given piece; null when its predecessor's path could not be rebuilt.
  static TrackPiece* AttachPiece(TrackPiece* previousPiece, TrackPiece* newPiece, bool alternate);
  static void LayTrackPiecePosition(TrackPiece* previousPiece, TrackPiece* piece, bool alternate);
  static void LayTrackPieceForece(TrackPiece* newTrackPiece, TrackPiece* curtrack);

 private:
  struct DrawOptions;
  static TrackPiece* Draw(TrackPiece* prev, TrackPieceType type, bool alternate,
                          const DrawOptions& options);
  static TrackPiece* AttachType(TrackPiece* prev, TrackPieceType type, bool alternate,
                                bool mayRedraw);
};
