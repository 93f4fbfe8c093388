// The desktop's side of Platform: links open in the desktop's handler, and a display is an X11 or Wayland one.
#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace gx {

// Runs xdg-open in a grandchild so no zombie is left; a close-on-exec pipe reports a failed exec.
bool Platform::launch(const std::string& url) {
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  int pipeFd[2];
  if (::pipe2(pipeFd, O_CLOEXEC) != 0) {
    Log::error(std::string("OpenURL: pipe failed: ") + std::strerror(errno));
    return false;
  }
  pid_t child = ::fork();
  if (child < 0) {
    Log::error(std::string("OpenURL: fork failed: ") + std::strerror(errno));
    ::close(pipeFd[0]);
    ::close(pipeFd[1]);
    return false;
  }
  if (child == 0) {
    ::close(pipeFd[0]);
    if (::fork() != 0) ::_exit(0);
    // stdout carries the driver protocol, so the opener must not write to it.
    int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
    }
    ::execvp(argv[0], argv);
    int err = errno;
    [[maybe_unused]] ssize_t n = ::write(pipeFd[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(pipeFd[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  while ((n = ::read(pipeFd[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(pipeFd[0]);
  if (n == static_cast<ssize_t>(sizeof err)) {
    Log::error(std::string("OpenURL: couldn't run xdg-open: ") + std::strerror(err));
    return false;
  }
  return true;
}

bool Platform::hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace gx
