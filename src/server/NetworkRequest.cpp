/*
 * Passes requests to the one transport in use and finds the shared server objects through the
 * current World. Request sends its table as it is, Request_AES first turns it into a single cipher
 * text, and the two address look-ups are plain GETs to endpoints from the settings. An empty
 * endpoint or cipher text ends the call early, without running the callback.
 */
#include "src/server/NetworkRequest.h"

#include <arpa/inet.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/app/AppHooks.h"
#include "src/server/AesHelper.h"
#include "src/server/ServerSettings.h"

#include <nlohmann/json.hpp>

NetworkConnect& NetworkConnect::Instance() {
  return engine::World::Current().Service<NetworkConnect>();
}

std::string NetworkConnect::ServerUrl() { return ServerSettings::Current().serverUrl; }

NetworkRequest& NetworkRequest::Instance() {
  return engine::World::Current().Service<NetworkRequest>();
}

void NetworkRequest::SetTransport(std::unique_ptr<ServerTransport> t) {
  // Keeps transport non-null, which Request and Transport() rely on when they dereference it
  // unchecked.
  transport = t ? std::move(t) : std::make_unique<NullTransport>();
}

void NetworkRequest::Request(NetworkConnect::RequestCommand command, const Params* parameters,
                             std::function<void(const std::string&)> onCompleted) {
  ++sent;
  transport->Send(command, parameters ? *parameters : Params{}, false, std::move(onCompleted));
}

void NetworkRequest::Request_AES(NetworkConnect::RequestCommand command, const Params* parameters,
                                 std::function<void(const std::string&)> onCompleted) {
  engine::Json j = engine::Json::object();
  // A null table is enciphered as an empty object.
  if (parameters)
    for (const auto& [k, v] : *parameters) j[k] = v;
  std::string cipher = Qam::Net::AesHelper::EncodeParams(engine::DumpJson(j));
  if (cipher.empty()) {
    engine::Log::Warning("No cipher key in the server settings; the request " +
                         std::string(engine::EnumName(command)) + " is not sent");
    return;
  }
  // Counted after the cipher check, so a request dropped above does not raise sent.
  ++sent;
  transport->Send(command, Params{{"p", cipher}}, true, std::move(onCompleted));
}

bool NetworkRequest::IsIpLiteral(const std::string& text) {
  unsigned char buf[16];
  // inet_pton gives 1 only for a complete literal; 16 bytes hold an IPv6 address, the larger of
  // the two.
  return inet_pton(AF_INET, text.c_str(), buf) == 1 || inet_pton(AF_INET6, text.c_str(), buf) == 1;
}

void NetworkRequest::RequestIpAddress(std::function<void(const std::string&)> listener) {
  const std::string& url = ServerSettings::Current().ipEchoUrl;
  if (url.empty()) return;
  transport->Get(url, [listener](bool ok, const std::string& body) {
    if (ok && listener) listener(body);
  });
}

void NetworkRequest::RequestCountryCode(const std::string& ip,
                                        std::function<void(const std::string&)> listener) {
  const std::string& base = ServerSettings::Current().geoIpUrl;
  // Outside text goes into the path only as an address literal, percent-encoded.
  if (base.empty() || !IsIpLiteral(ip)) return;
  std::string enc;
  // The IPv6 text ::1 becomes %3A%3A1, while an IPv4 address passes unchanged.
  for (char c : ip) {
    if (c == ':') enc += "%3A";
    else enc += c;
  }
  transport->Get(base + "/json/" + enc, [listener](bool ok, const std::string& body) {
    // Reachability is reported for a failed look-up too; the listener hears only of success.
    if (const auto& note = AppHooks::Instance().setInternetReachability) note(ok);
    if (ok && listener) listener(body);
  });
}
