// The street behind the main menu's buttons: a pair of toy cars, one per lane, running opposite ways.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Resources.h"

namespace gx {
class GameObject;
}

namespace gravenix {

// Starts one pair: a car on road2 driving right and a turned car on road1 driving left. Each car is
// gone once its run ends. Nothing starts without templates or lanes.
void startCarPair(const std::vector<std::shared_ptr<const gx::Prefab>>& cars, gx::GameObject* road1,
                  gx::GameObject* road2);

}  // namespace gravenix
