/*
 * Stores a one-way choice as a preference; an absent entry reads as 0, so plan B is off.
 */
#include "src/app/FirstEnvPlan.h"

#include "engine/core/Prefs.h"

namespace first_env_plan {

namespace {
constexpr const char* kPlanB = "FirstEnvPlanB";
}  // namespace

bool PlanB() {
  return engine::Prefs::GetInt(kPlanB, 0) == 1;
}

void SetPlanB(bool on) {
  if (on) engine::Prefs::SetInt(kPlanB, 1);
}

}  // namespace first_env_plan
