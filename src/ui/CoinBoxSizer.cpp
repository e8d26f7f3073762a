/*
 * Shows the player's balances and lets other code count them up by hand. Refresh copies the
 * profile into the _origin amounts and the labels. From there either the profile's change events
 * rewrite the coin and key labels, or the Add operations show origin plus n, with the AddOrigin
 * forms also moving the origin. OnEnable subscribes to the profile and the picture hook, and
 * OnDisable undoes both.
 */
#include "src/ui/CoinBoxSizer.h"

#include <cmath>

#include "src/profile/PlayerInfo.h"
#include "src/run/Game.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(CoinBoxSizer)

void CoinBoxSizer::Methods(engine::MethodTable<CoinBoxSizer>& m) {
  m.Add("ChangeToFrontUI", &CoinBoxSizer::ChangeToFrontUI);
}

bool CoinBoxSizer::GroupActive(const engine::Ref<engine::GameObject>& g) const {
  engine::GameObject* go = g.Get();
  return go && go->ActiveSelf();
}

// The experience that completes a level. At level 1 the coefficient is multiplied by 0, so the
// need is 8; at level 3 it is twice the coefficient plus 8.
float CoinBoxSizer::Need(int level) {
  return Game::GetExpCoefficient(level) * static_cast<float>(level - 1) + 8;
}

void CoinBoxSizer::Init(bool fundsEnabled, bool coinsEnabled, bool keysEnabled,
                        bool updateAutomatically, bool enableAdd) {
  if (auto* g = _coinsParent.Get()) g->SetActive(coinsEnabled);
  if (auto* g = _keysParent.Get()) g->SetActive(keysEnabled);
  if (auto* s = coinAdd.Get()) s->SetEnabled(false);
  if (auto* s = keyAdd.Get()) s->SetEnabled(false);
  if (auto* c = levelCollider.Get()) c->SetEnabled(fundsEnabled);
  _updateAutomatically = updateAutomatically;
  if (engine::Transform* parent = transform()->Parent()) {
    parentAnchor = parent->gameObject()->GetComponent<engine::ui::UIAnchor>();
    if (auto* a = parentAnchor.Get()) {
      engine::Vector3 p = a->transform()->LocalPosition();
      p.z = _depthOffset_default;
      a->transform()->SetLocalPosition(p);
    }
  }
  if (!enableAdd) {
    if (auto* s = coinAdd.Get()) s->gameObject()->SetActive(false);
    if (auto* s = keyAdd.Get()) s->gameObject()->SetActive(false);
  }
  // Just the first Init fills the labels; later calls change the switches and leave the numbers to
  // OnEnable or an explicit Refresh.
  if (!isInitialized) {
    isInitialized = true;
    Refresh();
  }
}

void CoinBoxSizer::Refresh() {
  PlayerInfo& p = PlayerInfo::Instance();
  _originCoinAmount = p.amountOfCoins();
  _originKeyAmount = p.amountOfKeys();
  _originExpAmount = p.amountOfExp();
  _originLevelAmount = p.amountOfLevel();
  if (auto* l = coinAmountLabel.Get()) l->text = std::to_string(_originCoinAmount);
  if (auto* l = keyAmountLabel.Get()) l->text = std::to_string(_originKeyAmount);
  if (auto* l = levelAmountLabel.Get()) l->text = "LV. " + std::to_string(_originLevelAmount);
  RefreshExp(_originLevelAmount, _originExpAmount);
}

void CoinBoxSizer::RefreshExp(int level, int exp) {
  if (auto* l = expAmountLabel.Get()) l->text = std::to_string(level);
  if (auto* s = expSlider.Get()) s->SetValue(static_cast<float>(exp) / 3.0f);
}

void CoinBoxSizer::updateAutomatically(bool on) {
  _updateAutomatically = on;
  if (on) {
    OnCoinsChanged();
    OnKeysChanged();
  }
}

// Rewrites the label but not _originCoinAmount, so a manual count after a balance change needs a
// Refresh first to start from the right number.
void CoinBoxSizer::OnCoinsChanged() {
  if (!_updateAutomatically || !GroupActive(_coinsParent)) return;
  if (auto* l = coinAmountLabel.Get())
    l->text = std::to_string(PlayerInfo::Instance().amountOfCoins());
}

void CoinBoxSizer::OnKeysChanged() {
  if (!_updateAutomatically || !GroupActive(_keysParent)) return;
  if (auto* l = keyAmountLabel.Get())
    l->text = std::to_string(PlayerInfo::Instance().amountOfKeys());
}

