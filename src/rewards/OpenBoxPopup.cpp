/*
 * Runs the opening of a chest as a chain of steps. Prepare loads the prizes, OpeningStep picks the
 * current one, ChestAppearing brings in the model and enables the buttons, a press and release
 * start PrizeRoutine, and Finish either arms the next opening or, when called from Claim, shows
 * the result panel. _openCount is what is left and falls at each release; _revealed is the index
 * of the next shop prize. Payment happens in PayChest or OpeningStep, so the animations replay
 * what the profile already holds.
 */
#include "src/rewards/OpenBoxPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIEventListener.h"
#include "src/app/AudioPlayer.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ShopManager.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/rewards/ChestModelFactory.h"
#include "src/run/InitAssets.h"
#include "src/run/GameStats.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(OpenBoxPopup)
using engine::GameObject;
using engine::ui::UILabel;

namespace {

// A shop chest paid and credited before the popup opened.
struct PaidChest {
  // Raised by PayChest and lowered by Prepare once it has taken the entries.
  bool pending = false;
  ChestType type = ChestType::None;
  std::vector<PrizeEntry> entries;
};
// Held by the world rather than the popup, because PayChest is static and may run before the popup
// opens.
PaidChest& Paid() { return engine::World::Current().Service<PaidChest>(); }

using widget_ops::SetText;
void SetAlpha(const engine::Ref<UILabel>& l, float a) {
  if (UILabel* label = l.Get()) label->color.a = a;
}
using widget_ops::Play;
using widget_ops::StopAndClear;
using widget_ops::SetLayerRecursively;
void SetCardScale(const engine::Ref<UIChestReward>& card, float s) {
  if (UIChestReward* c = card.Get()) c->transform()->SetLocalScale({s, s, s});
}

}  // namespace

void OpenBoxPopup::Methods(engine::MethodTable<OpenBoxPopup>& m) {
  m.Add("Claim", &OpenBoxPopup::Claim);
  m.Add("Skip", &OpenBoxPopup::Skip);
  m.Add("OnOkClick", &OpenBoxPopup::OnOkClick);
}

// ---- payment ----

void OpenBoxPopup::Payout(const PrizeEntry& prize, ChestType chestType) {
  PlayerInfo& profile = PlayerInfo::Instance();
  // min carries the amount that is paid, counted up and shown throughout this class.
  int amount = prize.min;
  bool game = chestType == ChestType::Game;
  switch (prize.itemType) {
    case PrizeEntryType::None:
      // Returns before the save and the log line, as nothing was credited.
      return;
    case PrizeEntryType::Coin:
      profile.AddCoins(amount);
      TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, amount, -1);
      if (game) OrbisSdk::Statistics("", "", "Get_coins_chest_settle", 0, amount);
      break;
    case PrizeEntryType::Key:
      profile.AddKeys(amount);
      if (game) OrbisSdk::Statistics("", "", "Get_diamonds_chest_settle", 0, amount);
      break;
    default:
      // A type without a template is logged as an error and credits nothing.
      if (const PrizeEntryTemplate* t = ChestsData::GetPrizeEntryTemplate(prize.itemType))
        t->PayoutReward(chestType, amount);
      else
        engine::Log::Error("No prize template for " + engine::EnumName(prize.itemType));
      break;
  }
  profile.SaveIfDirty();
  engine::Log::Info("chest prize: " + engine::EnumName(prize.itemType) + " x" +
                    std::to_string(amount) + " (" + engine::EnumName(chestType) + ")");
}

