#pragma once
// Registers the profile subsystem's component types; RegisterGameTypes calls it.

void RegisterProfileTypes();
