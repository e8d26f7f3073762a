#pragma once
// Kinds of reward paid by missions, achievements, season items and the reward service. Tables
// store them by name or by number.

#include "engine/core/Enum.h"

ENGINE_ENUM(RewardType, int, notset, coins, keys, headstart2000, scorebooster, symbol, helmet, seb,
            meb, leb)
