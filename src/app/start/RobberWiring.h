#pragma once
// The robber encounters' part of the composition step (see Wiring.h).

#include <string>
#include <vector>

struct RobberHooks;

void WireRobbers(RobberHooks& h);
// Appends the names of the robber hooks left empty, as "RobberHooks.pool".
void UnwiredRobberHooks(std::vector<std::string>& out);