void CoinBoxSizer::OnEnable() {
  PlayerInfo& p = PlayerInfo::Instance();
  engine::Ref<CoinBoxSizer> self(this);
  coinsId_ = p.onCoinsChanged.Add([self] {
    if (self) self->OnCoinsChanged();
  });
  keysId_ = p.onKeysChanged.Add([self] {
    if (self) self->OnKeysChanged();
  });
  levelId_ = p.onLevelChanged.Add([] {});
  expId_ = p.onExpChanged.Add([] {});
  RefreshPicture();
  // Changes made while the bar was disabled reached no handler, so the balances are read again;
  // before Init there is nothing to bring up to date.
  if (isInitialized) Refresh();
  if (const auto& on = ScreenHooks::Instance().onPictureUrlChange)
    on(this, [self] {
      if (self) self->RefreshPicture();
    });
}

void CoinBoxSizer::OnDisable() {
  // TryInstance is tested because the profile may already be gone at this point; then there is
  // nothing to unsubscribe from.
  if (PlayerInfo* p = PlayerInfo::TryInstance()) {
    p->onCoinsChanged.Remove(coinsId_);
    p->onKeysChanged.Remove(keysId_);
    p->onLevelChanged.Remove(levelId_);
    p->onExpChanged.Remove(expId_);
  }
  if (const auto& off = ScreenHooks::Instance().offPictureUrlChange) off(this);
}

void CoinBoxSizer::RefreshPicture() {
  // The server's picture of the player; until it has arrived the texture keeps what it shows.
  const auto& picture = ScreenHooks::Instance().playerPicture;
  if (engine::ui::UITexture* t = headTexture.Get())
    if (auto image = picture ? picture() : nullptr) t->SetMainTexture(image);
}

// A preview counted from the origin, not from the last shown value: with an origin of 100,
// AddCoins(5) and then AddCoins(8) show 105 and 108.
void CoinBoxSizer::AddCoins(int n) {
  if (!GroupActive(_coinsParent)) return;
  if (auto* l = coinAmountLabel.Get()) l->text = std::to_string(_originCoinAmount + n);
}

void CoinBoxSizer::AddKeys(int n) {
  if (!GroupActive(_keysParent)) return;
  if (auto* l = keyAmountLabel.Get()) l->text = std::to_string(_originKeyAmount + n);
}

void CoinBoxSizer::AddLevel(int n) {
  if (!GroupActive(_levelParent)) return;
  if (auto* l = levelAmountLabel.Get()) l->text = "LV. " + std::to_string(_originLevelAmount + n);
}

// Shows the sum and makes it the new origin. Both steps depend on the group being active;
// otherwise the amount is dropped and label and origin stay as they were.
void CoinBoxSizer::AddOriginCoins(int n) {
  AddCoins(n);
  if (GroupActive(_coinsParent)) _originCoinAmount += n;
}

void CoinBoxSizer::AddOriginKeys(int n) {
  AddKeys(n);
  if (GroupActive(_keysParent)) _originKeyAmount += n;
}

void CoinBoxSizer::AddOriginLevel(int n) {
  AddLevel(n);
  if (GroupActive(_levelParent)) _originLevelAmount += n;
}

// Previews n experience without touching the origins. At level 1 with 4 experience, n = 9 gives
// 13; the need of 8 is taken off, leaving 5 at level 2 if that level needs more than 5.
void CoinBoxSizer::AddExps(int n) {
  if (_updateAutomatically || !GroupActive(_levelParent)) return;
  float total = static_cast<float>(_originExpAmount + n);
  int level = _originLevelAmount;
  int k = 0;
  // A need of zero or less ends the loop, as taking it off would never bring the total below it.
  while (Need(level + k) > 0 && Need(level + k) <= total) {
    AddLevel(k + 1);
    total -= std::trunc(Need(level + k));
    ++k;
  }
  RefreshExp(level + k, static_cast<int>(total));
}

// Works like AddExps but stores the resulting level and remainder as the new origins. The
// _levelParent check up front also matters to the loop: AddOriginLevel raises the level just while
// that group is active.
void CoinBoxSizer::AddOriginExps(int n) {
  if (_updateAutomatically || !GroupActive(_levelParent)) return;
  float total = static_cast<float>(_originExpAmount + n);
  while (Need(_originLevelAmount) > 0 && Need(_originLevelAmount) <= total) {
    total -= std::trunc(Need(_originLevelAmount));
    AddOriginLevel(1);
  }
  _originExpAmount = static_cast<int>(total);
  RefreshExp(_originLevelAmount, _originExpAmount);
}

void CoinBoxSizer::ChangeToFrontUI() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // The name is taken before the push, while the screen being left is still on top.
  if (Game* g = Game::Instance()) g->lastScreenName = c->GetTopScreenName();
  c->PushScreen("FrontUI");
}
