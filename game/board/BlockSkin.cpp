// Picks the colour by the block's place in its board, so the same level always looks the same.
#include "game/board/BlockSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace gravenix {

GX_REGISTER(BlockSkin) { t.field("variants", &BlockSkin::variants); }

void BlockSkin::Awake() {
  if (variants.empty()) return;
  auto* sr = GetComponent<gx::SpriteRenderer>();
  if (!sr) return;
  const auto& pick = variants[static_cast<size_t>(gameObject()->siblingIndex()) % variants.size()];
  if (pick) sr->sprite = pick;
}

}  // namespace gravenix
