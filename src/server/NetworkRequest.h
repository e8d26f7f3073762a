#pragma once
// Hands every request to the transport in use. The parameter table of an enciphered request
// travels as one JSON object text enciphered by the parameter cipher; without a usable key
// such a request is not sent.

#include <functional>
#include <memory>
#include <string>

#include "src/server/NetworkConnect.h"

class NetworkRequest {
 public:
  static NetworkRequest& Instance();

  void Request(NetworkConnect::RequestCommand command, const Params* parameters,
               std::function<void(const std::string&)> onCompleted);
  void Request_AES(NetworkConnect::RequestCommand command, const Params* parameters,
                   std::function<void(const std::string&)> onCompleted);
  // The public-IP and geo-IP look-ups; their endpoints are settings with no default.
  void RequestIpAddress(std::function<void(const std::string&)> listener);
  void RequestCountryCode(const std::string& ip, std::function<void(const std::string&)> listener);

  ServerTransport& Transport() { return *transport; }
  // Puts a transport in place (tests, or a real one); none puts the null one back.
  void SetTransport(std::unique_ptr<ServerTransport> t);
  // Every request handed over, for tests: command, whether enciphered.
  int sent = 0;

  // True for a valid IPv4 or IPv6 literal.
  static bool IsIpLiteral(const std::string& text);

 private:
  std::unique_ptr<ServerTransport> transport = std::make_unique<NullTransport>();
};
