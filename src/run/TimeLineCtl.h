#pragma once
// The cut-scene controller: owns the directors of the rides' and sections' cut-scenes and the
// free "other camera" rig, plays the right director when gameplay asks (the women's version for
// a female runner), and switches the view between the game camera, its secondary camera (the
// child "Camera" of the game camera) and the other camera. The clips on the timelines
// (TimeLinePlayables.h) call back into it when their graph starts and stops.
//
// The view is never left without the game camera: whenever no cut-scene graph is live the
// plain view is checked (the secondary camera may stay on only inside a hill ride); a pause of
// the run or the controller leaving the scene ends the cut-scenes that play and restores it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Camera;
}

class TimeLineCtl : public engine::Component {
  ENGINE_COMPONENT(TimeLineCtl)

 public:
  using OnTramcarTutorialDelegate = engine::Event<>;
  using Director = engine::Ref<engine::PlayableDirector>;

  // The last controller created, else the one in the scene; null when there is none.
  static TimeLineCtl* Instance();

  // Raised when the mine-cart cut-scene ends while the lean tutorial has not been shown.
  OnTramcarTutorialDelegate OnTramcarTutorial;

  engine::Ref<engine::GameObject> otherCam;
  Director PH_strat, PH_end;
  Director Hua_strat_Forest, Hua_end_Forest;
  Director HillInto, HillInto_women, HillEnd, HillEnd_women;
  Director FallInto, FallInto_women, FallEnd, FallEnd_women;

  template <class A>
  void Fields(A& a) {
    a("otherCam", otherCam);
    a("PH_strat", PH_strat);
    a("PH_end", PH_end);
    a("Hua_strat_Forest", Hua_strat_Forest);
    a("Hua_end_Forest", Hua_end_Forest);
    a("HillInto", HillInto);
    a("HillInto_women", HillInto_women);
    a("HillEnd", HillEnd);
    a("HillEnd_women", HillEnd_women);
    a("FallInto", FallInto);
    a("FallInto_women", FallInto_women);
    a("FallEnd", FallEnd);
    a("FallEnd_women", FallEnd_women);
  }

  // Director operations.
  void Director_HillInto_start();
  void Director_FallInto_start();
  void Director_HillEnd_start();
  void Director_FallEnd_start();
  void Director_Hua_start();
  void Director_Hua_end();
  void Director_PH_start();
  void Director_PH_end();
  void Director_Wall_Start(bool Isright);
  void Director_Wall_End(bool Isright);
  void Director_MineInto_start();
  // Stops the twelve directors and any scene's own cut-scene, and gives the plain view back.
  void ResetTimeLine();

  // Camera operations.
  void MainCamClose();
  void MainCamOpen();
  void SetMainOtherCam();
  void SetOtherCam(bool open);

  // For the hooks: runs a director operation by its name ("Director_HillInto_start",
  // "ResetTimeLine", ...); false, with an error, for a name it does not know.
  bool Call(std::string_view operation);
  // Whether the director of that field name ("HillInto", "PH_end", ...) plays; false for a
  // name it does not know or a director not set.
  bool IsPlaying(std::string_view director) const;
  // Whether any cut-scene graph is live (the twelve directors' and the scenes' own).
  bool AnyPlaying() const;

  // The clips tell it which graphs are live (a stopped one drops out by itself).
  void GraphStarted(engine::PlayableDirector* director);

  // The cameras it switches (null when the scene lacks them).
  engine::Camera* MainCamera() const;
  engine::Camera* SecondaryCamera() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<Director*> All();
  engine::PlayableDirector* ByName(std::string_view name) const;
  // Plays the male or female one unless either plays already; whether one started.
  bool PlayPair(Director& male, Director& female);
  static bool Playing(const Director& d);
  // Ends every live cut-scene graph (their stops return the cameras) and checks the view.
  void EndAll();
  void CheckView();

  std::vector<engine::Ref<engine::PlayableDirector>> live_;
  bool otherCamOpen_ = false;
};
