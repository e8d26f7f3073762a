#pragma once
// Piece types, their rule categories and scenery kinds. The names are data: the type table's
// member names, the piece pools' keys and scene data use them.

#include "engine/core/Enum.h"

// ZMaxx counts the real types and stands for "no type" in the definitions.
ENGINE_ENUM(TrackPieceType, int, ZStaight, ZTurnLeft, ZTurnRight, ZJunction, ZSquareTurnLeft,
            ZSquareTurnRight, ZSquareJunction, ZSlope, Tutorial, Intro, Jetpack, Jetpacklanding,
            SubEnvTransition, SubEnvTransitionSlop, EnvTransition, Chest, ZMaxx)

ENGINE_ENUM(TrackPieceTypeCategory, int, kTrackPieceCategoryNormal,
            kTrackPieceCategoryCompoundPieceStart, kTrackPieceCategoryCompoundPieceMiddle,
            kTrackPieceCategoryCompoundPieceEnd, kTrackPieceCategoryJetpack,
            kTrackPieceCategoryJetpackLanding, kTrackPieceCategoryChest,
            kTrackPieceCategoryEnvironmentPortal, kTrackPieceCategorySubEnvironmentEndToStart,
            kTrackPieceCategoryIntro, kTrackPieceMaxx)

ENGINE_ENUM(TrackSceneType, int, None, Pool, Hill)

inline constexpr int kTrackPieceTypeCount = static_cast<int>(TrackPieceType::ZMaxx);
