/*
 * Drives three groups of in-run widgets: the chest counter, the boost buttons that slide in for a
 * few seconds, and the column of running power-ups. The boost buttons go through a fixed cycle: an
 * offer springs in, may get a tutorial finger once it settles, and slides out on a click, a
 * timeout, the end of the game or the save-me popup. The power-up column keeps no list of its own;
 * it reads the active power-ups from GameStats every frame and hands them to pooled slots. The
 * slot showing the double multiplier also colours the multiplier label of IngameScreen, so it has
 * to put that colour back when it lets go.
 */
#include "src/ui/IngameWidgets.h"

#include <bit>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/profile/Upgrades.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/MissionsLink.h"
#include "src/run/RunHooks.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITable.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/SlideinPowerupButton.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(IngameChestPickedHelper)
ENGINE_DEFINE_COMPONENT(SlideinPowerupHelper)
ENGINE_DEFINE_COMPONENT(UIPowerupHelper)
ENGINE_DEFINE_COMPONENT(UIPowerupHandler)

namespace {
// Held as a service of the current world, so listeners in one world don't hear chests picked in
// another.
struct ChestEvents {
  engine::Event<> onPickedChest;
};
}  // namespace

// ---------------------------------------------------------------- chest counter

engine::Event<>& IngameChestPickedHelper::OnPickedChest() {
  return engine::World::Current().Service<ChestEvents>().onPickedChest;
}

void IngameChestPickedHelper::Awake() {
  HidePanel();
}

void IngameChestPickedHelper::HidePanel() {
  if (engine::GameObject* p = parent.Get()) p->SetActive(false);
}

// Chest pickups are a bit mask, so the count is the number of set bits: a mask of 0b101 gives 2.
// The label starts one lower, at "x1", and Play raises it to "x2" when the icon lands. Any earlier
// Play is stopped first, because two running at once would share frame and hasPlayAction.
void IngameChestPickedHelper::Show() {
  if (engine::GameObject* p = parent.Get()) p->SetActive(true);
  count = std::popcount(static_cast<unsigned>(GameStats::Instance().chestPickups()));
  if (engine::ui::UILabel* l = numberLbl.Get()) l->text = "x" + std::to_string(count - 1);
  Game* g = Game::Instance();
  float ratio = g ? g->NormalizedGameSpeed() : 1;
  // Play divides by the ratio, so zero or a negative speed falls back to normal pace.
  if (ratio <= 0) ratio = 1;
  StopCoroutine("Play");
  StartCoroutine("Play", Play(ratio));
}

// Here frame counts seconds, not frames. The icon and panel times shrink as the run gets faster:
// at ratio 2 both take half as long. The delay before the event is not scaled.
engine::Routine IngameChestPickedHelper::Play(float ratio) {
  frame = 0;
  hasPlayAction = false;
  float iconEnd = iconSeconds / ratio;
  float panelEnd = iconEnd + backgroundSeconds / ratio;
  bool counted = false, hidden = false;
  while (true) {
    if (!counted && frame >= iconEnd) {
      counted = true;
      if (engine::ui::UILabel* l = numberLbl.Get()) l->text = "x" + std::to_string(count);
    }
    if (!hidden && frame >= panelEnd) {
      hidden = true;
      HidePanel();
    }
    if (!hasPlayAction && frame >= delay) {
      hasPlayAction = true;
      OnPickedChest()();
    }
    // Both steps must be done before the routine ends, so a delay longer than the panel's time
    // still raises the event after the panel has gone.
    if (hidden && hasPlayAction) co_return;
    co_await engine::NextFrame();
    frame += engine::Time::DeltaTime();
  }
}

// ---------------------------------------------------------------- run-start boosts

engine::Event<>& SlideinPowerupHelper::OnScoreBoostActivated() {
  return RunHooks::Instance().onScoreBoostActivated;
}

// Every type but the score booster gets the head start price, so a caller must check for itself
// that the type is for sale, as Offer does.
int SlideinPowerupHelper::Price(PropType type) {
  return type == PropType::scorebooster ? ScoreBoosterPrice : HeadStartPrice;
}

