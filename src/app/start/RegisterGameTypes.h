#pragma once
// Registers the engine's and every game subsystem's component types: the game executable and
// each game test program call it once at start-up.

void RegisterGameTypes();
