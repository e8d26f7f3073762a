/*
 * Drives the score banner as a small state machine: NewGame picks the first target, Update slides
 * it in, keeps the missing points current and slides it out once passed, then asks
 * HighestScoreSystem::Next for another. Without a rival the target is the player's own best, and
 * passing that ends the banner for the run. currentAnimationState holds the phase and _current the
 * seconds spent in it, so both change together. Setup has to run before the first SetAlphas, which
 * scales the alphas it stored.
 */
#include "src/server/HighestScoreHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/server/HighestScoreSystem.h"
#include "src/server/SecondManager.h"
#include "src/server/ServerManager.h"

ENGINE_DEFINE_COMPONENT(HighestScoreHelper)
namespace {
// An unset widget counts as alpha 1.
template <class W>
float AlphaOf(engine::Ref<W>& w) {
  W* p = w.Get();
  return p ? p->Alpha() : 1.0f;
}
}  // namespace

void HighestScoreHelper::Setup() {
  defaults_[0] = AlphaOf(background);
  defaults_[1] = AlphaOf(iconBg);
  defaults_[2] = AlphaOf(head);
  defaults_[3] = AlphaOf(points);
  defaults_[4] = AlphaOf(scoreType);
  _inited = true;
  if (Game* g = Game::Instance()) {
    game_ = g;
    // The handler keeps a Ref instead of a raw pointer, so an intro that runs after this component
    // is gone does nothing.
    engine::Ref<HighestScoreHelper> self(this);
    subscribed_ = true;
    introId_ = g->OnIntroRun.Add([self] {
      if (HighestScoreHelper* h = self.Get()) h->NewGame();
    });
  }
}

// Setup comes first because NewGame sets alphas; the other way round, widgets would be forced to 1
// before their own alphas were read.
void HighestScoreHelper::Start() {
  Setup();
  NewGame();
}

void HighestScoreHelper::OnDestroy() {
  if (auto* g = static_cast<Game*>(game_.Get()); g && subscribed_) g->OnIntroRun.Remove(introId_);
}

void HighestScoreHelper::SetAlphas(float f) {
  if (auto* w = background.Get()) w->SetAlpha(defaults_[0] * f);
  if (auto* w = iconBg.Get()) w->SetAlpha(defaults_[1] * f);
  if (auto* w = head.Get()) w->SetAlpha(defaults_[2] * f);
  if (auto* w = points.Get()) w->SetAlpha(defaults_[3] * f);
  if (auto* w = scoreType.Get()) w->SetAlpha(defaults_[4] * f);
}

void HighestScoreHelper::SetPoints(int64_t v) {
  if (auto* l = points.Get()) l->SetText(std::to_string(v));
}

int HighestScoreHelper::CalculateGapToFriendsScore(int scoreTo, int currentScore) {
  return scoreTo - currentScore;
}

// True while the target is still ahead of the score. A tie gives false, so NewGame leaves the
// banner off screen.
bool HighestScoreHelper::CheckNewHighScore() const {
  return _HighestScore > GameStats::Instance().score();
}

// May interrupt a slide, so position, alphas and phase are put back before a target is chosen. The
// score is reset first because CheckNewHighScore compares against it.
void HighestScoreHelper::NewGame() {
  GameStats::Instance().Reset();
  _gameRunning = false;
  transform()->SetLocalPosition(_resetPosition);
  SetAlphas(1);
  currentAnimationState = AnimatingState::OffScreen;
  _current = 0;
  _gameRunning = true;
  HighestScoreSystem* sys = HighestScoreSystem::Instance();
  // Otherwise End could start from a rival beaten in the previous run.
  if (sys) sys->lastBeatenTopRun.reset();
  _topRun = sys ? sys->Init() : std::nullopt;
  if (PlayerInfo::Instance().tutorialStep() < 1) return;
  SetNewHighScore();
  SetPoints(_HighestScore);
  // Has to be cleared before AnimateIn, which refuses to start while it is set.
  _passedHighScore = false;
  RefreshUI();
  if (CheckNewHighScore()) AnimateIn();
}

