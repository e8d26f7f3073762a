/*
 * Holds three independent widgets: a tick loop whose pitch follows a count, a three-digit layout
 * made of sprites, and a linear slider move with a callback. The ticks and the slider run as
 * coroutines, so their start calls return while the work goes on over later frames. The tick loop
 * ends through a flag, whereas a new slider move cancels the one before it.
 */
#include "src/ui/GameOverWidgets.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/app/AudioPlayer.h"

ENGINE_DEFINE_COMPONENT(ScoreCounterSoundPlayer)
ENGINE_DEFINE_COMPONENT(NumberSprite)
ENGINE_DEFINE_COMPONENT(LerpTool)

// ---- tick sound ----
void ScoreCounterSoundPlayer::Methods(engine::MethodTable<ScoreCounterSoundPlayer>& m) {
  m.Add("PlayVipSound", &ScoreCounterSoundPlayer::PlayVipSound);
  m.Add("StopVipSound", &ScoreCounterSoundPlayer::StopVipSound);
}

void ScoreCounterSoundPlayer::Awake() {
  engine::AudioSource* s = gameObject()->AddComponent<engine::AudioSource>();
  s->playOnAwake = false;
  s->spatialBlend = 0;
  s->volume = volume;
  s->clip = scoreSound;
  source_ = s;
}

void ScoreCounterSoundPlayer::PlayCoinSound(float countFactor) {
  if (AudioPlayer::SoundWorld == 0) return;
  // PlayVipSound puts another clip on the same source, so the tick clip is set again here.
  if (engine::AudioSource* s = source_.Get()) s->clip = scoreSound;
  count = countFactor;
  playScore = true;
  // While the loop runs, a further call just changes the pitch of its next ticks; a second loop
  // would double them.
  if (!ticking_) StartCoroutine("TickRoutine", TickRoutine());
}

engine::Routine ScoreCounterSoundPlayer::TickRoutine() {
  ticking_ = true;
  while (playScore) {
    if (engine::AudioSource* s = source_.Get()) {
      // The factor counts octaves: 0 gives pitch 1, 0.5 about 1.41 and 1 gives 2.
      s->pitch = std::pow(2.0f, count);
      s->Play();
      ++ticks;
    }
    co_await engine::WaitForSeconds(stepDelay);
  }
  // One last, high tick closes the count.
  if (engine::AudioSource* s = source_.Get()) {
    s->pitch = 2;
    s->Play();
    ++ticks;
  }
  ticking_ = false;
}

void ScoreCounterSoundPlayer::PlayVipSound() {
  engine::AudioSource* s = source_.Get();
  if (!s || AudioPlayer::SoundWorld == 0) return;
  s->clip = vipSound;
  s->pitch = 1;
  s->Play();
}

void ScoreCounterSoundPlayer::StopVipSound() {
  if (engine::AudioSource* s = source_.Get()) s->Stop();
}

// ---- digits ----
void NumberSprite::SetLevelNumber(int n) {
  engine::ui::UISprite* sx = x.Get();
  engine::ui::UISprite* s1 = num1.Get();
  engine::ui::UISprite* s2 = num2.Get();
  engine::ui::UISprite* s3 = num3.Get();
  if (!sx || !s1 || !s2 || !s3) {
    engine::Log::Error("NumberSprite: a digit sprite is missing", this);
    return;
  }
  if (n < 0) n = 0;
  if (n > 999) n = 999;
  auto digit = [](engine::ui::UISprite* s, int d) {
    s->spriteName = std::to_string(d);
    s->MakePixelPerfect();
  };
  auto place = [](engine::ui::UISprite* s, int px) {
    engine::Vector3 p = s->transform()->LocalPosition();
    p.x = static_cast<float>(px);
    s->transform()->SetLocalPosition(p);
  };
  s1->gameObject()->SetActive(true);
  digit(s1, n % 10);
  if (n >= 100) {
    s2->gameObject()->SetActive(true);
    s3->gameObject()->SetActive(true);
    // From left to right the order is num3, num2, num1, so 345 puts 3, 4 and 5 in them. Digits are
    // set before placing because MakePixelPerfect can change the widths used below. Three digits
    // overlap by 10 pixels at each joint, hence 10, 20 and 30.
    digit(s3, n / 100);
    digit(s2, n / 10 % 10);
    place(s3, sx->width - 10);
    place(s2, s3->width + sx->width - 20);
    place(s1, sx->width + s2->width + s3->width - 30);
  } else if (n >= 10) {
    s3->gameObject()->SetActive(false);
    s2->gameObject()->SetActive(true);
    digit(s2, n / 10);
    place(s2, sx->width);
    place(s1, s2->width + sx->width);
  } else {
    s2->gameObject()->SetActive(false);
    s3->gameObject()->SetActive(false);
    place(s1, sx->width);
  }
  if (engine::ui::UITable* t = table.Get()) t->Reposition();
}

// ---- slider ----
void LerpTool::SliderLerp(float time, float from, float to, std::function<void()> done) {
  // Drops a move still under way; its callback is replaced below and does not run.
  StopAllCoroutines();
  totalTime = time;
  ori_pos = from;
  obj_pos = to;
  lerpConpeleted = std::move(done);
  StartCoroutine(LerpRoutine());
}

engine::Routine LerpTool::LerpRoutine() {
  float t = 0;
  // From 0.2 to 0.8 over 2 seconds, t = 0.5 gives 0.35. A time of zero skips the loop, and with it
  // the division, and lands on the target.
  while (t < totalTime) {
    if (engine::ui::UIProgressBar* s = m_slider.Get())
      s->SetValue(ori_pos + (obj_pos - ori_pos) * (t / totalTime));
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
  if (engine::ui::UIProgressBar* s = m_slider.Get()) s->SetValue(obj_pos);
  if (lerpConpeleted) {
    // Called through a copy, since the callback may start another SliderLerp, which overwrites the
    // member.
    auto done = lerpConpeleted;
    done();
  }
  co_await engine::NextFrame();
}
