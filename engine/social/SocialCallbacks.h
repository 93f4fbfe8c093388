// Delivers game-services answers on the main thread a frame or a short real-time delay after they were asked for.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace gx {

class SocialCallbacks : public System {
 public:
  // Runs fn in the animate phase of a later frame once `seconds` of real time have passed, unless owner
  // has expired by then. Unscaled time, so a paused game still hears back. Dropped by Engine::reset.
  static void post(std::weak_ptr<const void> owner, float seconds, std::function<void()> fn);
  // Answers posted and neither delivered nor dropped yet.
  static std::size_t pending();

  void onAnimate() override;
  void onReset() override;

 private:
  SocialCallbacks() = default;
  static SocialCallbacks& instance();

  struct Call {
    std::weak_ptr<const void> owner;
    double due;
    long frame;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  unsigned long generation_ = 0;
};

}  // namespace gx
