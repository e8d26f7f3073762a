#pragma once
// The shared entry to a rewarded video. A feature writes the static request fields and pushes
// "VideoLoadingPopup"; the popup shows a loading text, waits a short random number of counted
// frames and asks the facade for the video under the request's reward id. The feature pays
// when it hears the finished answer with its own id. Frames are not counted while the run is
// paused; after 1800 counted frames the popup closes the front popup.

#include <string>

#include "engine/ui/UILabel.h"
#include "src/ui/UIBaseScreen.h"

class VideoLoadingPopup : public UIBaseScreen {
  ENGINE_COMPONENT(VideoLoadingPopup)

 public:
  static constexpr const char* kPopupName = "VideoLoadingPopup";

  // The request, written by the feature just before it opens the popup; never reset.
  static int adType;  // 2: a rewarded video; anything else shows nothing
  static int rewardId;
  static std::string ad_position;  // labels of the request; nothing reads them
  static std::string ad_reason;

  engine::Ref<engine::ui::UILabel> content;
  int min_delay = 10;
  int max_delay = 60;  // exclusive
  int max = 1800;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("content", content);
    a("min_delay", min_delay);
    a("max_delay", max_delay);
    a("max", max);
  }

  // This showing.
  int delay = 0;
  int frame = 0;

  void Show() override;
  void Update() override;
};
