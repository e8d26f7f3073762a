#pragma once
// The launch's timing for the headless run report: wall time from the program's start to the
// main menu shown, without the loading screen's fixed hold.

class LaunchReport {
 public:
  // The loading screen's hold begins and ends.
  static void HoldBegan();
  static void HoldEnded();
  // Called every frame once loading has finished; records the first frame the main menu is up.
  static void PollMainMenu();
  // Wall seconds to the main menu without the hold; negative until it was shown.
  static double SecondsToMainMenu();
  // The report line; registered with the application once per program.
  static void Register();
};
