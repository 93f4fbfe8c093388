// The first UI root of a scene claims the kit's parent slot until its scene goes away.
#include "shell/ui/UIControl.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusWalk.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(UIControl) { t.field("iconList", &UIControl::iconList).field("buttonBgList", &UIControl::buttonBgList); }

namespace {
std::shared_ptr<const gx::Sprite> entry(const std::vector<std::shared_ptr<const gx::Sprite>>& list, int index,
                                        const char* listName) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    gx::Log::warning(std::string("UIControl: ") + listName + " has no entry " + std::to_string(index));
    return nullptr;
  }
  return list[static_cast<size_t>(index)];
}
}  // namespace

gx::GameObject* UIControl::root() {
  UIControl* ui = instane.get();
  return ui ? ui->gameObject() : nullptr;
}

std::shared_ptr<const gx::Sprite> UIControl::iconAt(int index) const { return entry(iconList, index, "iconList"); }

std::shared_ptr<const gx::Sprite> UIControl::buttonBgAt(int index) const {
  return entry(buttonBgList, index, "buttonBgList");
}

// Every scene with kit UI reads the back key and the focus walk here too, so they answer in scenes without
// the music object.
void UIControl::Update() {
  BackKey::poll();
  FocusWalk::poll();
}

void UIControl::Awake() {
  // A second canvas of the same scene must not steal the slot from the one the kit already uses.
  if (!instane) instane = this;
}

}  // namespace gravenix
