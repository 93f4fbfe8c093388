// Lets the desktop loop wait for the player instead of ticking at the display's pace once its picture stops changing.
#pragma once

#include <chrono>

namespace gx {

class IdleWait {
 public:
  // After each frame, with the count of frames the renderer has drawn so far (a skipped frame adds none).
  // A pointer held down never lets the screen count as still: a finger resting before a drag would
  // otherwise make its first move wait, and come with the whole wait as its frame time.
  void frameDone(long framesDrawn, bool pointerHeld = false);
  bool still() const { return stillFrames_ >= kStillFrames; }
  // An event came: the screen counts as changing again until kStillFrames more frames have drawn nothing.
  void wake() { stillFrames_ = 0; }
  // Holds the loop until `next`; on a still screen first until an event comes or `dueSeconds` have passed
  // (what the engine says is next due), at most kLongestWaitMs.
  void pace(std::chrono::steady_clock::time_point next, double dueSeconds);
  // Seconds the last pace spent waiting on a still screen: time the engine should count in full, since
  // nothing was due in it.
  float waited() const { return waited_; }

  // Half a second at 60 frames a second: a screen between two moves of a decoration or a tween's delay
  // keeps its pace, only one where nothing has shown a change for that long slows down.
  static constexpr int kStillFrames = 30;
  // How often a still screen looks at what is checked every frame (condition waits, a tween moving something
  // not drawn, a routine's frame waits): the pace of every still screen before the engine told its due times.
  static constexpr double kPollSeconds = 0.1;
  // A safety net: with nothing due, the loop still comes round this often.
  static constexpr int kLongestWaitMs = 1000;

 private:
  long lastDrawn_ = -1;
  int stillFrames_ = 0;
  float waited_ = 0;
};

}  // namespace gx
