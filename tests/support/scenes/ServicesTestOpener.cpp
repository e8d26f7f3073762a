/*
 * Shows the mail popup or the menu's ticker line with sample content. Open, launched from Start
 * once the menu hooks are wired, plants the sample where the mail or notice manager keeps its data
 * and only then brings up the screen or popup that displays it.
 */
#include "tests/support/scenes/ServicesTestOpener.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "src/app/menu/EmailManager.h"
#include "src/app/menu/NoticeNetManage.h"
#include "src/app/start/Wiring.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "tests/support/scenes/TestSceneOptions.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(ServicesTestOpener)

void ServicesTestOpener::Awake() {
  test_scene::UseEnglishTexts();
  test_scene::ReadShow(show, "Mail, Empty or Ticker", this);
}

void ServicesTestOpener::Start() {
  WireMenuHooks();  // the menu's parts reach their owners as at start-up
  StartCoroutine(Open());
}

engine::Routine ServicesTestOpener::Open() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) {
    engine::Log::Error("The test scene has no UIScreenController", this);
    co_return;
  }
  if (show == Show::Ticker) {
    PlayerInfo::Instance().tutorialStep(5);
    PlayerInfo::Instance().tutorialCompleted(true);
    long long now = Clock::UtcNow().UnixSeconds() * 1000;
    // Times are in milliseconds, so the notice runs from one hour ago to one hour ahead and is
    // current whenever the scene is opened. The fragment starts with a comma and ends with the
    // brace that closes the entry begun in the text below.
    std::string window = ",\"start_time\":" + std::to_string(now - 3600000) +
                         ",\"end_time\":" + std::to_string(now + 3600000) + "}";
    NoticeNetManage::Instance().Analysis(
        "{\"status\":1,\"data\":[{\"msg\":\"Double coins all weekend in the Forest!\"" + window +
            "]}",
        true);
    c->SwitchScreen("FrontUI");
    co_return;
  }
  c->SwitchScreen("UITestScreen");
  // Empty plants nothing and goes straight on to the same popup.
  if (show == Show::Mail) {
    EmailManager::Email mail;
    mail.id = "sample";
    mail.title = "Welcome back, runner!";
    mail.content = "Thanks for playing. Here is a little something for your next run.";
    mail.goods = std::vector<EmailManager::Good>{{"", "1", "500"}, {"", "0", "3"}};
    // Replaces the whole list, so the sample is the only mail in it.
    EmailManager::multiEmails() = std::vector<EmailManager::Email>{mail};
    EmailManager::multiEmailResult() = EmailManager::EmailState::MultiSuccess;
  }
  co_await engine::WaitForSeconds(delay);
  c->PushPopup("EmailPopup");
}
