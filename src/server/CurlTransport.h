#pragma once
// A transport over libcurl: each request is a POST of its command and parameters to the server
// address, each GET a plain fetch. Only https (with libcurl's certificate and host-name checks
// on) or plain http to the loopback address 127.0.0.1 is sent; anything else is refused and
// answered with an empty text. No redirects; every transfer is bounded in time and size.
// Handlers run from Poll, on the caller's thread.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "src/server/NetworkConnect.h"

class CurlTransport : public ServerTransport {
 public:
  struct Limits {
    long timeoutMs = 15000;
    long connectTimeoutMs = 5000;
    size_t maxBody = 4u << 20;
  };
  // serverUrl: where commands go. userId: the id that per-user requests need (a blank id is
  // refused).
  CurlTransport(std::string serverUrl, Limits limits);
  ~CurlTransport() override;

  void Send(NetworkConnect::RequestCommand command, const Params& params, bool enciphered,
            std::function<void(const std::string&)> onCompleted) override;
  void Get(const std::string& url,
           std::function<void(bool ok, const std::string& body)> onCompleted) override;
  void Poll() override;
  // Transfers not finished yet.
  int Pending() const;

  // True for https, and for http only to 127.0.0.1.
  static bool Allowed(const std::string& url);

 struct Transfer;

 private:
  void Start(const std::string& url, const std::string* postBody,
             std::function<void(bool, const std::string&)> done);

  std::string serverUrl;
  Limits limits;
  void* multi = nullptr;
  std::map<void*, std::unique_ptr<Transfer>> running;
  std::deque<std::function<void()>> refused;
};
