#pragma once
// One mail in the mail popup: title, text, up to two reward slots (coins or keys) and the claim
// button. A claim waits up to 20 s for the mail service's reply; a reply with status 1 grants
// the rewards once per mail (the profile is saved before the mail is marked claimed).

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/menu/EmailManager.h"

class EmailLine : public engine::Component {
  ENGINE_COMPONENT(EmailLine)

 public:
  engine::Ref<engine::ui::UILabel> titleLbl, mailLbl;
  engine::Ref<engine::ui::UISprite> reward1BgSpr, reward1Spr;
  engine::Ref<engine::ui::UILabel> reward1Lbl;
  engine::Ref<engine::ui::UISprite> reward2BgSpr, reward2Spr;
  engine::Ref<engine::ui::UILabel> reward2Lbl;
  engine::Ref<engine::GameObject> claimGo;
  engine::Ref<engine::GameObject> deletingSpr;
  std::vector<std::string> spriteNames;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  float timeout = 20;
  float time = 0;
  bool isDeleting = false;
  EmailManager::Email Email;

  template <class A>
  void Fields(A& a) {
    a("titleLbl", titleLbl);
    a("mailLbl", mailLbl);
    a("reward1BgSpr", reward1BgSpr);
    a("reward1Spr", reward1Spr);
    a("reward1Lbl", reward1Lbl);
    a("reward2BgSpr", reward2BgSpr);
    a("reward2Spr", reward2Spr);
    a("reward2Lbl", reward2Lbl);
    a("claimGo", claimGo);
    a("deletingSpr", deletingSpr);
    a("spriteNames", spriteNames);
    a("particleSystems", particleSystems);
    a("timeout", timeout);
  }
  static void Methods(engine::MethodTable<EmailLine>& m);

  // Raised after a mail's rewards were granted.
  static engine::Event<>& hasGottenReward();

  void Set(const EmailManager::Email& email);
  void OnClaimClick();
  void OnDeleteEmail(const std::string& reply);
  void GetRewards();

  void Update() override;

 private:
  void ShowSlot(int slot, const EmailManager::Good* good);
  void EndWait();
};
