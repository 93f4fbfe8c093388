// The developer's display name from the link configuration.
#include "shell/demo/CommonLib_DevName.h"

#include "engine/core/TypeRegistry.h"
#include "shell/links/Sevice.h"

namespace gravenix {

GX_REGISTER(CommonLib_DevName) {}

std::string CommonLib_DevName::DevName() { return Sevice::links().developerId; }

}  // namespace gravenix