void SlideinPowerupHelper::Awake() {
  InitButtons();
  if (engine::GameObject* t = tutorialRoot.Get()) {
    t->SetActive(false);
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.hasHeadStartTutorial() && p.hasScoreboosterTutorial()) {
      // With both tutorials done the hint can't be needed again. The reference is cleared too, and
      // later users of tutorialRoot treat null as "no hint".
      engine::Destroy(t);
      tutorialRoot.Reset();
    }
  }
}

// Called from both Awake and ShowPowerups, so it works whichever comes first; the flag keeps the
// buttons from being set up twice. A button without a matching entry in types gets _notset, which
// ButtonClicked ignores.
void SlideinPowerupHelper::InitButtons() {
  if (_hasInited) return;
  _hasInited = true;
  for (size_t i = 0; i < powerupButtons.size(); ++i) {
    SlideinPowerupButton* b = powerupButtons[i].Get();
    if (!b) continue;
    PropType type = i < types.size() ? types[i] : PropType::_notset;
    b->transform()->SetLocalPosition(positionOff + engine::Vector3::Up() * yOff);
    b->Init(this, static_cast<int>(i), type);
  }
}

void SlideinPowerupHelper::OnEnable() {
  if (UIScreenController* c = UIScreenController::Instance())
    popupId_ = c->OnPopupShown.Add(engine::WhileAlive(this, [this](std::string name) {
      if (name == "SaveMePopup") HidePowerups();
    }));
}

void SlideinPowerupHelper::OnDisable() {
  if (popupId_ != 0)
    if (UIScreenController* c = UIScreenController::Instance()) c->OnPopupShown.Remove(popupId_);
  popupId_ = 0;
}

// The popup handler goes with OnDisable, but the game-ended one outlives disabling. It is dropped
// in HidePowerups or, failing that, here. An id of 0 means nothing is subscribed.
void SlideinPowerupHelper::OnDestroy() {
  if (endedId_ != 0)
    if (Game* g = Game::Instance()) g->OnGameEnded.Remove(endedId_);
  endedId_ = 0;
}

void SlideinPowerupHelper::ShowPowerups() {
  InitButtons();
  typeInTutorial = PropType::_notset;
  for (size_t i = 0; i < powerupButtons.size(); ++i) Offer(static_cast<int>(i));
  if (Game* g = Game::Instance()) {
    // A second call while the buttons are still out would otherwise leave two handlers, with the
    // id of only one of them kept.
    if (endedId_ != 0) g->OnGameEnded.Remove(endedId_);
    endedId_ = g->OnGameEnded.Add(engine::WhileAlive(this, [this] { HidePowerups(); }));
  }
  showDuration = 5;
  shown = true;
}

// Puts one button on offer if the player owns the boost or can pay for it; otherwise the button
// stays off screen. Rows go by index, so a skipped button leaves its row empty: with a yOff of
// 100, button 2 sits 200 up whether or not button 1 is shown.
void SlideinPowerupHelper::Offer(int i) {
  SlideinPowerupButton* b = powerupButtons[i].Get();
  if (!b) return;
  PropType type = b->propType;
  PlayerInfo& p = PlayerInfo::Instance();
  int price = Price(type);
  bool canBuy = (type == PropType::scorebooster || type == PropType::headstart2000) &&
                p.amountOfCoins() >= price;
  int count = p.GetUpgradeAmount(type);
  if (count < 1 && !canBuy) return;
  b->ShowOffer(count, price);
  engine::Vector3 step = engine::Vector3::Up() * (yOff * static_cast<float>(i));
  b->transform()->SetLocalPosition(positionOff + step);
  auto* spring = engine::ui::SpringPosition::Begin(b->gameObject(), positionOn + step, 10);
  if (spring) {
    // The spring may be one left on the button from an earlier slide, so its old handlers go
    // before the new one is added.
    spring->onFinished.Clear();
    spring->onFinished.Add(engine::WhileAlive(this, [this, i] { ButtonSettled(i); }), true);
  }
  if (engine::ui::UITable* t = b->uitable.Get()) t->Reposition();
}

