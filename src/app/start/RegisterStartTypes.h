#pragma once
// Registers the start-up's and the composition's component types; RegisterGameTypes calls it.

void RegisterStartTypes();
