/*
 * Measures the wall time from launch to the main menu, less the loading hold, and offers it as one
 * report line. HoldBegan and HoldEnded bracket the hold and add its length to a Timing kept with
 * the current world. PollMainMenu subtracts that total when the menu first shows, so the hold must
 * have ended by then.
 */
#include "src/app/start/LaunchReport.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/App.h"
#include "engine/core/World.h"
#include "src/ui/UIScreenController.h"

namespace {

struct Timing {
  double holdStart = -1;
  double holdSeconds = 0;
  double menuSeconds = -1;
};

Timing& Timings() {
  return engine::World::Current().Service<Timing>();
}

// Seconds since the application began running, or since this process's first call without one.
double WallNow() {
  if (engine::App* app = engine::App::Current()) return app->MakeReport().wallSeconds;
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

}  // namespace

void LaunchReport::HoldBegan() {
  Timings().holdStart = WallNow();
}

void LaunchReport::HoldEnded() {
  Timing& t = Timings();
  // An end without a begin adds nothing; repeated holds add up.
  if (t.holdStart >= 0) t.holdSeconds += WallNow() - t.holdStart;
  t.holdStart = -1;
}

void LaunchReport::PollMainMenu() {
  Timing& t = Timings();
  if (t.menuSeconds >= 0 || !UIScreenController::isInstanced) return;
  UIScreenController* ui = UIScreenController::Instance();
  // With a 4 s hold, a menu first seen at 9.5 s is stored as 5.5, and later polls return early.
  if (ui && ui->GetTopScreenName() == "FrontUI") t.menuSeconds = WallNow() - t.holdSeconds;
}

double LaunchReport::SecondsToMainMenu() {
  return Timings().menuSeconds;
}

void LaunchReport::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::App::AddReportLine([]() -> std::string {
    engine::World* w = engine::World::TryCurrent();
    if (!w) return {};
    Timing* t = w->FindService<Timing>();
    if (!t) return {};
    char buf[96];
    if (t->menuSeconds < 0)
      std::snprintf(buf, sizeof buf, "to main menu:      not shown");
    else
      std::snprintf(buf, sizeof buf, "to main menu:      %.3f s wall (without the 4 s hold)",
                    t->menuSeconds);
    return buf;
  });
}