float SlideinPowerupHelper::ActiveHeight() const {
  if (UIScreenController* c = UIScreenController::Instance())
    if (engine::ui::UIRoot* r = c->root.Get()) return static_cast<float>(r->ActiveHeight());
  return 1280;
}

// Runs when a button's spring comes to rest and points the tutorial finger at it if that boost's
// tutorial is still open. A head start takes the finger even from a score booster, while a score
// booster takes it only if no other button has it, so the order of arrival doesn't matter.
void SlideinPowerupHelper::ButtonSettled(int i) {
  SlideinPowerupButton* b = i < static_cast<int>(powerupButtons.size()) ? powerupButtons[i].Get()
                                                                         : nullptr;
  // The row may have been hidden while this button was still moving.
  if (!b || !shown) return;
  PlayerInfo& p = PlayerInfo::Instance();
  bool head = b->propType == PropType::headstart2000;
  bool score = b->propType == PropType::scorebooster;
  if ((head && p.hasHeadStartTutorial()) || (score && p.hasScoreboosterTutorial())) return;
  if (!head && !score) return;
  if (score && typeInTutorial != PropType::_notset) return;
  engine::GameObject* root = tutorialRoot.Get();
  if (!root) return;
  // The hint is switched on only for a boost the player owns, not for one that would cost coins.
  if (p.GetUpgradeAmount(b->propType) >= 1) root->SetActive(true);
  const UIPosScalesAndAtlas* t = UIPosScalesAndAtlas::Instance();
  engine::Vector3 offset = head ? (t ? t->ingameUIHeadStartFingerOffset : engine::Vector3{0, 212, 0})
                                : (t ? t->ingameUIScoreboostFingerOffset : engine::Vector3{-66, 194, 0});
  float rot = head ? (t ? t->ingameUIHeadStartFingerRotZ : 100.0f)
                   : (t ? t->ingameUIScoreboostFingerRotZ : 120.0f);
  if (engine::Transform* f = finger.Get()) {
    // The offset is in UI pixels and the position in world units, where the full UI height spans
    // 2. At a height of 1280, an offset of 212 becomes about 0.33.
    f->SetPosition(b->transform()->Position() + offset * (2.0f / ActiveHeight()));
    f->SetLocalRotation(engine::Quaternion::Euler(0, 0, rot));
  }
  typeInTutorial = b->propType;
}

void SlideinPowerupHelper::HideHint() {
  if (engine::GameObject* t = tutorialRoot.Get()) t->SetActive(false);
}

void SlideinPowerupHelper::SlideOut(int i, bool atOnce) {
  SlideinPowerupButton* b = powerupButtons[i].Get();
  if (!b) return;
  // ButtonClicked refuses a button whose collider is off, so this stops a second click from firing
  // the boost again while the button slides away.
  b->SetCollider(false);
  engine::Vector3 to = positionOff + engine::Vector3::Up() * (yOff * static_cast<float>(i));
  if (atOnce) {
    // A spring still running would pull the button away from the place set next.
    if (auto* sp = b->GetComponent<engine::ui::SpringPosition>()) sp->SetEnabled(false);
    b->transform()->SetLocalPosition(to);
  } else {
    auto* spring = engine::ui::SpringPosition::Begin(b->gameObject(), to, 10);
    // Drops a pending ButtonSettled, which belongs to sliding in and not to leaving.
    if (spring) spring->onFinished.Clear();
  }
}

void SlideinPowerupHelper::HidePowerups(bool atOnce) {
  if (endedId_ != 0)
    if (Game* g = Game::Instance()) g->OnGameEnded.Remove(endedId_);
  endedId_ = 0;
  for (size_t i = 0; i < powerupButtons.size(); ++i) SlideOut(static_cast<int>(i), atOnce);
  if (!atOnce) HideHint();
  shown = false;
  showDuration = 0;
}

