// Keeps the hint badge in step with the stock; writes the label only when the count changes.
#include "game/play/TipCount.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"

namespace gravenix {

GX_REGISTER(TipCount) {}

void TipCount::Update() {
  int left = GameData::getInstance().tipRemain;
  if (left == shown_) return;
  shown_ = left;
  if (auto* t = GetComponent<gx::Text>()) t->text = std::to_string(left);
}

}  // namespace gravenix
