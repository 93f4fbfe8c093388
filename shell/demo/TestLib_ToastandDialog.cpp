// What each button of the kit's demo panel shows.
#include "shell/demo/TestLib_ToastandDialog.h"

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/dialogs/DialogRate.h"
#include "shell/dialogs/ExitApp.h"
#include "shell/events/EventManager.h"
#include "shell/promo/DialogApps.h"
#include "shell/toasts/Toast.h"

namespace gravenix {

GX_REGISTER(TestLib_ToastandDialog) {
  t.field("count", &TestLib_ToastandDialog::count)
      .method("onShowDialogApps", &TestLib_ToastandDialog::onShowDialogApps)
      .method("onShowToast", &TestLib_ToastandDialog::onShowToast)
      .method("onShowToast2", &TestLib_ToastandDialog::onShowToast2)
      .method("onShowToastTwoRow", &TestLib_ToastandDialog::onShowToastTwoRow)
      .method("onShowAleart", &TestLib_ToastandDialog::onShowAleart)
      .method("onShowDialogConfirm", &TestLib_ToastandDialog::onShowDialogConfirm)
      .method("onShowDialogConfirmIcon", &TestLib_ToastandDialog::onShowDialogConfirmIcon)
      .method("onShowDialogConfirmBig", &TestLib_ToastandDialog::onShowDialogConfirmBig)
      .method("onShowDialogRate", &TestLib_ToastandDialog::onShowDialogRate)
      .method("onShowDialogExit", &TestLib_ToastandDialog::onShowDialogExit)
      // The argument is the path of the object the floating text rises from.
      .method("onShowTextCrit", [](TestLib_ToastandDialog& d, const std::string& path) {
        d.onShowTextCrit(path.empty() ? d.gameObject() : gx::GameObject::Find(path));
      });
}

namespace {
constexpr gx::Color kRed{1, 0, 0, 1};

// The counter only counts presses; at its top it stays there rather than wrapping negative.
void bump(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}
}  // namespace

void TestLib_ToastandDialog::onShowDialogApps() { DialogApps::show(); }

void TestLib_ToastandDialog::onShowToast() {
  bump(count);
  Toast::show("on Show Toast count " + std::to_string(count), gx::Color::white());
}

void TestLib_ToastandDialog::onShowToast2() {
  bump(count);
  Toast::showToast2("on Show Toast 2 count " + std::to_string(count), gx::Color::white(), kRed, 2);
}

void TestLib_ToastandDialog::onShowToastTwoRow() {
  bump(count);
  Toast::showToastTwoRow("ToastTwoRow", "on Show Toast count " + std::to_string(count), kRed, gx::Color::white(), 3,
                         false);
}

void TestLib_ToastandDialog::onShowAleart() {
  DialogConfirm::show(
      "Dialog Alert", std::string("This is a message"), false, [] { Toast::show("Ok", gx::Color::white()); },
      [] { Toast::show("No", gx::Color::white()); }, std::string("Alert"), 3, 5, std::nullopt, -1, -1);
}

void TestLib_ToastandDialog::onShowDialogConfirm() {
  DialogConfirm::show(
      "Dialog Confirm Simple", std::string("This is a message"), true, [] { Toast::show("Ok", kRed); },
      [] { Toast::show("No", gx::Color::white()); });
}

void TestLib_ToastandDialog::onShowDialogConfirmIcon() {
  DialogConfirm::show(
      "Dialog Confirm Icon", std::string("This is a message"), true, [] { Toast::show("Ok", kRed); },
      [] { Toast::show("No", gx::Color::white()); }, std::string("txt1"), 1, 1, std::string("txt2"), 2, 2);
}

void TestLib_ToastandDialog::onShowDialogConfirmBig() {}

void TestLib_ToastandDialog::onShowDialogRate() { DialogRate::Show(); }

void TestLib_ToastandDialog::onShowDialogExit() { ExitApp::showExitDialog(); }

void TestLib_ToastandDialog::onShowTextCrit(gx::GameObject* go) {
  EventManager::TriggerEvent("EffectManager_TextCrit", go, "onShowTextCrit", "0");
}

}  // namespace gravenix