// Fires a boost from stock, or buys it with coins when none is owned. After a purchase the
// remaining coins are compared with the other boost's price: if they no longer cover it, the whole
// row leaves, otherwise only the clicked button does. Clicks during a pause or on a button already
// leaving do nothing.
void SlideinPowerupHelper::ButtonClicked(int i) {
  if (i < 0 || i >= static_cast<int>(powerupButtons.size())) return;
  SlideinPowerupButton* b = powerupButtons[i].Get();
  Game* game = Game::Instance();
  if (!b || (game && game->isPaused()) || !b->ColliderOn()) return;
  PlayerInfo& p = PlayerInfo::Instance();
  PropType type = b->propType;
  int count = p.GetUpgradeAmount(type);
  auto slideAll = [this] {
    for (size_t k = 0; k < powerupButtons.size(); ++k) SlideOut(static_cast<int>(k), false);
    HideHint();
  };
  if (type == PropType::scorebooster) {
    if (count <= 0) {
      if (p.amountOfCoins() < ScoreBoosterPrice) {
        SlideOut(i, false);
        return;
      }
      p.amountOfCoins(p.amountOfCoins() - ScoreBoosterPrice);
      if (p.amountOfCoins() < HeadStartPrice)
        slideAll();
      else
        SlideOut(i, false);
    } else {
      SlideOut(i, false);
    }
    if (game) game->GetLuckGem();
    GameStats::Instance().scoreBooster5Activated = true;
    missions_link::Report(TaskTarget::ScoreBooster, 1);
    OnScoreBoostActivated()();
    // The first use completes the tutorial, and from then on ButtonSettled no longer points at
    // this boost.
    if (!p.hasScoreboosterTutorial()) {
      HideHint();
      p.hasScoreboosterTutorial(true);
    }
    engine::Log::Info("boost: score booster fired");
  } else if (type == PropType::headstart2000) {
    if (count <= 0) {
      if (p.amountOfCoins() < HeadStartPrice) return;
      p.amountOfCoins(p.amountOfCoins() - HeadStartPrice);
      if (p.amountOfCoins() >= ScoreBoosterPrice)
        SlideOut(i, false);
      else
        slideAll();
    } else {
      SlideOut(i, false);
    }
    if (game) game->Megaheadstart();
    missions_link::Report(TaskTarget::Headstart, 1);
    if (!p.hasHeadStartTutorial()) {
      HideHint();
      p.hasHeadStartTutorial(true);
    }
    engine::Log::Info("boost: head start fired");
  } else {
    return;
  }
  // Refused clicks and unknown types have returned above, so only a boost that fired gets here.
  p.UseUpgrade(type);
}

void SlideinPowerupHelper::Update() {
  if (!shown) return;
  showDuration -= engine::Time::DeltaTime();
  if (showDuration <= 0) HidePowerups();
}

// ---------------------------------------------------------------- power-up slots

namespace {
using widget_ops::LerpColor;
engine::ui::UILabel* MultiplierLabel() {
  IngameScreen* s = IngameScreen::Instance();
  return s ? s->multiplierLabel.Get() : nullptr;
}
}  // namespace

// AddSlot calls this once on a new slot before using it. The colour list is filled up to four
// entries because Pulse indexes it with 0 to 3.
void UIPowerupHelper::Created() {
  if (IngameScreen* s = IngameScreen::Instance())
    originalColor = s->MULTIPLIER_LABEL_ORIGINAL_COLOR;
  else
    originalColor = IngameScreen::Rgb(255, 219, 0);
  while (colorTargets.size() < 4) colorTargets.push_back(originalColor);
  gameObject()->SetActive(false);
}

float UIPowerupHelper::IconBgWidth() const {
  engine::ui::UISprite* s = iconBG.Get();
  return s ? static_cast<float>(s->width) : 0;
}
float UIPowerupHelper::IconBgHeight() const {
  engine::ui::UISprite* s = iconBG.Get();
  return s ? static_cast<float>(s->height) : 0;
}

