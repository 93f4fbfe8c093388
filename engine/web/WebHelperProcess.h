// The web helper process seen from the game: started when a request needs it, fed requests and read for answers,
// and ended when idle, when web requests stop, or when it breaks.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/web/WebWire.h"

namespace gx {

// Used by one thread only (the web worker). The helper runs libcurl and its TLS stack in a process of its own,
// so the game carries none of their memory once its transfers are done.
class WebHelperProcess {
 public:
  WebHelperProcess() = default;
  WebHelperProcess(const WebHelperProcess&) = delete;
  WebHelperProcess& operator=(const WebHelperProcess&) = delete;
  ~WebHelperProcess() { end(); }

  // The helper program: GRAVENIX_WEB_HELPER when set, else gravenix-web beside the running program, else
  // the one this build made.
  static std::string path();

  bool running() const { return pid_ > 0; }
  // Starts the helper unless it runs; false, with error() saying why, when it cannot be started.
  bool start();
  const std::string& error() const { return error_; }
  pid_t pid() const { return pid_; }

  void send(const webwire::Get& get);
  void cancel(uint64_t id);

  // The socket to wait on while running, and whether requests are still waiting to be written to it.
  int fd() const { return fd_; }
  bool wantsWrite() const { return !out_.empty(); }
  // Writes what the socket takes now. False when the helper is gone.
  bool flush();
  // Reads what has arrived and appends every whole answer. False when the helper ended or sent something
  // that is not an answer; the answers read before that are still appended.
  bool receive(std::vector<webwire::Answer>& answers);

  // Ends the helper at once (it holds nothing worth keeping) and reaps it.
  void end();

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string out_;
  std::string in_;
  std::string error_;
};

}  // namespace gx
