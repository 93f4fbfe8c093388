// Starting, feeding, reading and ending the web helper process over one socket pair.
#include "engine/web/WebHelperProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace gx {

#ifndef GRAVENIX_WEB_HELPER_BUILT
#define GRAVENIX_WEB_HELPER_BUILT ""
#endif

std::string WebHelperProcess::path() {
  if (const char* env = std::getenv("GRAVENIX_WEB_HELPER"); env && *env) return env;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path beside = self.parent_path() / "gravenix-web";
    if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
  }
  return GRAVENIX_WEB_HELPER_BUILT;
}

bool WebHelperProcess::start() {
  if (running()) return true;
  error_.clear();
  std::string program = path();
  if (program.empty()) {
    error_ = "no web helper (gravenix-web) beside the game";
    return false;
  }
  // A socket rather than pipes: writes to a helper that has died then fail with an error (MSG_NOSIGNAL)
  // instead of a SIGPIPE that would end the game.
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
    error_ = std::string("couldn't make a socket for the web helper: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sv[1], 0);
  posix_spawn_file_actions_adddup2(&actions, sv[1], 1);
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(sv[1]);
  if (rc != 0) {
    close(sv[0]);
    error_ = "couldn't start the web helper " + program + ": " + std::strerror(rc);
    return false;
  }
  fcntl(sv[0], F_SETFL, fcntl(sv[0], F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  fd_ = sv[0];
  out_.clear();
  in_.clear();
  return true;
}

void WebHelperProcess::send(const webwire::Get& get) { webwire::putGet(out_, get); }

void WebHelperProcess::cancel(uint64_t id) { webwire::putCancel(out_, id); }

bool WebHelperProcess::flush() {
  while (!out_.empty()) {
    ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      out_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return true;
    } else {
      error_ = "the web helper stopped reading";
      return false;
    }
  }
  return true;
}

bool WebHelperProcess::receive(std::vector<webwire::Answer>& answers) {
  bool open = webwire::readAvailable(fd_, in_);
  for (;;) {
    webwire::Answer a;
    webwire::Read r = webwire::takeAnswer(in_, a);
    if (r == webwire::Read::Frame) {
      answers.push_back(std::move(a));
    } else if (r == webwire::Read::Broken) {
      error_ = "the web helper sent something that is not an answer";
      return false;
    } else {
      break;
    }
  }
  if (!open) error_ = "the web helper ended";
  return open;
}

void WebHelperProcess::end() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  out_.clear();
  in_.clear();
}

}  // namespace gx
