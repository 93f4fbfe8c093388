// Opening and filling the confirm dialog.
#include "shell/dialogs/DialogConfirm.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/dialogs/DialogConfirmControl.h"
#include "shell/dialogs/DialogSteps.h"

namespace gravenix {

namespace {
DialogConfirmControl* openFilled(const std::string& title, const std::optional<std::string>& text, bool isShowClose,
                                 std::function<void()> actionYes, std::function<void()> actionNo) {
  gx::GameObject* dialog =
      DialogSteps::open(DialogConfirm::kTemplate, DialogConfirm::kName, DialogSteps::Place::WorldOrigin, false);
  if (!dialog) return nullptr;
  auto* control = dialog->GetComponent<DialogConfirmControl>();
  if (!control) {
    gx::Log::warning("DialogConfirm: the template has no DialogConfirmControl; it is removed");
    gx::Destroy(dialog);
    return nullptr;
  }
  control->setAction(std::move(actionYes), std::move(actionNo));
  control->setTitle(title);
  control->setText(text);
  control->setVisiableButtonClose(isShowClose);
  return control;
}
}  // namespace

void DialogConfirm::show(const std::string& title, const std::optional<std::string>& text, bool isShowClose,
                         std::function<void()> actionYes, std::function<void()> actionNo) {
  openFilled(title, text, isShowClose, std::move(actionYes), std::move(actionNo));
}

void DialogConfirm::show(const std::string& title, const std::optional<std::string>& text, bool isShowClose,
                         std::function<void()> actionYes, std::function<void()> actionNo,
                         const std::optional<std::string>& text1, int iconIndex1, int bgIndex1,
                         const std::optional<std::string>& text2, int iconIndex2, int bgIndex2) {
  DialogConfirmControl* c = openFilled(title, text, isShowClose, std::move(actionYes), std::move(actionNo));
  if (!c) return;
  c->setButtonYes(text1, iconIndex1, bgIndex1);
  c->setButtonNo(text2, iconIndex2, bgIndex2);
}

}  // namespace gravenix
