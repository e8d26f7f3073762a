#pragma once
// The definition of one piece type: its shape, its rule category, the types laid around it and
// its weight in the draw. Stored as the JSON text of the record, enumerations as numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/track/TrackPieceType.h"

struct PieceTypeDefine {
  TrackPieceType pieceType = TrackPieceType::ZStaight;
  bool isNormal = false;
  bool IsSquare = false;
  bool IsTurnLeft = false;
  bool IsTurnRight = false;
  bool IsJunction = false;
  bool IsSlope = false;
  TrackPieceTypeCategory TrackCategory = TrackPieceTypeCategory::kTrackPieceCategoryNormal;
  TrackPieceType AfterJunctionPiece = TrackPieceType::ZStaight;
  TrackPieceType CompoundPieceMiddleType = TrackPieceType::ZStaight;
  TrackPieceType CompoundPieceEndType = TrackPieceType::ZStaight;
  int CompoundPieceMinMiddleCount = 0;
  int CompoundPieceMaxMiddleCount = 0;
  // Absent (none) unless the text holds the list.
  std::optional<std::vector<TrackPieceType>> PrePieces;
  std::optional<std::vector<TrackPieceType>> PostPieces;
  int probability = 1;

  std::string ToJson() const;
  // Overwrites the fields the text holds; false (and the record partly overwritten) when the
  // text is not a JSON object or a field has the wrong kind of value.
  bool Load(std::string_view text, std::string* error = nullptr);
};
