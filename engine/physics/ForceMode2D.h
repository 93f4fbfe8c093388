// How a force given to a body is applied: spread over the next fixed step, or as an instant change of momentum.
#pragma once

namespace gx {

enum class ForceMode2D { Force, Impulse };

}  // namespace gx
