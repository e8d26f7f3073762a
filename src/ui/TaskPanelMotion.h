#pragma once
// Whether the mission popup's panels run their slider animations: the season and weekly panels
// (GlobalShow, WeeklyShow, which set their flags) and the mission panel. It sits below the
// screens that read it (the popup's close button, the mission popup). One per world.

struct TaskPanelMotion {
  static TaskPanelMotion& Instance();

  bool season = false, weekly = false, mission = false;

  bool Any() const { return season || weekly || mission; }
  void Stop() { season = weekly = mission = false; }
};
