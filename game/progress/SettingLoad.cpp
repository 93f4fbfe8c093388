// Applies the stored sound choice when its scene starts.
#include "game/progress/SettingLoad.h"

#include "engine/core/TypeRegistry.h"
#include "game/progress/SoundChoice.h"

namespace gravenix {

// The kit's keys and the game's own ones for the same choice, read together (the kit's LoadSetting among them).
void SettingLoad::Start() { SoundChoice::load(); }

}  // namespace gravenix

using gravenix::SettingLoad;

namespace gravenix {

GX_REGISTER(SettingLoad) {}

}  // namespace gravenix
