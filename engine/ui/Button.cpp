// Click delivery.
#include "engine/ui/Button.h"

namespace gx {

GX_REGISTER(Button) {
  Selectable::describe(t);
  t.field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.invoke();
}

bool Button::onMessage(const std::string& message, const std::string&) {
  if (message != "Click") return false;
  if (IsInteractable()) onClick.invoke();
  return true;
}

}  // namespace gx
