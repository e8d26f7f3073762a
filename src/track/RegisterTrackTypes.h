#pragma once
// Registers the track subsystem's component types; RegisterGameTypes calls it.

void RegisterTrackTypes();
