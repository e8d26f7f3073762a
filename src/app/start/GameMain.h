#pragma once
// The game's command line and main loop, after the component types are registered.

#include <string>
#include <vector>

#include "engine/core/App.h"

// Parses the command line (the game's flags and extraFlags), then runs the game until it quits;
// returns the exit status (2 for a bad command line). program names it in messages.
int RunGame(int argc, char** argv, const std::string& program,
            const std::vector<engine::AppFlag>& extraFlags = {});
