// Opening kit dialogs under the UI root and fading them with tweens bound to the dialog.
#include "shell/dialogs/DialogSteps.h"
#include "shell/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/anim/DecorHold.h"
#include "shell/events/EventManager.h"
#include "shell/settings/CommonLib_ToastandDialog.h"
#include "shell/ui/UIControl.h"

namespace gravenix {

namespace {
gx::CanvasGroup* groupOf(gx::GameObject* dialog) {
  auto* group = dialog->GetComponent<gx::CanvasGroup>();
  if (!group) {
    // Without one the dialog could never fade and a fade-out would never remove it.
    gx::Log::warning("Dialog '" + dialog->name() + "' has no canvas group; one is added");
    group = dialog->AddComponent<gx::CanvasGroup>();
  }
  return group;
}
}  // namespace

gx::GameObject* DialogSteps::open(const std::string& templatePath, const std::string& childName, Place place,
                                  bool hideOthers) {
  gx::GameObject* ui = UIControl::root();
  if (!ui || ui->findChild(childName)) return nullptr;
  auto prefab = gx::Resources::loadTemplate(templatePath);
  if (!prefab) {
    gx::Log::warning("Dialog template \"" + templatePath + "\" is missing; nothing shown");
    return nullptr;
  }
  if (hideOthers) EventManager::TriggerEvent("ToggleListUIHideWhenShowDialog", nullptr, "0", std::nullopt);
  // The event's listeners may have changed the scene; the root is looked up again.
  ui = UIControl::root();
  if (!ui || ui->findChild(childName)) return nullptr;
  gx::GameObject* dialog = nullptr;
  switch (place) {
    case Place::WorldOrigin:
      dialog = gx::Instantiate(*prefab, gx::Vec3::zero(), 0.f, ui);
      break;
    case Place::RootOrigin:
      dialog = gx::Instantiate(prefab, ui);
      if (dialog) {
        if (auto* rt = dialog->GetComponent<gx::RectTransform>()) rt->setAnchoredPosition({0, 0});
        dialog->transform().setLocalPosition(gx::Vec3::zero());
      }
      break;
    case Place::AsTemplate:
      dialog = gx::Instantiate(prefab, ui);
      break;
  }
  if (dialog) {
    dialog->setName(childName);
    // The street behind it comes to rest while it stands; the hold ends with the dialog at the latest.
    DecorHold::hold(*dialog);
  }
  return dialog;
}

void DialogSteps::fadeIn(gx::GameObject* dialog) {
  if (!dialog) return;
  gx::CanvasGroup* group = groupOf(dialog);
  group->groupAlpha = 0;
  gx::DOFade(static_cast<gx::Fadeable*>(group), 1.f, CommonLib_ToastandDialog::durationAnimDialog).SetUpdate(true);
}

void DialogSteps::fadeOutAndDestroy(gx::GameObject* dialog) {
  if (!dialog) return;
  // Fading out, it is no longer what the back key closes.
  BackKey::pop(dialog);
  DecorHold::release(*dialog);
  gx::CanvasGroup* group = groupOf(dialog);
  gx::FluentTween::Kill(group);
  gx::Ref<gx::GameObject> self(dialog);
  gx::DOFade(static_cast<gx::Fadeable*>(group), 0.f, CommonLib_ToastandDialog::durationAnimDialog)
      .SetUpdate(true)
      .OnComplete([self] {
        if (gx::GameObject* go = self.get()) gx::Destroy(go);
      });
}

void DialogSteps::closeOnce(gx::GameObject* dialog, bool& closing) {
  if (closing || !dialog) return;
  closing = true;
  gx::Ref<gx::GameObject> self(dialog);
  // A listener may close the scene under the dialog: it is looked at again afterwards.
  EventManager::TriggerEvent("ToggleListUIHideWhenShowDialog", nullptr, "1", std::nullopt);
  if (gx::GameObject* still = self.get()) fadeOutAndDestroy(still);
}

void DialogSteps::setText(gx::GameObject* dialog, const std::string& path, const std::string& text) {
  if (gx::GameObject* g = dialog ? dialog->findChild(path) : nullptr)
    if (auto* t = g->GetComponentInChildren<gx::Text>()) t->text = text;
}

}  // namespace gravenix
