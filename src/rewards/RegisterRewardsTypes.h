#pragma once
// Registers the rewards subsystem's component types; RegisterGameTypes calls it.

void RegisterRewardsTypes();
