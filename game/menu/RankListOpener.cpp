// The one way the menus and the win pop-up reach the rank list dialog.
#include "game/menu/RankListOpener.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "shell/ui/UIControl.h"

namespace gravenix {

namespace {
constexpr const char* kTemplate = "Pelmora/prefab/DialogRankList";
constexpr const char* kName = "DialogRankList";
}  // namespace

void openRankList(int index) {
  // One of each dialog at a time: a second press shows the one already open.
  gx::GameObject* dialog = gx::GameObject::Find(kName);
  if (!dialog) {
    // Until the kit ships the dialog the loader's own line says what is missing.
    auto tpl = gx::Resources::loadTemplate(kTemplate);
    if (!tpl) return;
    dialog = gx::Instantiate(tpl, UIControl::root());
    if (!dialog) return;
    dialog->setName(kName);
  }
  gx::SendMessage(dialog, "Show", std::to_string(index));
}

}  // namespace gravenix