// Called every frame for each running power-up. The bar shows the share of time left, so 6 seconds
// of 20 gives 0.3, and a duration of 0 gives an empty bar instead of a division by zero. A time of
// exactly 0 still counts as running; only a negative one hides the slot.
void UIPowerupHelper::SetPowerupSlot(const ActiveProp& powerup) {
  gameObject()->SetActive(true);
  _powerup = powerup;
  if (engine::ui::UISprite* i = icon.Get()) {
    Game* g = Game::Instance();
    UIPosScalesAndAtlas* atlas = UIPosScalesAndAtlas::Instance();
    if (IngameScreen::CurrentSkillType() == DoubleSkillType::SuperSprint &&
        powerup.type == PropType::sprint && g && g->UseSkillInSuperSprint && atlas)
      i->spriteName = atlas->GetSprNameBySkillbytype(DoubleSkillType::SuperSprint, false);
    else if (const Upgrade* u = Upgrades::upgrades().Find(powerup.type))
      i->spriteName = u->iconName;
  }
  float full = PlayerInfo::Instance().GetPowerupDuration(powerup.type);
  if (engine::ui::UIProgressBar* s = slider.Get())
    s->SetValue(full > 0 ? powerup.timeLeft / full : 0);
  if (powerup.type == PropType::doubleMultiplier) Pulse(engine::Time::DeltaTime());
  if (powerup.timeLeft >= 0) {
    if (engine::ui::UIProgressBar* s = slider.Get()) s->gameObject()->SetActive(true);
    if (engine::ui::UISprite* i = icon.Get()) i->color = engine::Color::White();
    if (engine::ui::UISprite* i = iconBG.Get()) i->color = engine::Color::White();
  } else {
    if (engine::ui::UIProgressBar* s = slider.Get()) s->gameObject()->SetActive(false);
    HidePowerupSlot();
  }
}

// Fades the multiplier label between the target colours, one step per unit of lerpTime, or about
// 0.12 seconds. Going forward it heads for targets 1 and 2, then turns and comes back through 1
// and 0. Within a step the fraction is the blend factor: lerpTime 1.4 going forward means target 2
// at 0.4.
void UIPowerupHelper::Pulse(float dt) {
  engine::ui::UILabel* l = MultiplierLabel();
  if (!l) return;
  lerpTime += 8.2343f * dt;
  int target = 0;
  if (!inverse) {
    if (lerpTime <= 1) {
      target = 1;
    } else if (lerpTime <= 2) {
      target = 2;
    } else {
      target = 3;
      inverse = true;
      lerpTime = 0;
    }
  } else {
    if (lerpTime <= 1) {
      target = 1;
    } else if (lerpTime <= 2) {
      target = 0;
    } else {
      inverse = false;
      lerpTime = 0;
      target = 1;
    }
  }
  if (target != currentFadeTarget) {
    oldFadeTarget = currentFadeTarget;
    currentFadeTarget = target;
    // Each fade starts from the colour the label has right now, so a change of target causes no
    // jump.
    storedColor = l->color;
  }
  float factor = lerpTime <= 1 ? lerpTime : lerpTime - 1;
  l->color = LerpColor(storedColor, colorTargets[static_cast<size_t>(currentFadeTarget)], factor);
}

// Does nothing unless this slot last showed the double multiplier, so other slots leave the label
// alone. An active score booster has its own label colour, which takes the place of the original
// one.
void UIPowerupHelper::ResetMultiplier() {
  if (_powerup.type != PropType::doubleMultiplier) return;
  lerpTime = 1;
  inverse = false;
  engine::ui::UILabel* l = MultiplierLabel();
  if (!l) return;
  IngameScreen* s = IngameScreen::Instance();
  if (GameStats::Instance().scoreBooster5Activated && s) {
    l->color = s->SCOREBOOSTER_ACTIVE_COLOR;
  } else {
    engine::Color c = originalColor;
    if (l->color.r != c.r || l->color.g != c.g || l->color.b != c.b || l->color.a != c.a)
      l->color = c;
  }
}

