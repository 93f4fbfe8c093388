// The wait is SDL's own for window events, so a touch, a key or the window being uncovered ends it at once.
#include "engine/app/IdleWait.h"

#include <SDL.h>

#include <thread>

namespace gx {

void IdleWait::frameDone(long framesDrawn) {
  stillFrames_ = framesDrawn == lastDrawn_ ? stillFrames_ + 1 : 0;
  lastDrawn_ = framesDrawn;
}

void IdleWait::pace(std::chrono::steady_clock::time_point next) const {
  // Events are only looked at here, not taken: the next frame's pump reads them in order.
  if (still()) SDL_WaitEventTimeout(nullptr, kWaitMs);
  std::this_thread::sleep_until(next);
}

}  // namespace gx
