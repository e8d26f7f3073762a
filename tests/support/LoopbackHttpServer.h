#pragma once
// A small HTTP server on 127.0.0.1 for the request-layer tests: it answers each connection
// the way the test sets (a body, after a delay; a close before any answer; bytes that are not
// HTTP) and records what was asked. One thread, every wait bounded; stopped by the destructor.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
 public:
  enum class Mode { Answer, CloseEarly, Garbage };
  LoopbackHttpServer();
  ~LoopbackHttpServer();

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/") const;
  void Set(Mode mode, std::string body = {}, int delayMs = 0, int status = 200);
  // The bodies (POST) or paths (GET) received, in order.
  std::vector<std::string> Requests() const;

 private:
  void Run();
  void Serve(int fd);

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mu_;
  Mode mode_ = Mode::Answer;
  std::string body_;
  int delayMs_ = 0;
  int status_ = 200;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace testing_support
