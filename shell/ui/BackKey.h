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
  // The same, closing through one of the owner's own methods (its close button's), for as long as it lives.
  template <class D>
  static void push(D* owner, void (D::*close)()) {
    gx::Ref<D> self(owner);
    push(owner, [self, close] {
      if (D* d = self.get()) (d->*close)();
    });
  }
  // Closed by its own controls (or about to fade out): the back key passes on to what lies beneath.
  static void pop(const gx::Component* owner);
  // Every layer whose owner sits on this object.
  static void pop(const gx::GameObject* object);
  static bool isOpen(const gx::Component* owner);

  // How a screen's own answer ranks when several live ones are set: a scene's own question (the exit
  // confirmation) before the persistent scene flow, and that before a play controller left on its own.
  enum class Rank { Fallback = 0, SceneFlow = 1, Screen = 2 };
  // The screen's own answer when no layer is open: the highest rank wins, the last set among equals;
  // setting the same owner again replaces its action.
  static void setScreenAction(gx::Component* owner, Action action, Rank rank = Rank::Screen);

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
    Rank rank = Rank::Screen;
  };
  static bool live(const Entry& e);
  static void prune();
  // Runs the best live screen action; false when none is live.
  static bool runScreen();

  static inline std::vector<Entry> layers_;
  static inline std::vector<Entry> screens_;
  static inline long lastFrame_ = -1;
};

}  // namespace gravenix
