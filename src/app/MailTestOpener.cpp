/*
 * Prepares and opens a mail popup for viewing. Awake settles the language and the choice of
 * content, then Start runs a routine that switches to the test screen, fills the static mail data
 * if asked, and pushes the popup after a delay.
 */
#include "src/app/MailTestOpener.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "src/app/EmailManager.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(MailTestOpener)

void MailTestOpener::Awake() {
  // A language already chosen is kept; English from CSV is the fallback.
  if (Strings::Language().empty()) {
    Strings::documentFormat(Strings::DocumentFormat::CSV);
    Strings::Language("english");
  }
  if (engine::App* app = engine::App::Current(); app && app->Options().Has("--show")) {
    // An unparsable value logs an error and leaves the scene's choice in place.
    if (auto s = engine::ParseEnum<Show>(app->Options().Get("--show"), true))
      show = *s;
    else
      engine::Log::Error("--show takes Mail or Empty", this);
  }
}

void MailTestOpener::Start() { StartCoroutine(Open()); }

engine::Routine MailTestOpener::Open() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) {
    engine::Log::Error("The test scene has no UIScreenController", this);
    co_return;
  }
  c->SwitchScreen("UITestScreen");
  // Empty leaves the mail data as it is.
  if (show == Show::Mail) {
    EmailManager::Email mail;
    mail.id = "sample";
    mail.title = "Welcome back, runner!";
    mail.content = "Thanks for playing. Here is a little something for your next run.";
    mail.goods = std::vector<EmailManager::Good>{{"", "1", "500"}, {"", "0", "3"}};
    EmailManager::multiEmails() = std::vector<EmailManager::Email>{mail};
    EmailManager::multiEmailResult() = EmailManager::EmailState::MultiSuccess;
  }
  co_await engine::WaitForSeconds(delay);
  c->PushPopup("EmailPopup");
}
