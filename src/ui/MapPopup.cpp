#include "src/ui/MapPopup.h"

#include "engine/core/Log.h"
#include "src/run/Game.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(MapPopup)

void MapPopup::Init() {
  ComingSoonScreen::Init();
  InitializeCoinbox(true, true, true, true, true, false);
}

void MapPopup::PlayGame() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup("MapPopup");
  if (Game* g = Game::Instance())
    g->StartGame();
  else
    engine::Log::Error("MapPopup.PlayGame: no run controller", this);
}