// Loads target score, name and picture from _topRun, or from the player's own record when it is
// empty. Only pictures already in memory are used; no download starts here.
void HighestScoreHelper::SetNewHighScore() {
  if (auto* h = head.Get()) h->SetMainTexture(nullptr);
  _image = nullptr;
  HighestScoreSystem* sys = HighestScoreSystem::Instance();
  if (_topRun) {
    _HighestScore = _topRun->highestScore;
    if (!sys || sys->isAI) {
      // Preset rivals carry their display name in userId, so no server lookup is made.
      _playerName = _topRun->userId;
    } else {
      TopRunInfo& info = ServerManager::Instance().GetTopRunInfo(_topRun->userId);
      _playerName = info.playerName;
      if (info.pictureUrl && ImageManager::Instance().ContainsKey(*info.pictureUrl))
        _image = ImageManager::Instance().GetTexture(*info.pictureUrl);
    }
  } else {
    _HighestScore = PlayerInfo::Instance().highestScore();
    _playerName = Strings::Get(LanguageKey::INGAME_UI_HIGHSCORE);
    if (SecondManager::Instance().facebook())
      if (StringKeyValue* p = ServerManager::Instance().PictureUrl())
        _image = ImageManager::Instance().GetTexture(p->Value());
  }
}

void HighestScoreHelper::RefreshUI() {
  if (!_gameRunning) return;
  if (auto* l = scoreType.Get()) l->SetText(_playerName);
  if (auto* h = head.Get()) {
    h->SetMainTexture(_image);
    // Hides the head widget when there is no picture.
    h->gameObject()->SetActive(_image != nullptr);
  }
}

void HighestScoreHelper::AnimateIn() {
  if (_passedHighScore) return;
  transform()->SetLocalPosition(_resetPosition);
  _current = 0;
  currentAnimationState = AnimatingState::AnimatingIn;
}

void HighestScoreHelper::AnimateOut() {
  if (_gameRunning) {
    _current = 0;
    currentAnimationState = AnimatingState::AnimatingOut;
  }
}

void HighestScoreHelper::Update() {
  if (!_inited) Setup();
  float dt = engine::Time::DeltaTime();
  auto lerp = [](engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; };
  if (currentAnimationState == AnimatingState::AnimatingIn) {
    _current += dt;
    // Clamped so that a long frame can't overshoot: 0.6 s into a 0.5 s slide still gives t = 1.
    float t = std::clamp(_current / _duration, 0.0f, 1.0f);
    transform()->SetLocalPosition(lerp(_resetPosition, _inPosition, t));
    if (_current >= _duration) {
      _current = 0;
      currentAnimationState = AnimatingState::OnScreen;
    }
  } else if (currentAnimationState == AnimatingState::AnimatingOut) {
    _current += dt;
    float t = std::clamp(_current / _duration, 0.0f, 1.0f);
    SetAlphas(1 - t);
    if (_current < _duration) transform()->SetLocalPosition(lerp(_inPosition, _outPosition, t));
    if (_current >= _duration) {
      _current = 0;
      // Position and alphas are restored while off screen, so the next rival enters from the start
      // point fully visible.
      transform()->SetLocalPosition(_resetPosition);
      SetAlphas(1);
      currentAnimationState = AnimatingState::OffScreen;
      HighestScoreSystem* sys = HighestScoreSystem::Instance();
      _topRun = sys ? sys->Next() : std::nullopt;
      if (_topRun) {
        SetNewHighScore();
        // Shows the gap, not the full score as NewGame does, because the run already has points:
        // target 1200 at score 950 shows 250.
        SetPoints(CalculateGapToFriendsScore(_HighestScore, GameStats::Instance().score()));
        RefreshUI();
        AnimateIn();
      } else {
        _passedHighScore = true;
        SetPoints(0);
      }
    }
  }
  // Sliding in counts as shown, so a rival passed during the entrance leaves at once. Sliding out
  // doesn't, or the slide would restart every frame.
  bool shown = currentAnimationState == AnimatingState::OnScreen ||
               currentAnimationState == AnimatingState::AnimatingIn;
  if (shown && _gameRunning && !_passedHighScore && PlayerInfo::Instance().tutorialStep() >= 1) {
    int score = GameStats::Instance().score();
    // Strictly greater: on a tie the banner stays and shows 0.
    if (score > _HighestScore) {
      currentAnimationState = AnimatingState::AnimatingOut;
      _current = 0;
      if (_topRun) {
        SetPoints(0);
        // End starts its walk from this rival when the final score arrives.
        if (HighestScoreSystem* sys = HighestScoreSystem::Instance()) sys->lastBeatenTopRun = _topRun;
      } else {
        _passedHighScore = true;
      }
    } else {
      SetPoints(CalculateGapToFriendsScore(_HighestScore, score));
    }
  }
}
