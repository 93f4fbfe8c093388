// Lets the desktop loop wait for the player instead of ticking at the display's pace once its picture stops changing.
#pragma once

#include <chrono>

namespace gx {

class IdleWait {
 public:
  // After each frame, with the count of frames the renderer has drawn so far (a skipped frame adds none).
  void frameDone(long framesDrawn);
  bool still() const { return stillFrames_ >= kStillFrames; }
  // Holds the loop until `next`; on a still screen first until an event comes or kWaitMs have passed.
  void pace(std::chrono::steady_clock::time_point next) const;

  // Half a second at 60 frames a second: a screen between two moves of a decoration or a tween's delay
  // keeps its pace, only one where nothing has shown a change for that long slows down.
  static constexpr int kStillFrames = 30;
  // The longest wait between passes: routines, tweens and web answers keep going, at most this late.
  static constexpr int kWaitMs = 100;

 private:
  long lastDrawn_ = -1;
  int stillFrames_ = 0;
};

}  // namespace gx
