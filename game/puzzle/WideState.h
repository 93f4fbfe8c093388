// The 128-bit packed state used when a layout has too many blocks for 64 bits.
#pragma once

namespace gravenix::puzzle {

__extension__ typedef unsigned __int128 WideState;

}  // namespace gravenix::puzzle
