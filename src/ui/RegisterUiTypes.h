#pragma once
// Registers the ui subsystem's component types; RegisterGameTypes calls it.

void RegisterUiTypes();
