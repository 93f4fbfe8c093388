// Accepts connections on the loopback address only and answers each GET from the test's handler.
#include "tests/engine/web/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace gx::test {

namespace {
long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool sendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;  // the client went away, as timeouts and size caps make it do
    sent += static_cast<size_t>(n);
  }
  return true;
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}
}  // namespace

LoopbackServer::LoopbackServer(Handler handler, int lifetimeMs) : handler_(std::move(handler)) {
  deadlineMs_ = nowMs() + lifetimeMs;
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    return;
  }
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread(&LoopbackServer::acceptLoop, this);
}

LoopbackServer::~LoopbackServer() { stop(); }

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackServer::stopped() const { return stop_.load() || nowMs() > deadlineMs_; }

void LoopbackServer::stop() {
  stop_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& t : workers) t.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

void LoopbackServer::acceptLoop() {
  while (!stopped()) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    connections_++;
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back(&LoopbackServer::serve, this, fd);
  }
}

void LoopbackServer::serve(int fd) {
  std::string request;
  char buf[2048];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !stopped()) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<size_t>(n));
  }
  std::string path = "/";
  size_t sp = request.find(' ');
  if (sp != std::string::npos) {
    size_t end = request.find(' ', sp + 1);
    if (end != std::string::npos) path = request.substr(sp + 1, end - sp - 1);
  }
  Reply r = handler_(path);
  for (long long until = nowMs() + r.delayMs; nowMs() < until && !stopped();) ::usleep(5000);
  if (!stopped()) {
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n";
    head += "Content-Type: " + r.contentType + "\r\n";
    if (r.sendLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    head += "Connection: close\r\n" + r.headers + "\r\n";
    if (r.dripMs <= 0) {
      sendAll(fd, head + r.body);
    } else {
      sendAll(fd, head);
      const size_t piece = std::max<size_t>(r.pieceBytes, 1);
      for (size_t i = 0; i < r.body.size() && !stopped(); i += piece) {
        if (!sendAll(fd, r.body.substr(i, piece))) break;
        ::usleep(static_cast<useconds_t>(r.dripMs) * 1000);
      }
    }
  }
  ::close(fd);
}

}  // namespace gx::test