void UIPowerupHelper::HidePowerupSlot() {
  // Must come before _powerup is cleared, since ResetMultiplier looks at its type.
  ResetMultiplier();
  _powerup = ActiveProp{};
  gameObject()->SetActive(false);
}

void UIPowerupHandler::Awake() {
  // Scales with screen density to keep about the same physical height: 110 at 160 dpi, 220 at 320
  // dpi.
  _bottomOffset = engine::Screen::Dpi() / 160.0f * 110.0f;
  if (engine::GameObject* p = PowerupPrefab.Get()) p->SetActive(false);
  while (static_cast<int>(_powerupSlots.size()) < MaxPowerupHelperCount)
    if (!AddSlot()) break;
}

// Returns null if the prefab is missing or lacks the helper component. Both callers stop on null;
// looping on would never end, as the pool wouldn't grow.
UIPowerupHelper* UIPowerupHandler::AddSlot() {
  engine::GameObject* prefab = PowerupPrefab.Get();
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab, transform());
  go->SetName("Slot" + std::to_string(_powerupSlots.size()));
  go->transform()->SetLocalPosition({0, 0, 0});
  auto* slot = go->GetComponent<UIPowerupHelper>();
  if (!slot) {
    engine::Destroy(go);
    return nullptr;
  }
  // Update places the slot itself, and an enabled anchor would compete with it for the position.
  if (engine::ui::UIAnchor* a = slot->anchor.Get()) a->SetEnabled(false);
  slot->Created();
  _powerupSlots.push_back(slot);
  return slot;
}

void UIPowerupHandler::GameStart() {
  for (auto& s : _powerupSlots)
    if (UIPowerupHelper* h = s.Get()) h->gameObject()->SetActive(false);
}

// Stacks rows upward, with a gap that grows on every second row because the divisions are
// whole-number ones. With a screen offset of 40, rows 0 to 3 get extra gaps of 0, 10, 10 and 20.
// For a bottom offset of 110 and icons 100 high, row 3 ends up at 110 + 300 + 20 = 430.
engine::Vector3 UIPowerupHandler::SlotPosition(int i, int screenOffset, float bottomOffset,
                                               float iconWidth, float iconHeight) {
  float x = static_cast<float>(screenOffset + static_cast<int>(iconWidth / 2));
  float y = bottomOffset + static_cast<float>(i) * iconHeight +
            static_cast<float>((i + 1) / 2 * (screenOffset / 4));
  return {x, y, 0};
}

void UIPowerupHandler::Update() {
  const auto& list = GameStats::Instance().GetActivePowerups();
  size_t used = 0;
  // Newest into slot 0; placed by its index in the list, so the oldest sits at the bottom.
  for (size_t k = list.size(); k-- > 0;) {
    // Slot number and row run in opposite directions: of three power-ups, the one at index 2 uses
    // slot 0 but sits in row 2. An empty entry takes no slot, yet its row stays free.
    const auto& prop = list[k];
    if (!prop) continue;
    while (used >= _powerupSlots.size())
      if (!AddSlot()) return;
    UIPowerupHelper* slot = _powerupSlots[used].Get();
    ++used;
    if (!slot) continue;
    slot->SetPowerupSlot(*prop);
    engine::GameObject* c = slot->container.Get();
    engine::Transform* t = c ? c->transform() : slot->transform();
    t->SetLocalPosition(SlotPosition(static_cast<int>(k), _screenOffset, _bottomOffset,
                                     slot->IconBgWidth(), slot->IconBgHeight()));
  }
  // Slots left over this frame are moved off screen but stay active, so this repeats each frame
  // until they are used again or switched off.
  for (size_t i = used; i < _powerupSlots.size(); ++i)
    if (UIPowerupHelper* h = _powerupSlots[i].Get())
      if (h->gameObject()->ActiveSelf()) {
        h->ResetMultiplier();
        engine::GameObject* c = h->container.Get();
        (c ? c->transform() : h->transform())->SetLocalPosition(_offScreenPosition);
      }
}
