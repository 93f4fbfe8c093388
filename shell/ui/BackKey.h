// The back key's one rule for every scene: the topmost open layer closes; with none open, the screen acts.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gravenix {

class BackKey {
 public:
  using Action = std::function<void()>;

  // A dialog, sheet or panel opens over the screen. While its owner lives and is active, the back key
  // closes it through close, as its own close or "no" control would. A second push of the same owner
  // moves it to the top.
  static void push(gx::Component* owner, Action close);
  // Closed by its own controls (or about to fade out): the back key passes on to what lies beneath.
  static void pop(const gx::Component* owner);
  // Every layer whose owner sits on this object.
  static void pop(const gx::GameObject* object);
  static bool isOpen(const gx::Component* owner);

  // The screen's own answer when no layer is open. The last live one set wins, so a scene's own action
  // goes before the persistent objects' scene flow; setting the same owner again replaces its action.
  static void setScreenAction(gx::Component* owner, Action action);
  // Used only when no screen action is live (a play controller on its own, without the scene flow).
  static void setFallbackAction(gx::Component* owner, Action action);

  // Called every frame by whoever reads the key; only the first call in a frame acts on a press.
  static void poll();
  // One press: the top layer closes, else the screen acts. False when nothing answered.
  static bool press();

  // The live layers, bottom first (tests and the driver's view of what is open).
  static std::vector<gx::Component*> layers();
  static void resetForTests();

 private:
  struct Entry {
    gx::Ref<gx::Component> owner;
    Action action;
  };
  static bool live(const Entry& e);
  static void prune();
  static void set(std::vector<Entry>& list, gx::Component* owner, Action action);
  // Runs the last live entry's action; false when none is live.
  static bool runLast(const std::vector<Entry>& list);

  static inline std::vector<Entry> layers_;
  static inline std::vector<Entry> screens_;
  static inline std::vector<Entry> fallbacks_;
  static inline long lastFrame_ = -1;
};

}  // namespace gravenix
