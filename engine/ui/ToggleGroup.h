// Keeps at most one of its toggles on (tabs, option lists).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace gx {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void registerToggle(Toggle* t);
  void unregisterToggle(Toggle* t);
  // Turns every other toggle of the group off.
  void notifyToggleOn(Toggle* on);
  bool anyTogglesOn() const;
  Toggle* activeToggle() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace gx
