// The scene's object pools: short-lived effects are reused instead of created and destroyed each time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "shell/events/EventManager.h"

namespace gravenix {

class Pools : public gx::Component {
 public:
  // Entries are weak: one destroyed behind the pool's back is skipped, never touched.
  using Pool = std::vector<gx::Ref<gx::GameObject>>;
  using Template = std::shared_ptr<const gx::Prefab>;

  gx::Ref<gx::GameObject> UI;
  Template coin, toast, toastInfo, touchEffect;
  Pool UI_Toast, UI_ToastInfo, UI_CritText, touchEffectList, MessageBubbles, Coins;

  // Set on the pool object's first frame, not at its creation.
  static inline gx::Ref<Pools> instane;

  // The first idle entry, unchanged and still inactive; or a new inactive copy of bullet appended to
  // list (named name unless it is empty). Null, with a log line, when a copy is needed and bullet is missing.
  gx::GameObject* GetObjectPool(Pool& list, const Template& bullet, const std::string& name);
  // The same, but a new copy is a child of UI keeping the template's placement under its parent.
  gx::GameObject* GetObjectPool_UI(Pool& list, const Template& bullet, const std::string& name, gx::GameObject* UI);
  // An idle coin unchanged, or a new active "Coin" at pos.
  gx::GameObject* GetObjectPool_Coin(gx::Vec3 pos);

  // Pre-create size idle copies of go, under this pool's UI or at the top level.
  void createUI_Box(Pool& list, const Template& go, int size, const std::string& name);
  void createGO_Box(Pool& list, const Template& go, int size, const std::string& name);

  void DestroyALl(Pool& list);
  void DestroyALl(const std::string& tag);

  // "Clear": throws away the floating numbers, floating texts and coins, busy or not.
  void Clear(gx::GameObject* obj, const EventParam& nameID, const EventParam& param2);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  static gx::GameObject* idleIn(Pool& list);
  static gx::GameObject* makeIdle(Pool& list, const Template& bullet, const std::string& name, gx::GameObject* parent);
  EventManager::Listener clearListener() { return EventManager::Listener::of(this, &Pools::Clear); }
};

}  // namespace gravenix
