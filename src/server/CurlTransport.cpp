/*
 * Sends HTTP requests without blocking, through one curl multi handle. Send builds a form body and
 * Get takes a plain address; both go to Start, which sets up a transfer and files it under its
 * curl handle. Nothing moves until Poll is called, so it must be called regularly: it drives the
 * transfers and runs the callbacks. Refused requests are queued and answered from Poll as well, so
 * a callback never runs inside Send or Get. There is no locking, so all calls belong on one
 * thread.
 */
#include "src/server/CurlTransport.h"

#include <curl/curl.h>

#include "engine/core/Log.h"

// Curl keeps raw pointers to this object and to its post text, so it must stay at one address
// until its handle is cleaned up. That is why the map holds it by unique_ptr.
struct CurlTransport::Transfer {
  CURL* easy = nullptr;
  std::string body;
  std::string post;
  size_t maxBody = 0;
  bool tooBig = false;
  std::function<void(bool, const std::string&)> done;
};

namespace {

size_t Write(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<CurlTransport::Transfer*>(user);
  size_t bytes = size * n;
  // The limit is tested before the chunk is added: with a limit of 1000 and 900 held, 100 more
  // bytes fit and 101 end the transfer. Curl treats a return value other than the chunk size as a
  // write error.
  if (t->body.size() + bytes > t->maxBody) {
    t->tooBig = true;
    return 0;  // abort the transfer
  }
  t->body.append(data, bytes);
  return bytes;
}

std::string Escape(CURL* easy, const std::string& s) {
  char* e = curl_easy_escape(easy, s.c_str(), static_cast<int>(s.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

// Names the commands that go out without a user id. A command added later counts as per user until
// it is listed here.
bool PerUser(NetworkConnect::RequestCommand c) {
  using C = NetworkConnect::RequestCommand;
  return c != C::GetServerTime && c != C::GetUniqueUid && c != C::GetCountryCode &&
         c != C::GetCampaignInfo && c != C::GetBattlePassInfo && c != C::GetNoticeInfo;
}

}  // namespace

CurlTransport::CurlTransport(std::string url, Limits l) : serverUrl(std::move(url)), limits(l) {
  // The static makes the global setup run once per process, however many transports are created.
  static const bool inited = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)inited;
  multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  // Each handle must leave the multi handle before it is cleaned up, and the multi handle goes
  // last. Callbacks of unfinished requests are dropped without being called.
  for (auto& [easy, t] : running) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi), t->easy);
    curl_easy_cleanup(t->easy);
  }
  running.clear();
  if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

// Curl's own parser splits the address, so the test sees the same scheme and host as the transfer.
// Text without a scheme fails to parse and is refused. Plain http is accepted only for the literal
// loopback address, not for a name such as localhost.
bool CurlTransport::Allowed(const std::string& url) {
  CURLU* u = curl_url();
  bool ok = false;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      std::string s = scheme, h = host;
      ok = s == "https" || (s == "http" && h == "127.0.0.1");
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return ok;
}

// Refused requests count too, because their callbacks are still owed until the next Poll.
int CurlTransport::Pending() const { return static_cast<int>(running.size() + refused.size()); }

// A null postBody makes a GET request, any other a POST.
void CurlTransport::Start(const std::string& url, const std::string* postBody,
                          std::function<void(bool, const std::string&)> done) {
  if (!Allowed(url)) {
    engine::Log::Warning("A server request to an address that is neither https nor the loopback "
                         "was refused");
    refused.push_back([done] { done(false, std::string()); });
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  t->maxBody = limits.maxBody;
  t->done = std::move(done);
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect target would not have passed Allowed, so redirects are not followed; Poll reports a
  // 3xx answer as a failure.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  // The loopback is reached directly even when the environment names a proxy.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1");
  if (postBody) {
    // Curl does not copy the text given as POSTFIELDS. The caller's string may be gone before the
    // transfer ends, so the transfer keeps its own.
    t->post = *postBody;
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->post.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->post.size()));
  }
  curl_multi_add_handle(static_cast<CURLM*>(multi), e);
  running[e] = std::move(t);
}

// The callback gets only the body, so a failed request and an empty answer both arrive as an empty
// string.
void CurlTransport::Send(NetworkConnect::RequestCommand command, const Params& params,
                         bool enciphered, std::function<void(const std::string&)> onCompleted) {
  auto done = [onCompleted](bool, const std::string& body) {
    if (onCompleted) onCompleted(body);
  };
  if (PerUser(command)) {
    auto it = params.find("userId");
    // Enciphered tables carry the id inside the cipher text; the caller checked it.
    if (!enciphered && (it == params.end() || it->second.find_first_not_of(' ') == std::string::npos)) {
      refused.push_back([done] { done(false, std::string()); });
      return;
    }
  }
  // This handle serves only the escaping. Names and values are both escaped, so a value "a b" is
  // sent as "a%20b" and an "&" inside a value cannot start a new field.
  CURL* esc = curl_easy_init();
  std::string body = "cmd=" + std::to_string(static_cast<int>(command));
  for (const auto& [k, v] : params) body += "&" + Escape(esc, k) + "=" + Escape(esc, v);
  curl_easy_cleanup(esc);
  Start(serverUrl, &body, std::move(done));
}

void CurlTransport::Get(const std::string& url,
                        std::function<void(bool ok, const std::string& body)> onCompleted) {
  Start(url, nullptr, std::move(onCompleted));
}

void CurlTransport::Poll() {
  while (!refused.empty()) {
    // Each entry is taken off the queue before it runs, so a callback may queue another request;
    // if that one is refused too, it is answered in this same loop.
    auto f = std::move(refused.front());
    refused.pop_front();
    f();
  }
  if (running.empty()) return;
  int still = 0;
  curl_multi_perform(static_cast<CURLM*>(multi), &still);
  int left = 0;
  while (CURLMsg* m = curl_multi_info_read(static_cast<CURLM*>(multi), &left)) {
    if (m->msg != CURLMSG_DONE) continue;
    CURL* e = m->easy_handle;
    auto it = running.find(e);
    if (it == running.end()) continue;
    // The transfer leaves the map before its callback runs, so the callback can start new
    // requests. The local pointer keeps the body alive until the callback returns.
    std::unique_ptr<Transfer> t = std::move(it->second);
    running.erase(it);
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    // Needs a finished transfer, a 2xx status and a body within the limit: 204 succeeds with an
    // empty body, 404 fails and its body is withheld. The message is read here because it is no
    // longer valid once the handle is removed below.
    bool ok = m->data.result == CURLE_OK && code >= 200 && code < 300 && !t->tooBig;
    curl_multi_remove_handle(static_cast<CURLM*>(multi), e);
    curl_easy_cleanup(e);
    if (t->done) t->done(ok, ok ? t->body : std::string());
  }
}
