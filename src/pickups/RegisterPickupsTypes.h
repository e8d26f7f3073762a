#pragma once
// Registers the pickups subsystem's component types; RegisterGameTypes calls it.

void RegisterPickupsTypes();
