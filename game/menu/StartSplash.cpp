// Leaves the start-up scene for the main menu as soon as it starts.
#include "game/menu/StartSplash.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/SceneNames.h"

namespace gravenix {

GX_REGISTER(StartSplash) {}

// The persistent music object asks for the same scene in the background; both loads replace the
// start-up scene with the same main menu, and the first one to land wins.
void StartSplash::Start() { gx::Engine::get().loadScene(scenes::kStartSplashPath, gx::LoadSceneMode::Single); }

}  // namespace gravenix
