/*
 * Logs a running count once game time reaches next_, then schedules from the current time, so a
 * long frame gives one line.
 */
#include "src/app/LaunchHeartbeat.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(LaunchHeartbeat)

void LaunchHeartbeat::Update() {
  double t = engine::Time::GameTime();
  if (t < next_) return;
  next_ = t + interval;
  engine::Log::Info("running: " + std::to_string(beats_++) + " s of game time");
}
