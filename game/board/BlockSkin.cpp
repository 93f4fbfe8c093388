// Picks the colour by the block's place in its board, so the same level always looks the same.
#include "game/board/BlockSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progress/GameData.h"

namespace gravenix {

GX_REGISTER(BlockSkin) { t.field("variants", &BlockSkin::variants); }

void BlockSkin::Awake() {
  if (variants.empty()) return;
  auto* sr = GetComponent<gx::SpriteRenderer>();
  if (!sr) return;
  // The editor's test play keeps the palette's colour for each kind, so a piece looks as it did when placed.
  const size_t at = GameData::getInstance().isTesting ? 0 : static_cast<size_t>(gameObject()->siblingIndex());
  const auto& pick = variants[at % variants.size()];
  if (pick) sr->sprite = pick;
}

}  // namespace gravenix
