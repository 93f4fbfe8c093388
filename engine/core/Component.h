// A behaviour attached to a scene object, with the lifecycle hooks the engine drives.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace gx {

class GameObject;
class Transform;
class Routine;
struct PointerEvent;

// Which per-frame hooks a component type really overrides, so only those are called each frame.
struct ComponentHooks {
  bool update = false, fixedUpdate = false, lateUpdate = false;
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;
  // The registered type name ("SpriteRenderer", "MainScript"); empty for unregistered types.
  const std::string& typeName() const { return typeName_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}

  // World-object pointer hooks (the object's collider or sprite was hit). OnMouseDrag runs every frame
  // while the pointer that went down on the object is held.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}

  // UI pointer hooks.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // Whether this component takes part in UI hit testing (images, texts with raycast on, buttons).
  virtual bool receivesPointer() const { return false; }

  // Routines owned by this component: they end when it is destroyed or its object is deactivated.
  int StartCoroutine(Routine&& r);
  void StopCoroutine(int id);
  void StopAllCoroutines();

  // Convenience lookups on the owning object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const ComponentHooks& hooks() const { return hooks_; }
  bool isPendingDestroyOrDead() const { return pendingDestroy_ || destroyed_; }

  // The drawing and layout roles of this component's type, worked out once per component by
  // whoever first asks (the walks that draw and lay out every frame ask for each of them).
  std::uint32_t cachedKinds() const { return kinds_; }
  void cacheKinds(std::uint32_t k) const { kinds_ = k; }
  static constexpr std::uint32_t kKindsUnknown = 0x80000000u;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend class TypeRegistry;
  template <class T>
  friend void setComponentHooks(Component&);

  GameObject* owner_ = nullptr;
  std::string typeName_;
  ComponentHooks hooks_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  int updateSlot_ = -1;
  mutable std::uint32_t kinds_ = kKindsUnknown;
};

// Detects at compile time which per-frame hooks a type overrides.
template <class T>
void setComponentHooks(Component& c) {
  c.hooks_.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  c.hooks_.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  c.hooks_.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}

}  // namespace gx
