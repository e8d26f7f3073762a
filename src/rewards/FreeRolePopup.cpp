/*
 * Runs the puzzle popup that trades finished reward videos for a character. While enabled it
 * listens for ad events; a finished video goes through CountVideo, which raises the stored counts
 * and picks a piece, then that piece is told to show and the labels refresh. Progress lives in
 * PlayerInfo and GameStats, not in the popup, so Show can rebuild the view from them.
 */
#include "src/rewards/FreeRolePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/UICollider.h"
#include "src/app/OrbisSdk.h"
#include "src/meta/CharacterScreenManager.h"
#include "src/profile/MetaText.h"
#include "src/rewards/UIRewardFlyingEffects.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/GameStats.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"

ENGINE_DEFINE_COMPONENT(FreeRolePopup)

void FreeRolePopup::Methods(engine::MethodTable<FreeRolePopup>& m) {
  m.Add("OnFreeViewClick", &FreeRolePopup::OnFreeViewClick);
  m.Add("CollectRole", &FreeRolePopup::CollectRole);
  m.Add("OnCloseClick", &FreeRolePopup::OnCloseClick);
}

int FreeRolePopup::CountVideo() {
  PlayerInfo::GameFreeRoleVideoAmoutTimes(PlayerInfo::GameFreeRoleVideoAmoutTimes() + 1);
  PlayerInfo::GameFreeRoleVideoDailyTimes(PlayerInfo::GameFreeRoleVideoDailyTimes() + 1);
  GameStats& stats = GameStats::Instance();
  // The draw is made among the pieces still covered, so no piece comes up twice: with 3, 7 and 9
  // left, it picks one of three list entries. IsRoleVideoLocked is true for a piece already
  // uncovered. Both counts have gone up by now, even if the list turns out empty.
  std::vector<int> covered;
  for (int i = 0; i < kPieces; ++i)
    if (!stats.IsRoleVideoLocked(i)) covered.push_back(i);
  if (covered.empty()) return -1;
  int pick = covered[engine::Random::Range(0, static_cast<int>(covered.size()))];
  stats.FreeRoleVideoLockedIdx(pick);
  return pick;
}

bool FreeRolePopup::VideoButtonOff() {
  return PlayerInfo::GameFreeRoleVideoDailyTimes() > kDailyVideos - 1 ||
         PlayerInfo::GameFreeRoleVideoAmoutTimes() > kPieces - 1;
}

void FreeRolePopup::Init() {
  UIBaseScreen::Init();
  coinBoxSizer = InitializeCoinbox(true, true, true, true, true, false);
}

void FreeRolePopup::Show() {
  UIBaseScreen::Show();
  RefreshLabels();
  RefreshPieces();
}

void FreeRolePopup::OnEnable() {
  // The handler captures a Ref and checks it before use, so an event that arrives after the popup
  // is gone does nothing.
  engine::Ref<FreeRolePopup> self(this);
  ad_.Subscribe([self](OrbisSdk::AdEventType t, int id, const std::string&) {
    FreeRolePopup* p = self.Get();
    if (!p || t != OrbisSdk::AdEventType::RewardAdShowFinished || id != 0) return;
    int piece = CountVideo();
    // The video is counted even when the list has no sprite at this index; only the reveal is
    // skipped.
    if (piece >= 0 && piece < static_cast<int>(p->puzzles.size()) && p->puzzles[piece])
      p->puzzles[piece]->StartToshow();
    p->RefreshLabels();
  });
}

void FreeRolePopup::OnDisable() { ad_.Unsubscribe(); }

void FreeRolePopup::RefreshLabels() {
  if (skill1)
    skill1->text = meta_text::Fill0(Strings::Get(LanguageKey::UI_POPUP_TRY_HOVERBOARD_SKILL1_R), "1");
  if (skill2) skill2->text = meta_text::Fill0(Strings::Get(LanguageKey::CHARACTER_BUFF_COIN), "20");
  int total = PlayerInfo::GameFreeRoleVideoAmoutTimes();
  int today = PlayerInfo::GameFreeRoleVideoDailyTimes();
  amounttimes = total;
  // Exactly twelve shows the collect object. CollectRole raises the total to 13, and the next
  // refresh then hides both this object and remainGo, so the character is not offered again.
  if (collectet) collectet->SetActive(total == kPieces);
  if (remainGo) remainGo->SetActive(total < kPieces);
  if (progress)
    progress->text = meta_text::Fill0(Strings::Get(LanguageKey::PUZZLE_PROGRESE),
                                      std::to_string(total) + "/12");
  if (remainTimeLbl)
    remainTimeLbl->text =
        meta_text::Fill0(Strings::Get(LanguageKey::AD_TIMES), std::to_string(kDailyVideos - today));
  auto look = [this](bool on) {
    for (auto* s : {fillSpr.Get(), freeSpr.Get()})
      if (s) s->color = on ? engine::Color::White() : engine::Color{0, 1, 1, 1};
    if (btn_collider)
      if (auto* c = btn_collider->GetComponent<engine::ui::UICollider>()) c->SetEnabled(on);
  };
  // The limits are tested before the SDK is asked, so an available ad cannot turn the button back
  // on after the sixth video of the day.
  if (VideoButtonOff()) {
    look(false);
    return;
  }
  hasRewardAd = OrbisSdk::Instance().HasRewardAd();
  if (hasRewardAd) look(true);
}

void FreeRolePopup::RefreshPieces() {
  GameStats& stats = GameStats::Instance();
  for (int i = 0; i < static_cast<int>(puzzles.size()); ++i)
    if (puzzles[i]) puzzles[i]->ResetSprite(stats.IsRoleVideoLocked(i));
}

void FreeRolePopup::OnFreeViewClick() {
  if (!hasRewardAd)
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
}

void FreeRolePopup::CollectRole() {
  PlayerInfo::GameFreeRoleVideoAmoutTimes(PlayerInfo::GameFreeRoleVideoAmoutTimes() + 1);
  PlayerInfo::Instance().AddKeys(80);
  // The keys fly from the collect button to the currency bar's keys.
  UIRewardFlyingEffects* fly = UIRewardFlyingEffects::Instance();
  engine::ui::UILabel* keys = coinBoxSizer ? coinBoxSizer->keyAmountLabel.Get() : nullptr;
  if (fly && keys && collectet) {
    // Both points are converted into the local space of the flying effects, as the collect object
    // and the currency bar may sit under different parents. The keys are credited already, so a
    // missing object costs only the animation.
    engine::Transform* space = fly->transform();
    engine::Vector3 a = space->InverseTransformPoint(collectet->transform()->Position());
    engine::Vector3 b = space->InverseTransformPoint(keys->transform()->Position());
    fly->Key({a.x, a.y}, {b.x, b.y}, 0.6f, nullptr);
  }
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup("FreeRolePopup");
  CharacterScreenManager::Instance().PurchaseCharacter(Characters::CharacterType::explorer, 0);
}

void FreeRolePopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup("FreeRolePopup");
}
