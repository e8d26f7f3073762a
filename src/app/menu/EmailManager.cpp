/*
 * Gives callers references into one store held by the current world, so they read and write the
 * lists, states and handlers in place. Request and MultiRequest just keep the handler and do not
 * call it.
 */
#include "src/app/menu/EmailManager.h"

#include "engine/core/World.h"

namespace {
struct Store {
  // Neither state starts as MultiSuccess, the value EmailPopup needs before it shows a mail and
  // EmailButton takes as a reason to stop asking.
  EmailManager::EmailState emailResult = EmailManager::EmailState::Success;
  EmailManager::EmailState multiEmailResult = EmailManager::EmailState::Success;
  std::optional<std::vector<EmailManager::Email>> emails, multiEmails;
  EmailManager::Handler result, multiResult;
  int language = 4;
};
// Kept by the world, so each world (and each test) starts with the start values.
Store& S() {
  return engine::World::Current().Service<Store>();
}
}  // namespace

EmailManager::EmailState& EmailManager::emailResult() {
  return S().emailResult;
}
EmailManager::EmailState& EmailManager::multiEmailResult() {
  return S().multiEmailResult;
}
std::optional<std::vector<EmailManager::Email>>& EmailManager::emails() {
  return S().emails;
}
std::optional<std::vector<EmailManager::Email>>& EmailManager::multiEmails() {
  return S().multiEmails;
}
EmailManager::Handler& EmailManager::result() {
  return S().result;
}
EmailManager::Handler& EmailManager::multiResult() {
  return S().multiResult;
}
int& EmailManager::language() {
  return S().language;
}

void EmailManager::Request(Handler handler) {
  // A new request replaces the handler of the one before.
  result() = std::move(handler);
}
void EmailManager::MultiRequest(Handler handler) {
  multiResult() = std::move(handler);
}
