// Applies the stored bus settings when its scene starts.
#include "game/loose/SettingLoad.h"

#include "engine/core/TypeRegistry.h"
#include "shell/Scripts/CommonLib_ToastandDialog.h"

namespace gravenix {

void SettingLoad::Start() { CommonLib_ToastandDialog::LoadSetting(); }

}  // namespace gravenix

using gravenix::SettingLoad;

GX_REGISTER(SettingLoad) {}
