#pragma once
// Registers the server subsystem's component types; RegisterGameTypes calls it.

void RegisterServerTypes();
