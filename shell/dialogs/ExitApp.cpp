// The back key's exit confirmation.
#include "shell/dialogs/ExitApp.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusWalk.h"

#include "engine/core/TypeRegistry.h"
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

void ExitApp::Start() {
  // The screen's own answer: the exit question is open above it afterwards, so a second press says No.
  BackKey::setScreenAction(this, [] { showExitDialog(); });
}

void ExitApp::Update() {
  BackKey::poll();
  FocusWalk::poll();
}

}  // namespace gravenix
