// The shipped levels, one list per difficulty in resource order.
#pragma once

#include "game/puzzle/Level.h"

#include <array>
#include <vector>

namespace gravenix::puzzle {

using LevelSet = std::array<std::vector<Level>, 5>;

}  // namespace gravenix::puzzle
