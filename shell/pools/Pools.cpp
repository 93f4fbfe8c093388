// Taking, pre-creating and throwing away pooled effect objects.
#include "shell/pools/Pools.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

// Keeps lists of weak references to effect objects and uses an object's own active flag as the
// mark that it is busy. A request first sweeps dead entries from its list, then hands out the
// first inactive one, and builds a copy only when there is none. A caller must therefore activate
// what it gets before asking again, or the same object is handed out twice.
GX_REGISTER(Pools) {
  t.field("UI", &Pools::UI)
      .field("coin", &Pools::coin)
      .field("toast", &Pools::toast)
      .field("toastInfo", &Pools::toastInfo)
      .field("touchEffect", &Pools::touchEffect)
      .field("UI_Toast", &Pools::UI_Toast)
      .field("UI_ToastInfo", &Pools::UI_ToastInfo)
      .field("UI_CritText", &Pools::UI_CritText)
      .field("touchEffectList", &Pools::touchEffectList)
      .field("MessageBubbles", &Pools::MessageBubbles)
      .field("Coins", &Pools::Coins);
}

gx::GameObject* Pools::idleIn(Pool& list) {
  // Entries destroyed by a scene tag sweep or by other code would otherwise be handed out dead.
  std::erase_if(list, [](const gx::Ref<gx::GameObject>& r) { return !r || r->isPendingDestroy(); });
  // The object's own flag counts, so an entry switched on under an inactive parent is still busy.
  for (auto& r : list)
    if (!r->activeSelf()) return r.get();
  return nullptr;
}

gx::GameObject* Pools::makeIdle(Pool& list, const Template& bullet, const std::string& name, gx::GameObject* parent) {
  if (!bullet) {
    gx::Log::warning("Pools: no template for a new \"" + name + "\" entry");
    return nullptr;
  }
  // Built inactive so that the copy's enable steps (countdowns, tweens) run only when a user shows it.
  gx::Prefab idle{bullet->path, bullet->data};
  // Only this copy's data changes; bullet is shared with later requests.
  idle.data["active"] = false;
  gx::GameObject* go = gx::Instantiate(idle, parent);
  if (!go) return nullptr;
  if (!name.empty()) go->setName(name);
  list.emplace_back(go);
  return go;
}

gx::GameObject* Pools::GetObjectPool(Pool& list, const Template& bullet, const std::string& name) {
  if (gx::GameObject* go = idleIn(list)) return go;
  return makeIdle(list, bullet, name, nullptr);
}

gx::GameObject* Pools::GetObjectPool_UI(Pool& list, const Template& bullet, const std::string& name,
                                        gx::GameObject* parent) {
  if (gx::GameObject* go = idleIn(list)) return go;
  return makeIdle(list, bullet, name, parent);
}

// An idle coin keeps its old place and stays inactive, so the caller must move and show it; only a
// new one uses pos and comes active.
gx::GameObject* Pools::GetObjectPool_Coin(gx::Vec3 pos) {
  if (gx::GameObject* go = idleIn(Coins)) return go;
  if (!coin) {
    gx::Log::warning("Pools: no coin template");
    return nullptr;
  }
  gx::GameObject* go = gx::Instantiate(*coin, pos, 0.f, nullptr);
  if (!go) return nullptr;
  go->SetActive(true);
  go->setName("Coin");
  Coins.emplace_back(go);
  return go;
}

void Pools::createUI_Box(Pool& list, const Template& go, int size, const std::string& name) {
  // The first failure ends the loop, so a missing template is logged once and not size times.
  for (int i = 0; i < size; ++i)
    if (!makeIdle(list, go, name, UI.get())) return;
}

void Pools::createGO_Box(Pool& list, const Template& go, int size, const std::string& name) {
  for (int i = 0; i < size; ++i)
    if (!makeIdle(list, go, name, nullptr)) return;
}

void Pools::DestroyALl(Pool& list) {
  for (auto& r : list)
    if (gx::GameObject* go = r.get()) gx::Destroy(go);
  list.clear();
}

void Pools::DestroyALl(const std::string& tag) {
  // Collected first and destroyed after the walk, so that no Destroy runs while the engine's
  // objects are being visited.
  std::vector<gx::GameObject*> tagged;
  gx::Engine::get().forEachObject([&](gx::GameObject& g) {
    if (g.tag() == tag) tagged.push_back(&g);
  });
  for (gx::GameObject* go : tagged) gx::Destroy(go);
}

void Pools::Clear(gx::GameObject*, const EventParam&, const EventParam&) {
  DestroyALl(UI_ToastInfo);
  DestroyALl(UI_CritText);
  DestroyALl(Coins);
}

void Pools::OnEnable() { EventManager::StartListening("Clear", clearListener()); }

void Pools::OnDisable() { EventManager::StopListening("Clear", clearListener()); }

void Pools::Start() {
  // The first pool to start keeps the role while it lives; once it is destroyed the weak reference
  // tests empty and a later pool can take over.
  if (!instane) instane = this;
}

}  // namespace gravenix
