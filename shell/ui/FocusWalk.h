// The keyboard's way through menus and dialogs: Tab and Shift+Tab walk the buttons a press could reach,
// Enter or Space presses the focused one, the arrows move to the nearest one in their direction.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gravenix {

class FocusWalk {
 public:
  // Called every frame by whoever reads the keys (beside BackKey::poll); only the first call in a frame
  // acts. A press of the pointer takes the focus away: the ring is for those who walk by keys.
  static void poll();

  // What Tab would reach now, in reading order (rows top to bottom, each left to right): the active,
  // interactable buttons and switches that a press at their centre would reach, so a dialog on top
  // takes the walk and nothing behind it is reachable. A button inside a scroll view counts while the
  // view itself can be reached, scrolled out of sight or not.
  static std::vector<gx::GameObject*> reachable();
  static gx::GameObject* focused();
  // Moves the focus to the next (previous) reachable button, round from the last to the first.
  static void step(bool backwards);
  // To the nearest reachable button whose centre lies that way (dx, dy in window pixels' directions:
  // right and down positive); nothing when none does.
  static void move(int dx, int dy);
  // Presses the focused button as a click would (its sound, a switch's flip); false when none is.
  static bool press();
  // The button under owner's object at childPath that Enter presses while nothing has the focus, as long as
  // the owner lives and the button is reachable (its dialog on top). The newest such default wins.
  static void setDefault(gx::Component* owner, std::string childPath);
  // Presses the default of the dialog on top; false when it has none.
  static bool pressDefault();
  static void focus(gx::GameObject* button);
  static void clear();

  // A screen's own stops ahead of its buttons (the board's blocks). While available answers true,
  // Tab goes to step first: it moves to its next (previous) stop and answers false when it ran off
  // its end and holds none, and the walk goes on to the buttons; past the last button the walk comes
  // back to it. The arrows are its own then: they only take the focus off a button.
  struct Lead {
    std::function<bool()> available;
    std::function<bool(bool backwards)> step;
  };
  static void setLead(gx::Component* owner, Lead lead);

  static void resetForTests();

 private:
  static bool leadLive();
  struct Default {
    gx::Ref<gx::Component> owner;
    std::string childPath;
  };
  static inline std::vector<Default> defaults_;
  static inline gx::Ref<gx::GameObject> focused_;
  static inline gx::Ref<gx::Component> leadOwner_;
  static inline Lead lead_;
  static inline long lastFrame_ = -1;
};

}  // namespace gravenix
