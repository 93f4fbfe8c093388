// The dialog is found by name under the UI root, so a second press never stacks a second dialog.
#include "shell/language/BtnLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "shell/ui/UIControl.h"

namespace gravenix {

GX_REGISTER(BtnLanguage) {
  t.field("dialogLanguage", &BtnLanguage::dialogLanguage);
  t.method("ShowDialog", &BtnLanguage::ShowDialog);
}

void BtnLanguage::ShowDialog() { Show(dialogLanguage); }

void BtnLanguage::Awake() {
  // Owned by this behaviour, so a press after it is gone reaches nobody.
  if (auto* b = GetComponent<gx::Button>()) b->onClick.addListener(*this, [this] { ShowDialog(); });
}

gx::GameObject* BtnLanguage::Show(const std::shared_ptr<const gx::Prefab>& dialog) {
  gx::GameObject* root = UIControl::root();
  if (!root) return nullptr;
  for (auto& c : root->children())
    if (c->name() == dialogName && !c->isPendingDestroy()) return nullptr;
  std::shared_ptr<const gx::Prefab> t = dialog ? dialog : gx::Resources::loadTemplate(defaultDialog);
  if (!t) {
    gx::Log::warning("BtnLanguage: no language dialog template; nothing is opened");
    return nullptr;
  }
  gx::GameObject* go = gx::Instantiate(*t, root);
  if (!go) return nullptr;
  go->transform().setLocalPosition({0, 0, 0});
  go->setName(dialogName);
  return go;
}

}  // namespace gravenix
