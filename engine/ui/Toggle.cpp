// Toggle value changes and their group.
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace gx {

GX_REGISTER(Toggle) {
  Selectable::describe(t);
  t.field("isOn", &Toggle::isOn)
      .field("graphic", &Toggle::graphic)
      .field("graphicTree", &Toggle::graphicTree)
      .field("group", &Toggle::group)
      .field("onValueChanged", &Toggle::onValueChanged);
  t.method("SetIsOn", [](Toggle& g, const std::string& a) {
     g.setIsOn(a == "true" || a == "1");
   }).method("Toggle", [](Toggle& g, const std::string&) {
    if (g.IsInteractable()) g.setIsOn(!g.isOn);
  });
}

void Toggle::showGraphic() {
  Graphic* g = graphic.get();
  if (!g) return;
  g->setEnabled(isOn);
  if (graphicTree)
    for (auto& child : g->gameObject()->children()) child->SetActive(isOn);
}

void Toggle::setIsOn(bool on, bool notify) {
  if (on == isOn) {
    showGraphic();
    return;
  }
  isOn = on;
  showGraphic();
  // Turning the others off calls their listeners, which may destroy this toggle at once.
  Ref<Toggle> self(this);
  if (on)
    if (ToggleGroup* g = group.get()) g->notifyToggleOn(this);
  if (notify && self) onValueChanged.invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.get();
  // In a group that needs one toggle on, clicking the one that is on keeps it on.
  if (isOn && g && !g->allowSwitchOff) return;
  setIsOn(!isOn);
}

void Toggle::Awake() { showGraphic(); }
void Toggle::Start() { showGraphic(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.get()) {
    g->registerToggle(this);
    if (isOn) g->notifyToggleOn(this);
  }
  showGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group.get()) g->unregisterToggle(this);
}

}  // namespace gx
