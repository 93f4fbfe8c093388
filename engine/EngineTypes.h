// Registration of the engine's own behaviour types.
#pragma once

namespace gx {

// Safe to call more than once.
void registerEngineTypes();

}  // namespace gx
