#pragma once
// Registers the app subsystem's component types; RegisterGameTypes calls it.

void RegisterAppTypes();
