// Opening the pause dialog from the game panel.
#include "shell/dialogs/ButtonPause.h"

#include "engine/core/TypeRegistry.h"
#include "shell/dialogs/DialogPause.h"

namespace gravenix {

GX_REGISTER(ButtonPause) { t.method("onClick", &ButtonPause::onClick); }

void ButtonPause::onClick() { DialogPause::Show(); }

}  // namespace gravenix
