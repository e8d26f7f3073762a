/*
 * Declares a reflected enumeration, so a record in a data table can name what it counts and be
 * matched by spelling.
 */
#pragma once
// The player actions that missions and achievements count. The names are data: the mission
// template table stores them.

#include "engine/core/Enum.h"

// TaskTemplate::Parse looks these names up exactly for its "taskTarget" member. Renaming an entry,
// even to tidy a spelling such as Chestes or MetersExploer, makes a record with the old name
// throw, which ends the load of the template table at that record. Because the lookup goes by
// name, the place of an entry in the list does not matter to that reader.
ENGINE_ENUM(TaskTarget, int, none, EarnCoin, SpendCoin, PickupKeys, SpendKeys, Score,
            NoCoinsWithoutScore, NoJumpsWithoutScore, NoRollsWithoutScore, NoPowerUpsWithoutScore,
            ScoreWithScorebooster, ScoreBooster, Headstart, Helmet, HelmetExpire, Raft, Chestes,
            SuperSneakers, Jetpack, Magnets, DoubleMultiplier, Shield, Powerups, ActivePowerups,
            OneOfEachPowerup, DailyQuests, DailyQuestInRow, Roll, RollLeft, RollCenter, RollRight,
            Jump, GuardJump, CoinsWithMagnet, CoinsWithJetpack, CollectCoinsLeftLane,
            CollectCoinsCenterLane, CollectCoinsRightLane, CollectCoinsWithPowerJumper,
            EarnCoinWithoutTouchingGround, GetExactlyAmountOfCoins, PickUpPowerJumpers,
            LandOnTrainInRow, StayInOneLane, CrashBarriers, CrashTrains, CrashBuses, CrashCars,
            CrashFlowerBeds, DodgeBarriers, JumpBarriers, RollUnderBarriers, JumpTrain, JumpBus,
            JumpCar, BumpTrain, BumpBush, BumpLightSignal, BumpBarrier, BuyMysterybox, HaveUpgrades,
            HaveHeadStartLarge, HaveCharacters, Symbols, ReachTaskSet, TaskSet, TimeDeath,
            BeatOwnHighscore, Meters, MetersSlick, MetersFrank, MetersNijia, MetersSpike,
            MetersDarcy, MetersExploer, MetersPrincess, MetersCaesar, MetersJack, MetersPia,
            MetersAnna, MetersSceneMine, MetersSceneForest, MetersNOdie, MetersNOpickupPowerUp,
            PowPropTimes, PowPropLevels, USEskillTimes, UnlockSkinTimes, MetersEily, MetersVelanna,
            MetersSeven, MetersTorvik)
