// Click delivery.
#include "engine/ui/Button.h"

namespace gx {

GX_REGISTER(Button) {
  Selectable::describe(t);
  t.field("onClick", &Button::onClick);
  t.method("Click", [](Button& b, const std::string&) {
    if (b.IsInteractable()) b.onClick.invoke();
  });
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.invoke();
}

}  // namespace gx
