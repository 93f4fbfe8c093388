// A named object of the scene tree that owns its children and its components.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gx {

class Scene;

class GameObject : public Object {
 public:
  // Creates an active object at the root of the active scene, or under a parent (local placement zero).
  static GameObject* create(std::string name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int i) const;
  GameObject* findChild(std::string_view path) const;
  void setParent(GameObject* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void setSiblingIndex(int i);
  Scene* scene() const;
  bool isPendingDestroy() const { return pendingDestroy_; }

  // Components.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    setComponentHooks<T>(*c);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* attach(std::unique_ptr<Component> c, bool runLifecycle = true);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first component not waiting to be destroyed that accepts (GetComponent by another test).
  template <class Accepts>
  Component* findComponent(Accepts&& accepts) const {
    for (auto& c : components_)
      if (!c->pendingDestroy_ && accepts(*c)) return c.get();
    return nullptr;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;

  // What a walk over every object each frame (the layout pass) found among this object's components,
  // kept until a component is added, marked for destruction or removed: looking through them again
  // costs a cache miss per component on every pass.
  struct ComponentMemo {
    std::array<Component*, 4> found{};
    std::uint32_t kinds = 0;  // every role its live components play, so a walk can pass over the rest
    bool valid = false;
  };
  ComponentMemo& componentMemo() const { return memo_; }

  // An active object by name across every loaded scene, or a path of names from such an object.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

  void setActiveInternal(bool wasActive);
  void propagateEnable(bool nowActive);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // only for roots; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable ComponentMemo memo_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return owner_ ? owner_->GetComponentInChildren<T>(inc) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}

}  // namespace gx
