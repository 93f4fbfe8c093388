// A tiny HTTP server on 127.0.0.1 for tests: one thread, an ephemeral port, and a lifetime after which it stops itself.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gx::test {

class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::string headers;     // extra header lines, each ending in \r\n
    int delayMs = 0;         // before anything is sent
    bool sendLength = true;  // false: the body ends when the connection closes
    int dripMs = 0;          // a slow server: the body goes out one piece at a time, this far apart
    size_t pieceBytes = 1;   // the size of each of those pieces
  };
  using Handler = std::function<Reply(const std::string& path)>;

  explicit LoopbackServer(Handler handler, int lifetimeMs = 20'000);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const;
  // Connections accepted so far.
  int connections() const { return connections_.load(); }
  void stop();

 private:
  void acceptLoop();
  void serve(int fd);
  bool stopped() const;

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  long long deadlineMs_ = 0;
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

}  // namespace gx::test
