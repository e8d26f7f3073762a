/*
 * Fills one mail row and runs its claim. OnClaimClick starts a wait, which Update ends at the
 * timeout or OnDeleteEmail ends on a reply; a status of 1 leads on to GetRewards. A stored mark
 * under the mail's id decides both whether a filled row offers the claim and whether a payout may
 * happen. EmailButton learns of the payout through the shared event.
 */
#include "src/app/menu/EmailLine.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksManager.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(EmailLine)

namespace {

// One event serves the lines of a world, so a listener needs no pointer to a line.
struct MailEvents {
  engine::Event<> hasGottenReward;
};

using widget_ops::Show;

// The whole text must be a number: "12" gives 12, while "12x", " 12", "+12" and an out-of-range
// value give nothing.
std::optional<long long> Whole(const std::string& s) {
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A sprite index read as an integer, 0 when not a number.
int SpriteIndex(const std::string& id) {
  auto v = Whole(id);
  return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<int>(*v) : 0;
}

int SaturatingSum(int a, long long b) {
  long long s = static_cast<long long>(a) + b;
  return s > INT32_MAX ? INT32_MAX : static_cast<int>(s);
}

bool Granted(const std::string& id) {
  return engine::Prefs::GetInt(EmailManager::GottenRewardKey(id), 0) != 0;
}

}  // namespace

void EmailLine::Methods(engine::MethodTable<EmailLine>& m) {
  m.Add("OnClaimClick", &EmailLine::OnClaimClick);
}

engine::Event<>& EmailLine::hasGottenReward() {
  return engine::World::Current().Service<MailEvents>().hasGottenReward;
}

void EmailLine::ShowSlot(int slot, const EmailManager::Good* good) {
  auto& bg = slot == 1 ? reward1BgSpr : reward2BgSpr;
  auto& spr = slot == 1 ? reward1Spr : reward2Spr;
  auto& lbl = slot == 1 ? reward1Lbl : reward2Lbl;
  Show(bg, good != nullptr);
  Show(lbl, good != nullptr);
  if (!good) {
    Show(spr, false);
    return;
  }
  // An id the line has no sprite for shows no sprite.
  int index = SpriteIndex(good->_id);
  // SpriteIndex turns a non-number into 0, so such an id shows the first sprite if there is one; a
  // number outside the list shows none.
  bool known = index >= 0 && index < static_cast<int>(spriteNames.size());
  Show(spr, known);
  if (known)
    if (engine::ui::UISprite* s = spr.Get()) s->spriteName = spriteNames[index];
  if (engine::ui::UILabel* l = lbl.Get()) l->text = "x" + good->_num;
}

void EmailLine::Set(const EmailManager::Email& email) {
  Email = email;
  if (engine::ui::UILabel* l = titleLbl.Get()) l->text = email.title;
  if (engine::ui::UILabel* l = mailLbl.Get()) l->text = email.content;
  if (!email.goods) {
    ShowSlot(1, nullptr);
    ShowSlot(2, nullptr);
    Show(claimGo.Get(), false);
    return;
  }
  const auto& goods = *email.goods;
  // The first good goes to slot 2 and the second to slot 1, so a single good fills slot 2 alone.
  // Goods past the second are not shown, though GetRewards still goes through them.
  ShowSlot(2, goods.empty() ? nullptr : &goods[0]);
  ShowSlot(1, goods.size() >= 2 ? &goods[1] : nullptr);
  Show(claimGo.Get(), !Granted(email.id));
}

void EmailLine::OnClaimClick() {
  // A click during the wait is dropped, since it would set the timer back to zero.
  if (isDeleting) return;
  if (!Email.goods || Email.goods->empty()) return;
  if (engine::Prefs::GetInt(EmailManager::GottenRewardKey(Email.id), 0) == 1) return;
  isDeleting = true;
  Show(deletingSpr.Get(), true);
  time = 0;
  // Here a mail service sends its request to mark the mail taken; its reply reaches
  // OnDeleteEmail. The service is dormant, so the wait runs out.
}

void EmailLine::EndWait() {
  isDeleting = false;
  Show(deletingSpr.Get(), false);
}

void EmailLine::Update() {
  if (!isDeleting) return;
  time += engine::Time::DeltaTime();
  if (time >= timeout) EndWait();
}

void EmailLine::OnDeleteEmail(const std::string& reply) {
  engine::Log::Info("DeleteEmail:" + reply);
  // The wait ends before the reply is examined, so a malformed reply also frees the row for
  // another try. isDeleting is not tested here: a reply that comes after the timeout is still read
  // and can still pay.
  EndWait();
  if (reply.empty()) return;
  std::optional<engine::Json> j = engine::ParseJson(reply, "mail claim reply");
  if (!j || !j->is_object()) return;
  auto status = j->find("status");
  if (status == j->end()) return;
  // Tested before the conversion, because get throws on a text and would cut 1.5 down to 1, which
  // would pay out.
  if (!status->is_number_integer()) {
    engine::Log::Warning("DeleteEmail: the status is not a whole number");
    return;
  }
  if (status->get<long long>() == 1) {
    GetRewards();
  } else if (UISliderInController* s = UISliderInController::Instance()) {
    s->OnNetErrorPickedUp();
  }
}

void EmailLine::GetRewards() {
  // A claim pays once per mail, whatever replies arrive.
  if (Granted(Email.id)) return;
  int coins = 0, keys = 0;
  // Goods of one kind are added up first: coins of "50" and "50" with keys of "2" end as coins 100
  // and keys 2, given in one combined reward. An id other than "1" or "0" adds nothing.
  if (Email.goods)
    for (const EmailManager::Good& g : *Email.goods) {
      // Only amounts that are positive whole numbers are credited.
      std::optional<long long> n = Whole(g._num);
      if (!n || *n <= 0) continue;
      if (g._id == "1") {
        coins = SaturatingSum(coins, *n);
        if (particleSystems.size() >= 2)
          if (engine::ParticleSystem* ps = particleSystems[1].Get()) ps->Play();
      } else if (g._id == "0") {
        keys = SaturatingSum(keys, *n);
        if (particleSystems.size() >= 3)
          if (engine::ParticleSystem* ps = particleSystems[2].Get()) ps->Play();
      }
    }
  if (coins > 0) TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, coins, -1);
  auto closeFront = [] {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
  };
  FreeRewardManager& rewards = FreeRewardManager::Instance();
  // When neither sum is positive no reward is set, yet the mail is still marked as claimed below.
  if (coins > 0 && keys > 0)
    rewards.SetRewardType(RewardType::coins, RewardType::keys, "", "", "", "", coins, keys,
                          closeFront, nullptr);
  else if (coins > 0)
    rewards.SetRewardType(RewardType::coins, "", "", coins, true, closeFront);
  else if (keys > 0)
    rewards.SetRewardType(RewardType::keys, "", "", keys, true, closeFront);
  // Saved before the mail is marked, so a kill in between never keeps it claimed unpaid.
  PlayerInfo::Instance().SaveIfDirty();
  engine::Prefs::SetInt(EmailManager::GottenRewardKey(Email.id), 1);
  engine::Prefs::Save();
  Show(claimGo.Get(), false);
  // Raised last, when the mark is already stored, so a handler that checks it sees the mail as
  // claimed.
  hasGottenReward()();
}
