// Brings the moving decorations to rest while a dialog stands over them, and lets them go on from where they stopped.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace gx {
class GameObject;
}

namespace gravenix {

class DecorHold : public gx::System {
 public:
  // Real seconds a dialog stands before the street stops: a dialog answered at once leaves it running, and
  // one that stays (the player reading, or away) lets the loop wait for the player instead of painting cars.
  static constexpr double kSettle = 1.0;

  // Holds the decorations while owner lives, until release(owner); a second call for the same owner is one hold.
  static void hold(const gx::Object& owner);
  static void release(const gx::Object& owner);
  // True from the frame on which some hold has stood for kSettle, false from the frame after the last ends.
  static bool held();
  // The tweens running on decor stop while held and go on afterwards; the mark ends with the object.
  static void mark(gx::GameObject* decor);

  void onInput() override;
  void onReset() override;

 private:
  static DecorHold& get();
  bool isMarked(const gx::GameObject* go) const;
  void setTweensPaused(bool paused);

  struct Holder {
    std::weak_ptr<const void> owner;
    const gx::Object* key;
    double since;
  };
  std::vector<Holder> holders_;
  std::vector<gx::Ref<gx::GameObject>> marked_;
  bool held_ = false;
};

}  // namespace gravenix
