/*
 * Answers HTTP requests on the loopback address from one background thread, giving whatever reply
 * the test last chose. The constructor opens the socket and starts Run, which takes one connection
 * at a time and hands it to Serve; Serve reads the request, logs it and writes the reply. Set and
 * Requests are called from the test's own thread, so the reply settings and the log are shared
 * under mu_, while the atomic stop_ ends the loops.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testing_support {

LoopbackHttpServer::LoopbackHttpServer() {
  listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, so test programs can run side by side; getsockname
  // below reads back which one it was.
  a.sin_port = 0;
  ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listen_, 16);
  socklen_t len = sizeof a;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The order matters: Run sees the flag within its 50 ms poll and ends, and only after the join
  // is the socket closed, so the thread cannot poll a closed descriptor.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) ::close(listen_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Set(Mode mode, std::string body, int delayMs, int status) {
  std::lock_guard<std::mutex> l(mu_);
  mode_ = mode;
  body_ = std::move(body);
  delayMs_ = delayMs;
  status_ = status;
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
  std::lock_guard<std::mutex> l(mu_);
  return requests_;
}

void LoopbackHttpServer::Run() {
  while (!stop_) {
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int fd = ::accept(listen_, nullptr, nullptr);
    if (fd < 0) continue;
    Serve(fd);
    ::close(fd);
  }
}

void LoopbackHttpServer::Serve(int fd) {
  // Read the head and, when given, a body of Content-Length bytes; at most 2 s and 1 MB.
  std::string in;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  size_t need = std::string::npos;
  while (!stop_ && std::chrono::steady_clock::now() < until && in.size() < (1u << 20)) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) {
      if (need != std::string::npos && in.size() >= need) break;
      continue;
    }
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    in.append(buf, static_cast<size_t>(n));
    size_t head = in.find("\r\n\r\n");
    if (head != std::string::npos && need == std::string::npos) {
      size_t len = 0;
      size_t at = in.find("Content-Length:");
      if (at == std::string::npos) at = in.find("content-length:");
      if (at != std::string::npos && at < head) len = std::strtoul(in.c_str() + at + 15, nullptr, 10);
      // Unknown (npos) until the blank line has arrived. With the blank line at offset 120 and a
      // Content-Length of 30, the request is complete at 120 + 4 + 30 = 154 bytes; without the
      // header, at 124.
      need = head + 4 + len;
    }
    if (need != std::string::npos && in.size() >= need) break;
  }
  Mode mode;
  std::string body;
  int delay, status;
  {
    std::lock_guard<std::mutex> l(mu_);
    size_t head = in.find("\r\n\r\n");
    std::string what = head == std::string::npos ? in : in.substr(head + 4);
    if (what.empty()) {
      // With no body the request target is logged instead: "GET /a HTTP/1.1" has spaces at 3 and
      // 6, which gives "/a".
      size_t sp = in.find(' ');
      size_t sp2 = sp == std::string::npos ? sp : in.find(' ', sp + 1);
      if (sp2 != std::string::npos) what = in.substr(sp + 1, sp2 - sp - 1);
    }
    // Logged before the mode is looked at, so a request closed without an answer is listed too.
    requests_.push_back(what);
    mode = mode_;
    body = body_;
    delay = delayMs_;
    status = status_;
  }
  if (mode == Mode::CloseEarly) return;
  for (int waited = 0; waited < delay && !stop_; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string out;
  if (mode == Mode::Garbage) {
    // The explicit length is needed because the first byte is zero, which would otherwise end the
    // string at once.
    out = std::string("\x00\xff garbage \x01\x02\r\n\r\n", 18) + body;
  } else {
    out = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n"
          "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }
  size_t sent = 0;
  while (sent < out.size()) {
    // MSG_NOSIGNAL turns a client that has hung up into an error return; a SIGPIPE would end the
    // whole test program.
    ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace testing_support
