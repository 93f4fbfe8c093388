// The scene tree: parenting, activation and lookups by name and path.
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gx {

// Keeps a tree in which an object is owned by its parent's child list or, at the top, by a scene's
// root list; create and setParent move that ownership about. Activity is derived by walking up the
// parents, and when SetActive or setParent changes the result, propagateEnable carries it down
// through components and children. That pass and attach share the awoken_ and enabledCalled_
// flags, so Awake runs once and OnEnable pairs with OnDisable. Lookups walk the same tree.
GameObject* GameObject::create(std::string name, GameObject* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  if (parent) {
    go->parent_ = parent;
    parent->children_.push_back(std::move(go));
  } else {
    Engine::get().placeRoot(std::move(go), nullptr);
  }
  return raw;
}

GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  // Cleared by hand because members die in reverse order of declaration, which would take
  // components_ before children_.
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

// Under an inactive parent only the flag changes: the object is inactive before and after, so no
// callbacks run until the parent is activated.
void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  bool was = activeInHierarchy();
  activeSelf_ = on;
  bool now = activeInHierarchy();
  if (was != now) propagateEnable(now);
}

void GameObject::propagateEnable(bool nowActive) {
  // Callbacks may change the tree; walk a snapshot of handles.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  Ref<GameObject> self(this);
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || c->destroyed_ || c->pendingDestroy_) continue;
    if (nowActive) {
      // An earlier callback may have switched the object off again; that nested call has already
      // run its own disable pass, so this one stops.
      if (!activeInHierarchy()) return;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have destroyed the component, disabled it or already caused its OnEnable, so all
      // three are checked again.
      if (r.get() && c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (r.get()) Engine::get().componentActivated(*c);
      }
    } else if (c->enabledCalled_) {
      // The flag is cleared and the routines stopped before OnDisable, so a nested pass started
      // from there does not disable the component twice.
      c->enabledCalled_ = false;
      Engine::get().componentDeactivated(*c);
      Engine::get().routines().stopOwner(c);
      c->OnDisable();
    }
  }
  if (!self.get()) return;
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.emplace_back(ch.get());
  // A child switched off by its own flag is skipped with its subtree, since its state did not
  // change; one moved elsewhere by a callback was handled by setParent.
  for (auto& k : kids)
    if (GameObject* g = k.get(); g && g->activeSelf_ && g->parent_ == this) g->propagateEnable(nowActive);
}

GameObject* GameObject::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)].get();
}

// Takes the first child matching each name and never backtracks: with two children "A", only the
// second holding "B", "A/B" gives null. Empty parts are skipped, inactive children count, and an
// empty path gives null.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& ch : at->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    at = next;
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

int GameObject::siblingIndex() const {
  // A root without a scene falls back to its own children, where it is never found, so the result
  // is 0.
  const auto& list = parent_ ? parent_->children_ : (scene() ? scene()->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::setSiblingIndex(int i) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  std::unique_ptr<GameObject> me = std::move(*it);
  list->erase(it);
  // Clamped after the removal, so i is the final position: in A, B, C, moving A to 1 gives B, A,
  // C, and 99 puts it last.
  size_t at = static_cast<size_t>(std::clamp(i, 0, static_cast<int>(list->size())));
  list->insert(list->begin() + static_cast<long>(at), std::move(me));
}

void GameObject::setParent(GameObject* np, bool worldPositionStays) {
  if (np == parent_) return;
  // Starts at the new parent itself, so making an object its own parent is refused too.
  for (GameObject* g = np; g; g = g->parent_)
    if (g == this) {
      Log::error("Cannot make '" + name_ + "' a child of its own descendant '" + np->name_ + "'");
      return;
    }
  Vec3 wpos = transform_.position();
  float wrot = transform_.rotation();
  Vec3 wscale = transform_.lossyScale();
  bool was = activeInHierarchy();

  std::unique_ptr<GameObject> me;
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    me = std::move(*it);
    list.erase(it);
  } else {
    me = Engine::get().takeRoot(this);
  }
  if (!me) return;
  if (np) {
    parent_ = np;
    scene_ = nullptr;
    np->children_.push_back(std::move(me));
  } else {
    // Read before parent_ is cleared, so a detached object stays in its old parent's scene.
    Scene* s = parent_ ? parent_->scene() : nullptr;
    parent_ = nullptr;
    Engine::get().placeRoot(std::move(me), s);
  }
  if (worldPositionStays) {
    transform_.setPosition(wpos);
    transform_.setRotation(wrot);
    Vec3 ps = np ? np->transform_.lossyScale() : Vec3::one();
    auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
    // Local scale is world scale over the parent's, per axis: 6 under a parent of 2 becomes 3. A
    // zero parent axis keeps the world value, avoiding a division by zero.
    transform_.setLocalScale({safe(wscale.x, ps.x), safe(wscale.y, ps.y), safe(wscale.z, ps.z)});
  }
  bool now = activeInHierarchy();
  if (was != now) propagateEnable(now);
}

Component* GameObject::attach(std::unique_ptr<Component> c, bool runLifecycle) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  memo_.valid = false;
  // When this is skipped, awoken_ stays false and a later propagateEnable runs Awake.
  if (runLifecycle && activeInHierarchy()) {
    Ref<Component> r(raw);
    raw->awoken_ = true;
    raw->Awake();
    if (r && raw->enabled_ && !raw->enabledCalled_ && activeInHierarchy()) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
      if (r) Engine::get().componentActivated(*raw);
    }
  }
  return raw;
}

// Matches the exact type name, whereas the template overload also accepts derived classes.
Component* GameObject::GetComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->pendingDestroy_ && c->typeName_ == typeName) return c.get();
  return nullptr;
}

namespace {
GameObject* findByName(GameObject& g, std::string_view name) {
  // An inactive object hides its whole branch.
  if (!g.activeSelf()) return nullptr;
  if (g.name() == name) return &g;
  for (auto& ch : g.children())
    if (GameObject* f = findByName(*ch, name)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
  bool rootOnly = !path.empty() && path.front() == '/';
  if (rootOnly) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Each root offers one candidate for the first name; if the rest of the path fails there, the
  // search moves to the next root, not to a namesake deeper down.
  for (auto& s : Engine::get().scenes()) {
    for (auto& root : s->roots()) {
      GameObject* hit = nullptr;
      if (rootOnly) {
        if (root->activeSelf() && root->name() == first) hit = root.get();
      } else {
        hit = findByName(*root, first);
      }
      if (!hit) continue;
      if (rest.empty()) return hit;
      // findChild ignores activity, so it is tested here.
      if (GameObject* c = hit->findChild(rest); c && c->activeInHierarchy()) return c;
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Engine::get().forEachObject(
      [&](GameObject& g) {
        // The walk cannot be stopped early, so later matches are ignored to keep the first.
        if (!found && g.activeInHierarchy() && g.tag_ == tag) found = &g;
      },
      false);
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine::get().forEachObject(
      [&](GameObject& g) {
        if (g.activeInHierarchy() && g.tag_ == tag) out.push_back(&g);
      },
      false);
  return out;
}

// The pointers are a non-owning snapshot; the scene still owns the roots.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace gx
