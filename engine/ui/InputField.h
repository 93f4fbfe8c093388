// A one-line text box: focused by a click, takes typed text until Return or a click elsewhere.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace gx {

class Text;

class InputField : public Selectable {
 public:
  std::string text;
  // Shows the typed text; the placeholder shows while the text is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // In characters (code points); 0 is no limit.
  int characterLimit = 0;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Replaces the text (clipped to the limit) and tells onValueChanged when it changed.
  void setText(std::string t);

  void OnPointerClick(const PointerEvent&) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  bool handlesDrag() const override { return false; }

 private:
  void refresh();
  bool focused_ = false;
  long focusFrame_ = -1;
};

}  // namespace gx
