// When the loop must run again on a still screen: the soonest moment asked for this frame, and a wake from any thread.
#pragma once

namespace gx {

class WakeTime {
 public:
  // Asks for a frame within `seconds` of real time; what counts its own time in Update asks every frame.
  static void within(double seconds);
  // The same for a moment `seconds` of game time away, which never comes while the time scale is 0.
  static void withinGameTime(double seconds);
  // The soonest ask since the last take (a very large number when none came), and forgets it.
  static double take();
  // Ends a still screen's wait at once; safe from any thread (a web answer landing on the worker's).
  static void now();
  // The loop's way of being woken, set by the loop that waits; null where nothing ever waits.
  static void setWaker(void (*waker)());

  static constexpr double kNever = 1e9;
};

}  // namespace gx
