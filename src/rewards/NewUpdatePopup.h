#pragma once
// The update popup. This is its least working form: only the mode flag its openers set; the
// information popups proper replace it.

class NewUpdatePopup {
 public:
  // True: the update notice; false: the app-update reward.
  static bool& ShowUpdate();
};
