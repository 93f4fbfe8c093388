// The wait is SDL's own for window events, so a touch, a key or the window being uncovered ends it at once.
#include "engine/app/IdleWait.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace gx {

void IdleWait::frameDone(long framesDrawn, bool pointerHeld) {
  stillFrames_ = framesDrawn == lastDrawn_ && !pointerHeld ? stillFrames_ + 1 : 0;
  lastDrawn_ = framesDrawn;
}

void IdleWait::pace(std::chrono::steady_clock::time_point next, double dueSeconds) {
  waited_ = 0;
  if (still()) {
    using Clock = std::chrono::steady_clock;
    const auto from = Clock::now();
    // Rounded up: waking a millisecond early would only cost a second pass for the same moment.
    const int ms = static_cast<int>(std::clamp(std::ceil(dueSeconds * 1000), 0.0, double(kLongestWaitMs)));
    // Events are only looked at here, not taken: the next frame's pump reads them in order.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    waited_ = std::chrono::duration<float>(Clock::now() - from).count();
  }
  std::this_thread::sleep_until(next);
}

}  // namespace gx
