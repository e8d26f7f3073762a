/*
 * Shows the number of owned helmets and animates increases. The profile's change event leads to
 * OnAmountChanged, which either writes the number at once or starts CountUp. _lastAmountSet holds
 * the number on display, and _countUpCoroutineRunning keeps a second count from starting beside
 * the first.
 */
#include "src/ui/UIHelmetUpdateLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/profile/PlayerInfo.h"
#include "src/ui/ScrollingTextLabel.h"

ENGINE_DEFINE_COMPONENT(UIHelmetUpdateLabel)

namespace {
int OwnedHelmets() {
  return PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet);
}
}  // namespace

void UIHelmetUpdateLabel::OnEnable() {
  amountId_ = PlayerInfo::Instance().onPowerupAmountChanged.Add(
      engine::WhileAlive(this, [this] { OnAmountChanged(); }));
  _lastAmountSet = -1;
  _countUpCoroutineRunning = false;
  Write(OwnedHelmets());
  if (engine::ui::UISprite* b = blinkSprite.Get()) b->SetEnabled(false);
}

void UIHelmetUpdateLabel::OnDisable() {
  if (amountId_ != 0) PlayerInfo::Instance().onPowerupAmountChanged.Remove(amountId_);
  amountId_ = 0;
  // A routine cut off midway would not reach the line that clears this flag, and a flag left true
  // would block later counts.
  _countUpCoroutineRunning = false;
}

void UIHelmetUpdateLabel::Write(int n) {
  _lastAmountSet = n;
  if (engine::ui::UILabel* l = amountLabel.Get()) l->text = std::to_string(n);
}

// A rise starts the count unless one is running, since the running loop reads the owned amount
// again on each pass. A fall is written directly, or by CountUp's last write if a count is in
// progress.
void UIHelmetUpdateLabel::OnAmountChanged() {
  int owned = OwnedHelmets();
  if (_lastAmountSet >= 0 && owned > _lastAmountSet) {
    if (!_countUpCoroutineRunning) StartCoroutine("CountUp", CountUp());
    return;
  }
  if (!_countUpCoroutineRunning) Write(owned);
}

engine::Routine UIHelmetUpdateLabel::CountUp() {
  _countUpCoroutineRunning = true;
  // Going from 3 to 5 writes 4, then 5. If the amount drops to 2 midway, the loop ends and the
  // final Write shows 2.
  while (_lastAmountSet < OwnedHelmets()) {
    Write(_lastAmountSet + 1);
    if (engine::GameObject* prefab = scrollingLabelPrefab.Get()) {
      engine::GameObject* copy = engine::Instantiate(prefab, transform());
      copy->SetActive(true);
      if (auto* s = copy->GetComponent<ScrollingTextLabel>())
        s->StartScrolling("+1", SCROLL_TEXT_STARTOFFSET, SCROLL_TEXT_ENDOFFSET, 1.0f, 0.5f, true);
      else {
        engine::Log::Error("No ScrollingTextLabel component on scrollingLabelPrefab", this);
        // Without the scrolling component nothing here would animate the copy, so it is removed
        // instead of staying under the label.
        engine::Destroy(copy);
      }
    }
    if (engine::ui::UISprite* b = blinkSprite.Get()) {
      b->SetEnabled(true);
      float a = 1;
      while (a > 0) {
        if (engine::ui::UISprite* s = blinkSprite.Get()) s->color = engine::Color(1, 1, 1, a);
        co_await engine::NextFrame();
        // Alpha falls by 4 per second, so a flash lasts about a quarter of a second; the sprite is
        // fetched again after each frame in case it was destroyed.
        a -= 4 * engine::Time::DeltaTime();
      }
      if (engine::ui::UISprite* s = blinkSprite.Get()) {
        s->color = engine::Color(1, 1, 1, 0);
        s->SetEnabled(false);
      }
    }
    co_await engine::WaitForSeconds(0.1f);
  }
  Write(OwnedHelmets());
  _countUpCoroutineRunning = false;
}
