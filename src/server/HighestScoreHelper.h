/*
 * Declares the banner's scene settings, which Fields exposes by name, and the run state that
 * NewGame resets and Update advances.
 */
#pragma once
// The in-run banner with the next score to beat: a rival's name and picture and the points
// still missing. It slides out when the rival is passed and the next one slides in.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "src/server/ImageManager.h"
#include "src/server/TopRun.h"

class HighestScoreSystem;

class HighestScoreHelper : public engine::Component {
  ENGINE_COMPONENT(HighestScoreHelper)

 public:
  ENGINE_NESTED_ENUM(AnimatingState, int, _notset, OnScreen, OffScreen, AnimatingIn, AnimatingOut)

  engine::Ref<engine::ui::UISprite> background, iconBg;
  engine::Ref<engine::ui::UILabel> points, scoreType;
  engine::Ref<engine::ui::UITexture> head;
  // Resting place. With the default positions the banner enters sideways, x from 150 to 0, and
  // leaves downwards, y from -240 to -425.
  engine::Vector3 _inPosition{0, -240, 0};
  engine::Vector3 _outPosition{0, -425, 0};
  engine::Vector3 _resetPosition{150, -240, 0};
  // Seconds for one slide, in or out.
  float _duration = 0.5f;

  template <class A>
  void Fields(A& a) {
    a("background", background);
    a("iconBg", iconBg);
    a("points", points);
    a("scoreType", scoreType);
    a("head", head);
    a("_inPosition", _inPosition);
    a("_outPosition", _outPosition);
    a("_resetPosition", _resetPosition);
    a("_duration", _duration);
  }

  // Stays _notset until the first NewGame; Update moves nothing in that state.
  AnimatingState currentAnimationState = AnimatingState::_notset;
  int _HighestScore = 0;
  std::string _playerName;
  Picture _image;
  // Once true, AnimateIn does nothing until NewGame clears it.
  bool _passedHighScore = false;
  // Seconds into the current slide; goes back to 0 at each change of phase.
  float _current = 0;
  bool _gameRunning = false;
  bool _inited = false;
  // Empty means the target is the player's own best score.
  std::optional<TopRun> _topRun;

  void NewGame();
  void AnimateIn();
  void AnimateOut();
  static int CalculateGapToFriendsScore(int scoreTo, int currentScore);
  bool CheckNewHighScore() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Setup();
  void SetNewHighScore();
  void RefreshUI();
  void SetAlphas(float factor);
  void SetPoints(int64_t v);
  // Alphas in the order background, iconBg, head, points, scoreType; Setup and SetAlphas must
  // agree on it.
  float defaults_[5] = {1, 1, 1, 1, 1};
  engine::Ref<engine::Component> game_;
  // Meaningful only while subscribed_ is true.
  uint64_t introId_ = 0;
  bool subscribed_ = false;
};
