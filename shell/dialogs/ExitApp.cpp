// The back key's exit confirmation.
#include "shell/dialogs/ExitApp.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/language/WordId.h"

namespace gravenix {

GX_REGISTER(ExitApp) {}

void ExitApp::showExitDialog() {
  DialogConfirm::show(
      word(WordId::Exit), word(WordId::ExitConfirm), false, [] { gx::Platform::Quit(); }, [] {}, word(WordId::Yes), 8,
      5, word(WordId::No), -1, 2);
}

void ExitApp::Update() {
  // A second press while the dialog is open is refused by the one-dialog rule.
  if (gx::Input::GetKeyDown(gx::KeyCode::Escape)) showExitDialog();
}

}  // namespace gravenix
