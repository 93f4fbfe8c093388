// Registration of the app-shell kit's behaviour types (and the engine's, which they build on).
#pragma once

namespace gravenix {

void registerShellTypes();

}  // namespace gravenix
