// Items are built from the package's own list, so adding a language to the data adds it here.
#include "shell/language/DialogLanguage.h"
#include "shell/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/events/EventManager.h"

namespace gravenix {

GX_REGISTER(DialogLanguage) {
  t.field("itemsPrelad", &DialogLanguage::itemsPrelad)
      .field("grid", &DialogLanguage::grid)
      .field("itemColorDefault", &DialogLanguage::itemColorDefault)
      .field("itemColorSelected", &DialogLanguage::itemColorSelected);
  t.method("Close", &DialogLanguage::Close);
  t.method("onItemClick", [](DialogLanguage& d, const std::string& a) {
    for (auto& l : gx::Localize::supportedLanguages())
      if (l.name == a || std::to_string(l.number) == a) return d.onItemClick(l.number);
    gx::Log::warning("DialogLanguage: no language '" + a + "'");
  });
}

void DialogLanguage::Start() {
  BackKey::push(this, &DialogLanguage::Close);
  gx::GameObject* parent = grid.get();
  if (!parent || !itemsPrelad) {
    gx::Log::warning("DialogLanguage on '" + name() + "': no grid or item template; no languages are listed");
    return;
  }
  const int current = gx::Localize::currentLanguage().number;
  for (const gx::LanguageInfo& lang : gx::Localize::supportedLanguages()) {
    gx::GameObject* item = gx::Instantiate(*itemsPrelad, parent);
    if (!item) continue;
    item->setName(lang.name);
    if (auto* img = item->GetComponent<gx::Image>())
      img->sprite = lang.number == current ? itemColorSelected : itemColorDefault;
    for (auto& c : item->children())
      if (c->name() == "text")
        if (auto* t = c->GetComponent<gx::Text>()) t->setText(lang.name);
    if (auto* b = item->GetComponent<gx::Button>()) {
      int number = lang.number;
      // Owned by the dialog: a press after the dialog is gone reaches nobody.
      b->onClick.addListener(*this, [this, number] { onItemClick(number); });
    }
  }
}

void DialogLanguage::onItemClick(int item) {
  gx::Ref<DialogLanguage> self(this);
  // Every localized text refreshes here; one of them may take this dialog with it.
  gx::Localize::setCurrentLanguage(item);
  if (!self) return;
  EventManager::TriggerEvent("LevelTextupdateUI", gameObject());
  if (!self) return;
  markSelection();
}

void DialogLanguage::markSelection() {
  gx::GameObject* parent = grid.get();
  if (!parent) return;
  const std::string& current = gx::Localize::currentLanguage().name;
  for (auto& c : parent->children())
    if (auto* img = c->GetComponent<gx::Image>())
      img->sprite = c->name() == current ? itemColorSelected : itemColorDefault;
}

void DialogLanguage::Close() {
  gx::Ref<DialogLanguage> self(this);
  EventManager::TriggerEvent("ToggleListUIHideWhenShowDialog", nullptr, std::string("0"));
  if (self) gx::Destroy(gameObject());
}

}  // namespace gravenix
