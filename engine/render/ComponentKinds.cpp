// The per-type role cache.
#include "engine/render/ComponentKinds.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace gx {

std::uint32_t ComponentKinds::of(const Component& c) {
  if (std::uint32_t known = c.cachedKinds(); known != Component::kKindsUnknown) return known;
  static std::unordered_map<const std::type_info*, std::uint32_t> cache;
  const std::type_info* t = &typeid(c);
  auto it = cache.find(t);
  if (it != cache.end()) {
    c.cacheKinds(it->second);
    return it->second;
  }
  std::uint32_t k = 0;
  if (dynamic_cast<const gx::Graphic*>(&c)) k |= Graphic;
  if (dynamic_cast<const gx::CanvasGroup*>(&c)) k |= CanvasGroup;
  if (dynamic_cast<const gx::Canvas*>(&c)) k |= Canvas;
  if (dynamic_cast<const gx::Mask*>(&c)) k |= Mask;
  if (dynamic_cast<const gx::RectMask2D*>(&c)) k |= RectMask2D;
  if (dynamic_cast<const gx::RectTransform*>(&c)) k |= RectTransform;
  if (dynamic_cast<const gx::ContentSizeFitter*>(&c)) k |= ContentSizeFitter;
  if (dynamic_cast<const gx::LayoutGroup*>(&c)) k |= LayoutGroup;
  if (dynamic_cast<const gx::Shadow*>(&c)) k |= Shadow;
  cache.emplace(t, k);
  c.cacheKinds(k);
  return k;
}

void ComponentKinds::fillMemo(const GameObject& go) {
  static constexpr std::uint32_t kMemoRoles[4] = {Canvas, ContentSizeFitter, RectTransform, LayoutGroup};
  GameObject::ComponentMemo& memo = go.componentMemo();
  if (memo.valid) return;
  memo.found.fill(nullptr);
  memo.kinds = 0;
  for (auto& comp : go.components()) {
    Component* c = comp.get();
    std::uint32_t k = c->isPendingDestroyOrDead() ? 0 : of(*c);
    memo.kinds |= k;
    for (int i = 0; i < 4; ++i)
      if ((k & kMemoRoles[i]) && !memo.found[i]) memo.found[i] = c;
  }
  memo.valid = true;
}

std::uint32_t ComponentKinds::allOf(const GameObject& go) {
  fillMemo(go);
  return go.componentMemo().kinds;
}

}  // namespace gx
