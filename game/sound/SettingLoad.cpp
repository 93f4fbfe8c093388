// Applies the stored bus settings when its scene starts.
#include "game/sound/SettingLoad.h"

#include "engine/core/TypeRegistry.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

namespace gravenix {

void SettingLoad::Start() { CommonLib_ToastandDialog::LoadSetting(); }

}  // namespace gravenix

using gravenix::SettingLoad;

namespace gravenix {

GX_REGISTER(SettingLoad) {}

}  // namespace gravenix
