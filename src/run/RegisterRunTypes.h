#pragma once
// Registers the run subsystem's component types; RegisterGameTypes calls it.

void RegisterRunTypes();
