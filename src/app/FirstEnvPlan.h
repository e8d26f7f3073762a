#pragma once
// The first environment's plan B ("FirstEnvPlanB" = 1: the Forest first), kept in the
// preferences. It is permanent: writing false changes nothing.

namespace first_env_plan {
bool PlanB();
void SetPlanB(bool on);
}  // namespace first_env_plan
