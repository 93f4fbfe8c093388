// The desktop reads every file from its asset folder: nothing comes later.
#include "engine/platform/LatePack.h"

namespace gx::LatePack {

std::vector<std::filesystem::path> expected() { return {}; }
void showNeeded(const std::filesystem::path&) {}

}  // namespace gx::LatePack