std::vector<PrizeEntry> OpenBoxPopup::PayChest(ChestType type) {
  PaidChest& paid = Paid();
  // Dropping the former record first means a failed lookup below leaves nothing pending.
  paid = {};
  const Chest* chest = ChestsData::GetChest(type);
  if (!chest) {
    engine::Log::Error("There is not chest of " + engine::EnumName(type));
    // Saves even without a chest, so a charge the caller has already made to the profile is kept.
    PlayerInfo::Instance().SaveIfDirty();
    return {};
  }
  std::vector<PrizeEntry> entries = chest->Roll();
  PlayerInfo& profile = PlayerInfo::Instance();
  // One save for the charge and the whole grant.
  for (const PrizeEntry& e : entries) {
    if (e.itemType == PrizeEntryType::Coin) {
      profile.AddCoins(e.min);
      TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, e.min, -1);
    } else if (e.itemType == PrizeEntryType::Key) {
      profile.AddKeys(e.min);
    } else if (e.itemType != PrizeEntryType::None) {
      if (const PrizeEntryTemplate* t = ChestsData::GetPrizeEntryTemplate(e.itemType))
        t->PayoutReward(type, e.min);
    }
  }
  profile.SaveIfDirty();
  for (const PrizeEntry& e : entries)
    engine::Log::Info("chest prize: " + engine::EnumName(e.itemType) + " x" + std::to_string(e.min) +
                      " (" + engine::EnumName(type) + ")");
  // From here on, a Prepare for the same type shows these entries instead of paying again.
  paid.pending = true;
  paid.type = type;
  paid.entries = entries;
  return entries;
}

// ---- life ----

void OpenBoxPopup::Init() {
  UIBaseScreen::Init();
  coinBoxSizer = engine::Ref<CoinBoxSizer>(InitializeCoinbox(false, true, true, false, true, false));
  if (auto* c = openButton.Get()) {
    engine::Ref<OpenBoxPopup> self(this);
    // The listener sits on the button's object, so the handler checks that the popup still exists
    // before using it.
    engine::ui::UIEventListener::Get(c->gameObject())->onPress = [self](GameObject*, bool down) {
      if (!self) return;
      if (down)
        self->OnPressed();
      else
        self->OnReleased();
    };
  }
}

void OpenBoxPopup::Show() {
  UIBaseScreen::Show();
  SetText(titleDis, "");
  Prepare();
  OpeningStep();
}

void OpenBoxPopup::Next() {
  // Set first, since Prepare reads the chest kind from ShopManager.
  ShopManager::Instance().chestType = ChestType::View;
  Prepare();
  OpeningStep();
}

// Clears all that a former opening left behind, because Next runs a further chest in the same
// popup.
void OpenBoxPopup::Prepare() {
  finished_ = false;
  _revealed = 0;
  _credited.clear();
  _gameChestIndexs.clear();
  _isFingerPressed = false;
  _openHasStarted = false;
  SetText(skipLbl, Strings::Get(LanguageKey::BOX_OPEN_SKIP));
  _chestType = ShopManager::Instance().chestType;
  _currentChest = ChestsData::GetChest(_chestType);
  _openCount = 0;
  _priceEntries.clear();
  if (!_currentChest) {
    engine::Log::Error("There is not chest of " + engine::EnumName(_chestType), this);
  } else if (_chestType == ChestType::Game) {
    _priceEntries = _currentChest->Roll();
    // Each set bit of chestPickups is one chest to open, and its position is kept. A value of 5,
    // binary 101, gives the indexes 0 and 2 and an _openCount of 2.
    for (int i = 0, bits = GameStats::Instance().chestPickups(); bits > 0; ++i, bits >>= 1)
      if (bits & 1) {
        _gameChestIndexs.push_back(i);
        ++_openCount;
      }
  } else {
    PaidChest& paid = Paid();
    // A chest of the preview was paid with its price; any other (a video's) is paid now.
    if (!(paid.pending && paid.type == _chestType)) PayChest(_chestType);
    _priceEntries = Paid().entries;
    // Lowered so that paid prizes are shown once; the next Prepare of this kind pays a new chest.
    Paid().pending = false;
    _openCount = static_cast<int>(_priceEntries.size());
  }
  SetText(numberLbl, "x" + std::to_string(_openCount));
  if (auto* a = numberAnim.Get()) a->gameObject()->SetActive(false);
  SetText(tapToCollectLabel, Strings::Get(LanguageKey::CELEBRATION_POPUP_CONTINUE));
  SetAlpha(tapToCollectLabel, 0);
  // Both buttons stay off until ChestAppearing has finished.
  if (auto* c = openButton.Get()) c->SetEnabled(false);
  SetAlpha(skipLbl, 0);
  if (auto* c = skipButton.Get()) c->SetEnabled(false);
  if (UIFinishPanel* p = finishPanel.Get())
    p->InitUIChestRewards(_chestType == ChestType::Game ? std::vector<PrizeEntry>{} : _priceEntries);
  // The bar shows what the player had before this chest's prizes, then counts them up.
  if (CoinBoxSizer* bar = coinBoxSizer.Get()) {
    // The refresh comes before the subtraction. Coin prizes of 100 and 50 take 150 off here, and
    // the two CountUp runs give it back as 100 and then 50.
    bar->Refresh();
    int coins = 0, keys = 0;
    for (const PrizeEntry& e : _priceEntries) {
      // A run chest has credited nothing yet, as OpeningStep pays it after Prepare, so there is
      // nothing to take off.
      if (_chestType == ChestType::Game) break;
      if (e.itemType == PrizeEntryType::Coin) coins += e.min;
      if (e.itemType == PrizeEntryType::Key) keys += e.min;
    }
    bar->AddOriginCoins(-coins);
    bar->AddOriginKeys(-keys);
  }
  SetCardScale(uiChestReward, 0);
  if (_openCount <= 0) {
    // Nothing to open: done at once.
    finished_ = true;
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
    return;
  }
  StartCoroutine("ChestAppearing", ChestAppearing());
}

