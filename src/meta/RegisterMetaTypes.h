#pragma once
// Registers the meta subsystem's component types; RegisterGameTypes calls it.

void RegisterMetaTypes();
