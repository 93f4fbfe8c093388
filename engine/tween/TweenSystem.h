// Ticks every running tween once per frame, after behaviours' Update.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/TweenCore.h"

namespace gx {

class TweenSystem : public System {
 public:
  // The engine-wide instance, registered with the engine on first use.
  static TweenSystem& get();

  void add(std::shared_ptr<TweenCore> t);
  void onAnimate() override;
  void onReset() override;
  // A tween waiting out its delay is due when the delay ends; a playing one is looked at every frame.
  double secondsToDue(double timeScale, double poll) const override;

  // Visits live tweens (killed and orphaned ones are skipped), oldest first.
  void forEach(const std::function<void(TweenCore&)>& fn);
  // Kills the tweens that match; returns how many.
  int kill(const std::function<bool(const TweenCore&)>& match, bool complete = false);
  int count(const std::function<bool(const TweenCore&)>& match);
  size_t size() const { return tweens_.size(); }

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> added_;  // made during a tick; join on the next frame
  bool ticking_ = false;
};

}  // namespace gx