void OpenBoxPopup::OpeningStep() {
  // Show and Next call this even when Prepare found nothing to open; the guard keeps that case
  // from adding an entry to _credited.
  if (_openCount <= 0 || finished_) return;
  if (_chestType == ChestType::Game) {
    // A run chest is rolled at its own opening, and the first entry of the roll is what gets paid.
    std::vector<PrizeEntry> roll = _currentChest ? _currentChest->Roll() : std::vector<PrizeEntry>{};
    _currentEntry = roll.empty() ? PrizeEntry{} : roll.front();
    Payout(_currentEntry, _chestType);
  } else {
    // Shop prizes were paid beforehand, so this step merely selects the one to reveal.
    size_t k = static_cast<size_t>(_revealed);
    _currentEntry = k < _priceEntries.size() ? _priceEntries[k] : PrizeEntry{};
  }
  _credited.push_back(_currentEntry);
}

engine::Routine OpenBoxPopup::ChestAppearing() {
  GameObject* parent = boxParent.Get();
  ChestModelFactory* factory = ChestModelFactory::Instance();
  GameObject* model = factory ? factory->GetChestForOpen(_chestType) : nullptr;
  // Removing the former model first keeps a repeated run from leaving two chests under boxParent.
  if (GameObject* old = _currentChestBox.Get()) engine::Destroy(old);
  _currentChestBox = {};
  _chestBoxAnim = {};
  if (parent && model) {
    GameObject* copy = engine::Instantiate(model, parent->transform());
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
    copy->transform()->SetLocalScale({1, 1, 1});
    SetLayerRecursively(copy, parent->Layer());
    // The whole popup is the chest's clip range; the model gets its own material copies.
    if (InitAssets* assets = engine::FindObjectOfType<InitAssets>())
      assets->SetChestBox(copy->GetComponentsInChildren<engine::Renderer>(true),
                          engine::Vector4(0, 0, 1, 1), 1);
    // Stays hidden while the sound and the first particles start; it is switched on after the 0.1
    // second wait below.
    copy->SetActive(false);
    _currentChestBox = engine::Ref<GameObject>(copy);
  } else {
    engine::Log::Warning("OpenBoxPopup: no model to open for " + engine::EnumName(_chestType), this);
  }
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("Hr_ChestOpen", 0.5f, 0.5f, 1.0f);
  Play(appearPs);
  co_await engine::WaitForSeconds(0.1f);
  if (auto* a = numberAnim.Get()) {
    a->gameObject()->SetActive(true);
    a->Play();
  }
  if (GameObject* box = _currentChestBox.Get()) {
    box->SetActive(true);
    _chestBoxAnim = engine::Ref<engine::Animation>(box->GetComponent<engine::Animation>());
  }
  Play(loopPs);
  if (engine::Animation* a = _chestBoxAnim.Get(); a && a->GetClip("Appear")) {
    a->Play("Appear");
    // Moves on once the clip has stopped or reached 90 percent, so input opens slightly before its
    // end. A model without the clip skips the wait.
    while (engine::AnimationState* s = a->State("Appear")) {
      if (!a->IsPlaying("Appear") || s->normalizedTime() >= 0.9f) break;
      co_await engine::NextFrame();
    }
  }
  StopAndClear(appearPs);
  // The first press is possible from here, when the model has appeared.
  if (auto* c = openButton.Get()) c->SetEnabled(true);
  if (auto* c = skipButton.Get()) c->SetEnabled(true);
  StartCoroutine("FadeHint", FadeLabel(tapToCollectLabel, 1, 0.5f));
  StartCoroutine("FadeSkip", FadeLabel(skipLbl, 1, 0.5f));
}

