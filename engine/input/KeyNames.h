// Keys by the names a script gives them ("tab", "left", "z", "f11"), for the driver.
#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"

namespace gx {

// KeyCode::None for a name no key has. "back" is the Escape key, which is also the phone's back key.
KeyCode keyNamed(std::string_view name);

}  // namespace gx
