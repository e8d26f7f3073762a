#include "src/ui/IngameWidgets.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/pickups/Upgrades.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"

ENGINE_DEFINE_COMPONENT(IngameChestPickedHelper)
ENGINE_DEFINE_COMPONENT(SlideinPowerupHelper)
ENGINE_DEFINE_COMPONENT(UIPowerupHelper)
ENGINE_DEFINE_COMPONENT(UIPowerupHandler)

namespace {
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

void IngameChestPickedHelper::Show() {
  if (engine::GameObject* p = parent.Get()) p->SetActive(true);
  count = std::popcount(static_cast<unsigned>(GameStats::Instance().chestPickups()));
  if (engine::ui::UILabel* l = numberLbl.Get()) l->text = "x" + std::to_string(count - 1);
  Game* g = Game::Instance();
  float ratio = g ? g->NormalizedGameSpeed() : 1;
  if (ratio <= 0) ratio = 1;
  StopCoroutine("Play");
  StartCoroutine("Play", Play(ratio));
}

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
    if (hidden && hasPlayAction) co_return;
    co_await engine::NextFrame();
    frame += engine::Time::DeltaTime();
  }
}

// ---------------------------------------------------------------- run-start boosts

void SlideinPowerupHelper::ShowPowerups() {
  shown = true;
  showDuration = 5;
}

void SlideinPowerupHelper::HidePowerups(bool) {
  shown = false;
  showDuration = 0;
}

void SlideinPowerupHelper::Update() {
  if (!shown) return;
  showDuration -= engine::Time::DeltaTime();
  if (showDuration <= 0) HidePowerups();
}

// ---------------------------------------------------------------- power-up slots

void UIPowerupHelper::SetPowerupSlot(PropType type, float timeLeft) {
  shownType = type;
  if (timeLeft < 0) {
    HidePowerupSlot();
    return;
  }
  gameObject()->SetActive(true);
  if (engine::ui::UISprite* i = icon.Get())
    if (const Upgrade* u = Upgrades::upgrades().Find(type)) i->spriteName = u->iconName;
  float full = PlayerInfo::Instance().GetPowerupDuration(type);
  if (engine::ui::UIProgressBar* s = slider.Get()) {
    s->gameObject()->SetActive(true);
    s->SetValue(full > 0 ? std::min(1.0f, timeLeft / full) : 0);
  }
}

void UIPowerupHelper::HidePowerupSlot() {
  shownType = PropType::_notset;
  gameObject()->SetActive(false);
}

void UIPowerupHandler::Awake() {
  if (engine::GameObject* p = PowerupPrefab.Get()) p->SetActive(false);
  while (static_cast<int>(_powerupSlots.size()) < MaxPowerupHelperCount)
    if (!AddSlot()) break;
}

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
  go->SetActive(false);
  _powerupSlots.push_back(slot);
  return slot;
}

void UIPowerupHandler::GameStart() {
  for (auto& s : _powerupSlots)
    if (UIPowerupHelper* h = s.Get()) h->HidePowerupSlot();
}

void UIPowerupHandler::Update() {
  const auto& list = GameStats::Instance().GetActivePowerups();
  size_t used = 0;
  // Newest into slot 0; placed by its index in the list, so the oldest sits at the bottom.
  for (size_t k = list.size(); k-- > 0;) {
    const auto& prop = list[k];
    if (!prop) continue;
    while (used >= _powerupSlots.size())
      if (!AddSlot()) return;
    UIPowerupHelper* slot = _powerupSlots[used].Get();
    ++used;
    if (!slot) continue;
    slot->SetPowerupSlot(prop->type, prop->timeLeft);
    slot->transform()->SetLocalPosition({0, _bottomOffset + static_cast<float>(k) * slotHeight, 0});
  }
  for (size_t i = used; i < _powerupSlots.size(); ++i)
    if (UIPowerupHelper* h = _powerupSlots[i].Get())
      if (h->gameObject()->ActiveSelf()) h->HidePowerupSlot();
}
