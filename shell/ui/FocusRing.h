// The frame that marks the button the keyboard has focused: dark, white and dark bands around it.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace gx {
class GameObject;
}

namespace gravenix {

class FocusRing {
 public:
  // Puts the one ring around target, taking it off the button it was on; null takes it off.
  static void show(gx::GameObject* target);
  // The button that wears the ring now, or null.
  static gx::GameObject* shownOn();
  // The ring's object (a child of the focused button), or null.
  static gx::GameObject* ring();

  // Canvas units the ring stands off the button and the width of its bands together.
  static constexpr float kGap = 4;
  static constexpr float kWidth = 7.5f;  // the menus' bands together

  // Widths of the ring's bands from its outer edge in: dark, white, dark.
  struct Bands {
    float outerDark, light, innerDark;
    float total() const { return outerDark + light + innerDark; }
  };
  // The menus' bands: a thin dark edge either side of the white.
  static constexpr Bands kButtonBands{2, 4, 1.5f};
  // The picture of a ring this size with corners of this radius, all in canvas units (two pixels a
  // unit, 200 pixels a world unit), the bands on its outer edge.
  static std::shared_ptr<const gx::Sprite> picture(int width, int height, int radius, Bands bands = kButtonBands);

 private:
  static inline gx::Ref<gx::GameObject> ring_;
  static inline gx::Ref<gx::GameObject> target_;
};

}  // namespace gravenix