// The Ref is taken by value so that it lives as long as the coroutine, and it is looked up again
// on each frame in case the label is destroyed meanwhile.
engine::Routine OpenBoxPopup::FadeLabel(engine::Ref<UILabel> label, float to, float seconds) {
  UILabel* l = label.Get();
  if (!l) co_return;
  float from = l->color.a;
  for (float t = 0; t < seconds; t += engine::Time::DeltaTime()) {
    // Linear from the label's present alpha: going from 0 to 1 in 0.5 seconds, it stands at 0.5
    // after 0.25 seconds.
    if (UILabel* now = label.Get()) now->color.a = from + (to - from) * (t / seconds);
    co_await engine::NextFrame();
  }
  // The loop stops without landing exactly on the target, so the final value is set here.
  if (UILabel* now = label.Get()) now->color.a = to;
}

void OpenBoxPopup::OnPressed() {
  // Further presses are ignored until Finish lowers the flag at the end of the reveal.
  if (_isFingerPressed || finished_) return;
  SetAlpha(tapToCollectLabel, 0);
  if (const PrizeEntryTemplate* t = ChestsData::GetPrizeEntryTemplate(_currentEntry.itemType))
    SetText(titleDis, Strings::Get(t->description));
  _isFingerPressed = true;
  // A press plays the opening clip; the count and the reveal wait for the release.
  if (engine::Animation* a = _chestBoxAnim.Get(); a && a->GetClip("Open")) a->Play("Open");
}

void OpenBoxPopup::OnReleased() {
  // A release counts once, and only after an accepted press.
  if (_openHasStarted || !_isFingerPressed || finished_) return;
  SetAlpha(tapToCollectLabel, 0);
  if (auto* c = openButton.Get()) c->SetEnabled(false);
  // Lowered before the reveal, so Finish sees what is left. With three chests the label reads "x2"
  // after the first release.
  _openCount -= 1;
  SetText(numberLbl, "x" + std::to_string(_openCount));
  if (_openCount <= 0)
    if (auto* a = numberAnim.Get()) a->gameObject()->SetActive(false);
  _openHasStarted = true;
  StartCoroutine("Prize", PrizeRoutine());
}

engine::Routine OpenBoxPopup::PrizeRoutine() {
  SetCardScale(uiChestReward, 0);
  co_await engine::NextFrame();
  if (Fly* f = fly.Get())
    if (CoinBoxSizer* bar = coinBoxSizer.Get()) {
      engine::Vector3 head = bar->Head()->transform()->Position();
      // Start and end are both the currency bar's head, looked up anew for each prize.
      f->ResetTargetAndEnd(head, head);
    }
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("kapai_open", true);
  UIChestReward* card = uiChestReward.Get();
  if (card) card->Show(_currentEntry.itemType, _currentEntry.min);
  SetCardScale(uiChestReward, 1);
  for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
  Play(openPs);
  Play(endPs);
  float appear = card ? card->Appear() : 0;
  if (appear > 0) co_await engine::WaitForSeconds(appear);
  // Fetched again because the card may have been destroyed during the wait.
  card = uiChestReward.Get();
  if (card && card->InitProgress(true)) {
    // A card with a progress bar advances one unit every five frames, so an amount of 3 takes 15
    // frames.
    for (int k = 1; k <= _currentEntry.min; ++k) {
      for (int f = 0; f < 5; ++f) co_await engine::NextFrame();
      if (UIChestReward* c = uiChestReward.Get()) c->RefreshProgress(k);
    }
  } else {
    PrizeEntryType t = _currentEntry.itemType;
    int amount = _currentEntry.min;
    if (t == PrizeEntryType::SEB || t == PrizeEntryType::MEB || t == PrizeEntryType::LEB) {
      const PrizeEntryTemplate* tpl = ChestsData::GetPrizeEntryTemplate(t);
      // These types count up in experience points, not pieces: 3 pieces of 50 points each count up
      // 150. Without a template the count is 0.
      amount *= tpl ? tpl->ExpPoint : 0;
    }
    if (t == PrizeEntryType::Coin || t == PrizeEntryType::Key || t == PrizeEntryType::SEB ||
        t == PrizeEntryType::MEB || t == PrizeEntryType::LEB)
      co_await CountUp(t, amount);
  }
  StopAndClear(openPs);
  for (int i = 0; i < 10; ++i) co_await engine::NextFrame();
  // Must precede Finish, whose OpeningStep uses it as the index of the next shop prize.
  ++_revealed;
  // With false, the last prize leaves its card on view until the player claims.
  Finish(false);
}

