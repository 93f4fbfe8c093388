// Registration of every behaviour type the game's scenes may name: the game's, the kit's and the engine's.
#pragma once

namespace gravenix {

void registerGameTypes();

}  // namespace gravenix
