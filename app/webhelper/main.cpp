// Entry point of gravenix-web, the process the game starts to run its web requests (see WebHelper).
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "WebHelper.h"

int main() {
  // The game's socket is standard input and output; anything else it had open is none of this process's.
  close_range(3, ~0U, 0);
  // A write to a game that has ended fails with an error; this process then ends too.
  signal(SIGPIPE, SIG_IGN);
  // Ends with the game's web thread, even when the game is killed and cannot say so.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  gx::WebHelper helper(0, 1);
  return helper.run();
}