engine::Routine OpenBoxPopup::CountUp(PrizeEntryType type, int amount) {
  // Larger amounts take longer, within limits: 500 runs for 2.25 seconds, and 1000 or more for the
  // full 3.
  float duration = std::clamp(1.5f + 1.5f * static_cast<float>(amount) / 1000.0f, 1.5f, 3.0f);
  float factor = 0;
  // The reference captures hold across the waits, because the captured values live in the
  // coroutine along with this lambda.
  auto show = [&](int n, bool origin) {
    CoinBoxSizer* bar = coinBoxSizer.Get();
    if (!bar) return;
    if (type == PrizeEntryType::Coin) origin ? bar->AddOriginCoins(n) : bar->AddCoins(n);
    else if (type == PrizeEntryType::Key) origin ? bar->AddOriginKeys(n) : bar->AddKeys(n);
    else origin ? bar->AddOriginExps(n) : bar->AddExps(n);
  };
  while (true) {
    factor += engine::Time::DeltaTime() / duration;
    if (factor >= 1) break;
    float t = std::clamp(factor, 0.0f, 1.0f);
    // Eases in and out, and passes the total so far rather than a step. For an amount of 200, a
    // quarter of the time gives 31 and half gives 100.
    show(static_cast<int>(std::lround(amount * t * t * (3 - 2 * t))), false);
    co_await engine::NextFrame();
  }
  // The full amount goes into the bar's origin value, which for shop coins and keys undoes the
  // subtraction made in Prepare.
  show(amount, true);
}

void OpenBoxPopup::Finish(bool closing) {
  _isFingerPressed = false;
  _openHasStarted = false;
  // With openings left, the next prize is chosen now, and a run chest's prize is also paid now,
  // before the player presses again.
  if (_openCount > 0) {
    if (auto* c = openButton.Get()) c->SetEnabled(true);
    OpeningStep();
    return;
  }
  // After the last reveal the flags above are already lowered, which is what lets Claim through.
  if (!closing) return;
  if (finished_) return;
  // Raised before the panel is shown; OnOkClick ignores clicks until then.
  finished_ = true;
  StopAndClear(endPs);
  StopAndClear(loopPs);
  if (auto* c = openButton.Get()) c->SetEnabled(false);
  if (auto* c = skipButton.Get()) c->SetEnabled(false);
  SetAlpha(skipLbl, 0);
  if (GameObject* box = _currentChestBox.Get()) engine::Destroy(box);
  _currentChestBox = {};
  SetCardScale(uiChestReward, 0);
  SetAlpha(tapToCollectLabel, 0);
  SetText(titleDis, "");
  if (UIFinishPanel* p = finishPanel.Get()) {
    // The panel lists what the openings credited.
    p->InitUIChestRewards(_credited);
    p->Show(this);
  }
}

void OpenBoxPopup::Claim() {
  // _openCount is already 0 while the last card is being revealed, so the second test holds the
  // panel back until PrizeRoutine has ended.
  if (_openCount <= 0 && !_openHasStarted) Finish(true);
}

void OpenBoxPopup::OnOkClick() {
  if (!finished_) return;
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
}

void OpenBoxPopup::GainFocus() {
  UIBaseScreen::GainFocus();
  // Starts the appearance again if focus returns with openings left but no model in place.
  if (!_currentChestBox && !finished_ && _openCount > 0) StartCoroutine("ChestAppearing", ChestAppearing());
}

void OpenBoxPopup::Update() {
  // The back key has no effect here.
}
