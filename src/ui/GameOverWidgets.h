#pragma once
// Small helpers of the game-over screen, also used by the level and rank screens: the tick
// sound of the count-ups, the multiplier shown as digit sprites and a slider moved over time.

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"

// Ticks while numbers count up, higher as the count goes on.
class ScoreCounterSoundPlayer : public engine::Component {
  ENGINE_COMPONENT(ScoreCounterSoundPlayer)

 public:
  std::shared_ptr<engine::AudioClip> scoreSound, vipSound;
  float volume = 0.3f;
  float stepDelay = 0.0625f;
  float count = 0;
  bool playScore = false;

  template <class A>
  void Fields(A& a) {
    a("scoreSound", scoreSound);
    a("vipSound", vipSound);
    a("volume", volume);
    a("stepDelay", stepDelay);
  }
  static void Methods(engine::MethodTable<ScoreCounterSoundPlayer>& m);

  void Awake() override;
  // Nothing while the sound switch is off.
  void PlayCoinSound(float countFactor);
  void StopScoreSound() { playScore = false; }
  void PlayVipSound();
  void StopVipSound();
  engine::AudioSource* source() const { return source_.Get(); }
  // Ticks played so far (each a clip start).
  int ticks = 0;

 private:
  engine::Routine TickRoutine();
  engine::Ref<engine::AudioSource> source_;
  bool ticking_ = false;
};

// "x" and a number below 1000 as digit sprites.
class NumberSprite : public engine::Component {
  ENGINE_COMPONENT(NumberSprite)

 public:
  engine::Ref<engine::ui::UISprite> x, num1, num2, num3;
  engine::Ref<engine::ui::UITable> table;

  template <class A>
  void Fields(A& a) {
    a("x", x);
    a("num1", num1);
    a("num2", num2);
    a("num3", num3);
    a("table", table);
  }

  void SetLevelNumber(int n);
};

// Moves a slider linearly over scaled time and reports the end.
class LerpTool : public engine::Component {
  ENGINE_COMPONENT(LerpTool)

 public:
  engine::Ref<engine::ui::UIProgressBar> m_slider;
  float totalTime = 0, ori_pos = 0, obj_pos = 0;
  std::function<void()> lerpConpeleted;

  template <class A>
  void Fields(A& a) {
    a("m_slider", m_slider);
  }

  void SliderLerp(float time, float from, float to, std::function<void()> done);

 private:
  engine::Routine LerpRoutine();
};
