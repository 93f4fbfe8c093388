// Base of everything that draws: world sprites, particles, UI images and texts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Colorable.h"
#include "engine/tween/Fadeable.h"

namespace gx {

class Painter;

class Graphic : public Component, public Fadeable, public Colorable {
 public:
  Color tint{1, 1, 1, 1};
  // World renderers are ordered by this, then by z; UI graphics follow their canvas's hierarchy.
  int sortingOrder = 0;
  // UI graphics take part in pointer hit tests while this is on.
  bool raycastTarget = true;

  Color color() const override { return tint; }
  void setColor(Color c) override { tint = c; }
  float alpha() const override { return tint.a; }
  void setAlpha(float a) override { tint.a = a; }

  virtual void draw(Painter& p) = 0;
  // The world-space box around what is drawn; false when nothing would be drawn.
  virtual bool worldBounds(Bounds& out) const = 0;
  // Sprites and particles draw in the world pass even under a canvas; images and texts belong to the UI.
  virtual bool isWorldRenderer() const { return false; }
  // Whether nothing it draws lies outside its object's RectTransform (a text may overflow its box), so
  // that one wholly beside the mask it is drawn in can be left out of the frame.
  virtual bool drawsInsideRect() const { return false; }
  // Whether a world point lies on what this graphic covers, for pointer hit tests.
  virtual bool hitTest(Vec3 /*world*/) const { return false; }

  // Multiplies tint while drawing: set by buttons and toggles for their pressed or disabled look,
  // so it never fights the colour game code or tweens give the graphic.
  Color stateTint{1, 1, 1, 1};
  Color drawColor() const {
    return {tint.r * stateTint.r, tint.g * stateTint.g, tint.b * stateTint.b, tint.a * stateTint.a};
  }

  // Last visibility sent (OnBecameVisible/Invisible): -1 before the first check.
  int lastVisibility = -1;

 public:
  // Registers the shared fields on a concrete type.
  template <class T>
  static void describe(TypeBuilder<T>& t) {
    t.field("color", static_cast<Color T::*>(&T::tint))
        .field("sortingOrder", static_cast<int T::*>(&T::sortingOrder))
        .field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
  }
};

}  // namespace gx
