#pragma once
// Kinds of power-up, consumable and upgrade. The names are stored in the save file.

#include "engine/core/Enum.h"

ENGINE_ENUM(PropType, int, helmet, headstart500, headstart2000, chest, superchest, flypack,
            supershoes, coinmagnet, doubleMultiplier, skiptask1, skiptask2, skiptask3, doubleCoins,
            scorebooster, easteregg, gem, springJump, boundJump, headstartLong, headstart,
            mysteryPowerup, doubleCoinsMysteryPowerup, plusMultiplier, shield, sprint, ChargeEnergy,
            CoinIntensive, GemRevive, _notset)
