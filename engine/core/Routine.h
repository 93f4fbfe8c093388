// Timed routines written as C++ coroutines, owned by a component and ended with it.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#ifndef GRAVENIX_ROUTINE_TAIL_CALLS
#error "the build says whether routines may hand over to each other by tail call (CMakeLists.txt)"
#endif

namespace gx {

class Component;

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

// The return type of a routine: `Routine initGame() { co_await WaitForEndOfFrame{}; ... }`.
// Awaiting another Routine runs it to its end before going on.
class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
#if !GRAVENIX_ROUTINE_TAIL_CALLS
      // Handing the next coroutine back to resume needs WebAssembly tail calls, which not every phone's
      // browser has; there the awaiting routine is resumed from here instead. Nothing is touched after
      // the resume, which may end both routines, and routines nest only a few deep.
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) c.resume();
      }
#else
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
#endif
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  ~Routine() { reset(); }
  Handle handle() const { return h_; }
  bool done() const { return !h_ || h_.done(); }

  // Awaiting a nested routine.
  bool await_ready() const noexcept { return done(); }
#if !GRAVENIX_ROUTINE_TAIL_CALLS
  void await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    h_.resume();  // may end this routine and the parent; nothing here is touched after it
  }
#else
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
#endif
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  // Runs the routine at once up to its first wait. owner may be null for engine-level routines.
  int start(Component* owner, Routine r);
  void stop(int id);
  void stopOwner(const Component* owner);
  void stopAll();
  bool running(int id) const;
  // Resumes the routines whose frame or time wait is over; called after Update.
  void tickFrame(double gameTime, double realTime, long frame);
  void tickEndOfFrame(long frame);
  size_t count() const;
  // Real seconds until the soonest wait is over, seen from the clock of the frame just run. Frame and
  // condition waits are looked at once a frame, so they count as `poll`; a game-time wait never comes
  // while the time scale is 0.
  double secondsToDue(double gameTime, double realTime, double timeScale, double poll) const;
  // The clock that new waits are measured from; the engine sets it at the start of each frame.
  static void setClock(double gameTime, double realTime, long frame);

  // Used by the wait awaiters.
  static void suspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                             std::function<bool()> pred = {});

 private:
  struct Task;
  void resume(Task& t);
  void sweep();
  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<Task*> running_;
  int nextId_ = 1;
  bool sweeping_ = false;
};

// Waits until the next frame's routine pass.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { RoutineScheduler::suspendCurrent(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};
// Waits until the current frame has been updated, had its destroyed objects removed and been drawn.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { RoutineScheduler::suspendCurrent(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};
// Waits N seconds of game time (stopped while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { RoutineScheduler::suspendCurrent(h, WaitKind::GameSeconds, seconds); }
  void await_resume() const noexcept {}
};
// Waits N seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { RoutineScheduler::suspendCurrent(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};
// Waits until a condition holds, checked once per frame.
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return pred && pred(); }
  void await_suspend(std::coroutine_handle<> h) { RoutineScheduler::suspendCurrent(h, WaitKind::Until, 0, pred); }
  void await_resume() const noexcept {}
};

}  // namespace gx
