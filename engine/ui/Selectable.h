// Base of pressable widgets: interactable state and the colour tint of the target graphic per state.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/DragPolicy.h"
#include "engine/render/Graphic.h"

namespace gx {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public DragPolicy {
 public:
  bool interactable = true;
  // Tinted by state; the graphic on the same object when not set.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The pressed look also shrinks the object a little when below 1.
  float pressedScale = 1;

  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  SelectionState state() const;

  bool receivesPointer() const override { return true; }
  bool handlesDrag() const override { return false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& t) {
    t.field("interactable", static_cast<bool T::*>(&T::interactable))
        .field("targetGraphic", static_cast<Ref<Graphic> T::*>(&T::targetGraphic))
        .field("normalColor", static_cast<Color T::*>(&T::normalColor))
        .field("highlightedColor", static_cast<Color T::*>(&T::highlightedColor))
        .field("pressedColor", static_cast<Color T::*>(&T::pressedColor))
        .field("disabledColor", static_cast<Color T::*>(&T::disabledColor))
        .field("pressedScale", static_cast<float T::*>(&T::pressedScale));
  }

 protected:
  void applyState();

 private:
  Graphic* graphic() const;
  bool pressed_ = false, hovered_ = false;
  int shown_ = -1;
  Vec3 restScale_{1, 1, 1};
  bool scaled_ = false;
};

}  // namespace gx
