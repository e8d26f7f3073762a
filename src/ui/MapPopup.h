#pragma once
// The scene picker "MapPopup". This is its least working form: the environment loaded at
// start-up stays, and the play button closes the popup and starts the run; choosing and buying
// environments come with the picker proper.

#include "src/ui/ComingSoonScreen.h"

class MapPopup : public ComingSoonScreen {
  ENGINE_COMPONENT(MapPopup)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<MapPopup>& m) {
    AddMethods(m);
    m.Add("PlayGame", &MapPopup::PlayGame);
  }

  void PlayGame();
  // Adds the currency bar.
  void Init() override;
};
