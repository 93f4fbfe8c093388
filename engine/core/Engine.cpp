// One frame: scene loads, starts, fixed steps, input, updates, routines, tweens, destruction, drawing.
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/WakeTime.h"

namespace gx {

namespace {
// Created by the first get() and kept through reset(), which clears its state in place, so a
// reference to the engine stays good across a reset.
Engine* gEngine = nullptr;
// With the default fixed step of 0.02 s, eight steps cover 0.16 s of game time; step() drops the
// backlog beyond that, so a slow frame can't cause ever more catching up.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine& Engine::get() {
  if (!gEngine) gEngine = new Engine();
  return *gEngine;
}

void Engine::reset() {
  Engine& e = get();
  e.loads_.clear();
  e.delayed_.clear();
  // Tear down every scene with the full destroy callbacks, newest first.
  while (!e.scenes_.empty()) e.unloadScene(*e.scenes_.back());
  // Cleared after the scenes are gone, because the OnDestroy handlers run above may have queued
  // destroys or started routines of their own.
  e.routines_.stopAll();
  e.pendingStart_.clear();
  e.destroyQueue_.clear();
  e.destroyComponentQueue_.clear();
  e.update_.clear();
  e.active_ = nullptr;
  e.dontDestroy_ = nullptr;
  e.time_ = TimeState{};
  // A reset engine reads scenes from nowhere until someone installs a source again: one left from
  // before would load real scenes where the caller expects none.
  e.builder_ = nullptr;
  RoutineScheduler::setClock(0, 0, 0);
  // Loops over a copy, so a system may add or remove systems from its own callback; step() does
  // the same.
  for (System* s : std::vector<System*>(e.systems_)) s->onReset();
}

// Scenes are held by pointer, so the returned reference survives later growth of the list. The new
// scene becomes active only when there is no active one.
Scene& Engine::createScene(std::string name, std::string path) {
  auto s = std::make_unique<Scene>(std::move(name), std::move(path));
  s->handle_ = nextSceneHandle_++;
  s->loadedAt_ = static_cast<float>(time_.time);
  Scene& ref = *s;
  // The scene that survives loads stays last so that new scenes list in load order before it.
  auto at = scenes_.end();
  if (dontDestroy_) at = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == dontDestroy_; });
  scenes_.insert(at, std::move(s));
  if (!active_) active_ = &ref;
  return ref;
}

Scene& Engine::activeScene() {
  if (!active_) createScene("Untitled");
  return *active_;
}

// Bypasses createScene() so that this scene doesn't become the active one just by being made
// first.
Scene& Engine::dontDestroyScene() {
  if (!dontDestroy_) {
    auto s = std::make_unique<Scene>("DontDestroyOnLoad", "");
    s->handle_ = nextSceneHandle_++;
    dontDestroy_ = s.get();
    scenes_.push_back(std::move(s));
  }
  return *dontDestroy_;
}

Scene* Engine::findScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name && s.get() != dontDestroy_) return s.get();
  return nullptr;
}

// "scenes/Main.json" gives "Main", and so does plain "Main". A bare ".json" is kept as it is,
// since stripping it would leave an empty name.
std::string Engine::sceneNameOf(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find_last_of('/');
  std::string_view n = slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
  if (n.size() > 5 && n.substr(n.size() - 5) == ".json") n.remove_suffix(5);
  return std::string(n);
}

// Takes ownership and appends as the last root. A null scene means the active one, which is
// created if there is none.
void Engine::placeRoot(std::unique_ptr<GameObject> go, Scene* scene) {
  Scene& s = scene ? *scene : activeScene();
  go->scene_ = &s;
  go->parent_ = nullptr;
  s.roots_.push_back(std::move(go));
}

// Hands ownership to the caller: dropping the result deletes the object. Returns null for a child,
// as only roots have scene_ set and are listed in a scene.
std::unique_ptr<GameObject> Engine::takeRoot(GameObject* go) {
  Scene* s = go->scene_;
  if (!s) return nullptr;
  auto it = std::find_if(s->roots_.begin(), s->roots_.end(), [&](auto& p) { return p.get() == go; });
  if (it == s->roots_.end()) return nullptr;
  auto out = std::move(*it);
  s->roots_.erase(it);
  go->scene_ = nullptr;
  return out;
}

void Engine::loadScene(std::string nameOrPath, LoadSceneMode mode) {
  loads_.push_back({std::move(nameOrPath), mode, nullptr, time_.frameCount, {}});
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string nameOrPath, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  loads_.push_back({std::move(nameOrPath), mode, op, time_.frameCount, {}});
  return op;
}

bool Engine::loadSceneNow(const std::string& nameOrPath, LoadSceneMode mode) { return buildScene(nameOrPath, mode); }

void Engine::processSceneLoads() {
  if (loads_.empty()) return;
  // The queue is moved aside first, so loads requested by handlers or callbacks during this pass
  // wait for the next frame. A load that has to wait is queued again and doesn't hold up those
  // behind it.
  auto due = std::move(loads_);
  loads_.clear();
  for (auto& l : due) {
    if (l.op && !l.op->allowSceneActivation) {
      loads_.push_back(std::move(l));
      continue;
    }
    // A scene still on its way (the browser's second pack) is built once it arrives; the page shows its
    // progress meanwhile, so the press that asked for it is seen to work.
    if (Resources::sceneComesLater(l.name)) {
      LateFiles::need(Resources::root() / ("scenes/" + sceneNameOf(l.name) + ".json"));
      loads_.push_back(std::move(l));
      continue;
    }
    // A scene shown on its own waits for the pictures and templates of the second pack its data names,
    // rather than showing holes where they go; one built under another is covered by it and goes at once.
    if (l.mode == LoadSceneMode::Single && LateFiles::anyPending()) {
      // Looked up once per load: an unset value means not asked yet, an empty path means nothing
      // is named. Once a file is named, the load waits until no late file is pending at all, not
      // just that one.
      if (!l.lateNamed) l.lateNamed = Resources::lateFileNamedBy(l.name).value_or(std::filesystem::path());
      if (!l.lateNamed->empty()) {
        LateFiles::need(*l.lateNamed);
        loads_.push_back(std::move(l));
        continue;
      }
    }
    bool ok = buildScene(l.name, l.mode);
    if (l.op) {
      // A failed build is finished too; progress tells the two apart, 1 when built and 0 when not.
      l.op->isDone = true;
      l.op->progress = ok ? 1.f : 0.f;
      if (l.op->completed_ && ownerAlive(l.op->owner_)) {
        // Moved out before the call, so the operation no longer holds the callback while it runs
        // and it can't run twice.
        auto fn = std::move(l.op->completed_);
        fn();
      }
    }
  }
}

bool Engine::buildScene(const std::string& nameOrPath, LoadSceneMode mode) {
  // The call with a null scene only checks that the data exists. It comes before the unloading, so
  // a wrong name leaves the current scenes untouched.
  if (!builder_ || !builder_(nullptr, nameOrPath)) {
    Log::error("Scene '" + nameOrPath + "' couldn't be loaded: no such scene");
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    // By handle: an OnDestroy on the way may itself unload one of the others.
    std::vector<int> old;
    for (auto& s : scenes_)
      if (s.get() != dontDestroy_) old.push_back(s->handle());
    for (int h : old)
      if (Scene* s = sceneByHandle(h)) unloadScene(*s);
    active_ = nullptr;
  }
  Scene& s = createScene(sceneNameOf(nameOrPath), nameOrPath);
  // Set before the builder runs, so objects created during the build without a scene of their own
  // land in the new one. An additive load leaves the active scene as it was.
  if (mode == LoadSceneMode::Single) active_ = &s;
  const bool was = Resources::setLeaveLateOut(mode == LoadSceneMode::Additive);
  const bool built = builder_(&s, nameOrPath);
  // Puts back the earlier value rather than false, so a build started inside another doesn't
  // change the outer one's setting.
  Resources::setLeaveLateOut(was);
  if (!built) {
    Log::error("Scene '" + nameOrPath + "' couldn't be built");
    return false;
  }
  return true;
}

Scene* Engine::sceneByHandle(int handle) const {
  for (auto& s : scenes_)
    if (s->handle() == handle) return s.get();
  return nullptr;
}

void Engine::unloadScene(Scene& scene) {
  int handle = scene.handle();
  std::vector<Ref<GameObject>> roots;
  // Weak handles to a snapshot: destroyNow() takes roots out of the list as it goes, and an
  // OnDestroy may destroy a root before its turn.
  for (auto& r : scene.roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* g = r.get()) destroyNow(g);
  // An OnDestroy may have unloaded this very scene already.
  Scene* s = sceneByHandle(handle);
  if (!s) return;
  s->loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
  if (active_ == s) active_ = nullptr;
  if (dontDestroy_ == s) dontDestroy_ = nullptr;
  if (it != scenes_.end()) scenes_.erase(it);
  // The first remaining scene in load order takes over. The surviving scene is not a candidate, so
  // active_ may stay null until activeScene() creates a scene.
  if (!active_)
    for (auto& o : scenes_)
      if (o.get() != dontDestroy_) {
        active_ = o.get();
        break;
      }
}

void Engine::dontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  while (go->parent()) go = go->parent();  // only whole trees survive
  Scene& dd = dontDestroyScene();
  if (go->scene_ == &dd) return;
  auto me = takeRoot(go);
  if (me) placeRoot(std::move(me), &dd);
}

void Engine::destroy(GameObject* go, float delay) {
  if (!go) return;
  if (delay > 0) {
    // The delay counts in game time: asked at 10 with a delay of 2, it falls due at 12 and stands
    // still while the time scale is 0. The object isn't marked pending until then.
    delayed_.push_back({Ref<GameObject>(go), time_.time + delay});
    return;
  }
  if (go->pendingDestroy_) return;
  // Makes repeated calls harmless and keeps runPhase() from calling this object's components while
  // it waits for processDestroys().
  go->pendingDestroy_ = true;
  destroyQueue_.emplace_back(go);
}

void Engine::destroy(Component* c) {
  if (!c || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  // Lookups skip components marked for destruction, so a memo that still lists this one would be
  // out of date.
  if (c->owner_) c->owner_->memo_.valid = false;
  destroyComponentQueue_.emplace_back(c);
}

void Engine::destroyImmediate(GameObject* go) {
  if (go) destroyNow(go);
}

void Engine::destroyImmediate(Component* c) {
  if (c) destroyComponentNow(c);
}

namespace {
// Appends parents before their children, which makes OnDestroy run from the top of the tree down.
void collect(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (auto& ch : g.children()) collect(*ch, out);
}
}  // namespace

// Works in stages: disable the tree, call OnDestroy throughout it, expire the handles, then free
// the memory. Handlers may destroy this same object again, so self is checked after each stage
// that runs them.
void Engine::destroyNow(GameObject* go) {
  if (!go || !go->alive()) return;
  Ref<GameObject> self(go);
  if (go->activeInHierarchy()) go->propagateEnable(false);
  if (!self) return;
  std::vector<GameObject*> all;
  collect(*go, all);
  std::vector<Ref<Component>> comps;
  for (GameObject* g : all)
    for (auto& c : g->components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || c->destroyed_) continue;
    // Set before OnDestroy, so a nested destroy of the same tree skips this component instead of
    // calling it twice.
    c->destroyed_ = true;
    if (c->owner_) c->owner_->memo_.valid = false;
    routines_.stopOwner(c);
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
  }
  if (!self) return;
  // Handles read empty from here on, before any memory is released.
  all.clear();
  // Collected anew, because the OnDestroy handlers may have added or removed objects and the old
  // pointers can't be relied on.
  collect(*go, all);
  for (GameObject* g : all) {
    for (auto& c : g->components_) {
      // update_ holds raw pointers, so the slot must be emptied before the component is freed.
      if (c->updateSlot_ >= 0) componentDeactivated(*c);
      c->expire();
    }
    g->expire();
  }
  // A child is owned by its parent's list, a root by its scene's. Ownership moves here first, so
  // the list no longer contains the object when its destructor runs.
  std::unique_ptr<GameObject> owned;
  if (GameObject* p = go->parent_) {
    auto& list = p->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.get() == go; });
    if (it != list.end()) {
      owned = std::move(*it);
      list.erase(it);
    }
  } else {
    owned = takeRoot(go);
  }
  owned.reset();
}

void Engine::destroyComponentNow(Component* c) {
  if (!c || !c->alive()) return;
  Ref<Component> r(c);
  if (c->enabledCalled_) {
    // Cleared before the callback, so a nested destroy from OnDisable doesn't send OnDisable
    // again.
    c->enabledCalled_ = false;
    componentDeactivated(*c);
    c->OnDisable();
  }
  if (!r) return;
  c->destroyed_ = true;
  if (c->owner_) c->owner_->memo_.valid = false;
  routines_.stopOwner(c);
  if (c->awoken_) c->OnDestroy();
  if (!r) return;
  c->expire();
  GameObject* g = c->owner_;
  auto& list = g->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.get() == c; });
  if (it != list.end()) {
    auto owned = std::move(*it);
    list.erase(it);
  }
  // Invalidated a second time, in case the memo was filled again during OnDestroy, while the
  // component was still listed.
  g->memo_.valid = false;
}

void Engine::processDestroys() {
  // Repeats until both queues are empty, because an OnDestroy may queue further destroys. Handles
  // whose target is already gone are skipped.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) destroyComponentNow(c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objs)
      if (GameObject* g = r.get()) destroyNow(g);
  }
}

// Reached twice by a new component: first it is queued for Start, then runStarts() calls again and
// it gets an update slot, if it has a per-frame hook. The slot check prevents a second entry.
void Engine::componentActivated(Component& c) {
  if (!c.started_) {
    pendingStart_.emplace_back(&c);
    return;
  }
  const auto& h = c.hooks_;
  if ((h.update || h.fixedUpdate || h.lateUpdate) && c.updateSlot_ < 0) {
    c.updateSlot_ = static_cast<int>(update_.size());
    update_.push_back(&c);
  }
}

void Engine::componentDeactivated(Component& c) {
  // Blanks the entry instead of erasing it: runPhase() may be walking the list by index, and the
  // other components remember their slot numbers. step() closes the gaps at the end of the frame.
  if (c.updateSlot_ >= 0 && c.updateSlot_ < static_cast<int>(update_.size()) && update_[c.updateSlot_] == &c)
    update_[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  auto it = std::find_if(pendingStart_.begin(), pendingStart_.end(), [&](const Ref<Component>& r) { return r == &c; });
  if (it != pendingStart_.end()) it->reset();
}

void Engine::runStarts() {
  // Components activated by a Start() are started in this same call. One that is inactive at its
  // turn is dropped and queues again when it is next activated.
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c || c->started_ || !c->isActiveAndEnabled() || c->pendingDestroy_) continue;
      // Set before Start(), so a component switched off and on inside it isn't queued to start
      // again.
      c->started_ = true;
      c->Start();
      // Start() may have destroyed or disabled the component, so both are checked before it gets a
      // slot.
      if (r && c->isActiveAndEnabled()) componentActivated(*c);
    }
  }
}

void Engine::runPhase(int which) {
  // Components added during the pass wait for the next frame; removed ones leave a hole.
  size_t n = update_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = update_[i];
    if (!c || c->pendingDestroy_ || c->owner_->pendingDestroy_) continue;
    switch (which) {
      case 0:
        if (c->hooks_.fixedUpdate) c->FixedUpdate();
        break;
      case 1:
        if (c->hooks_.update) c->Update();
        break;
      default:
        if (c->hooks_.lateUpdate) c->LateUpdate();
        break;
    }
  }
}

void Engine::step(float realDt, float waited) {
  TimeState& t = time_;
  if (realDt < 0) realDt = 0;
  t.frameCount++;
  t.realtimeSinceStartup += realDt;
  // With the default limit of 1/3 s, a 2 s frame that waited 1.9 s counts in full, as the limit is
  // then about 2.23 s; the same frame without waiting is cut to 0.33 s.
  t.unscaledDeltaTime = std::min(realDt, t.maximumDeltaTime + std::max(waited, 0.f));
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.unscaledTime += t.unscaledDeltaTime;
  double gameStart = t.time;
  // The frame's game time holds from its start, so a scene loaded now counts from this frame.
  t.time = gameStart + t.deltaTime;
  RoutineScheduler::setClock(t.time, t.unscaledTime, t.frameCount);

  processSceneLoads();
  runStarts();

  t.fixedAccumulator += t.deltaTime;
  int steps = 0;
  // A frame of 0.05 s runs two steps of 0.02 s and carries 0.01 s over. The small tolerance keeps
  // rounding from putting off a step that is due.
  while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    t.inFixedStep = true;
    // During a fixed step, game time reads as the end of that step, not of the frame; the frame's
    // own time is put back after the loop.
    t.time = gameStart + (steps + 1) * static_cast<double>(t.fixedDeltaTime);
    runPhase(0);
    t.fixedAccumulator -= t.fixedDeltaTime;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) t.fixedAccumulator = 0;
  t.inFixedStep = false;
  t.time = gameStart + t.deltaTime;
  RoutineScheduler::setClock(t.time, t.unscaledTime, t.frameCount);

  for (System* s : std::vector<System*>(systems_)) s->onInput();
  // Starts what the input handlers created or activated, so it gets Start() before its first
  // Update() in this frame.
  runStarts();
  runPhase(1);
  routines_.tickFrame(t.time, t.unscaledTime, t.frameCount);
  for (System* s : std::vector<System*>(systems_)) s->onAnimate();
  runPhase(2);

  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (!it->go) {
      it = delayed_.erase(it);
      continue;
    }
    // Goes through the ordinary queue, which processDestroys() empties just below, so the object
    // is gone before this frame is drawn.
    if (t.time + 1e-9 >= it->at) {
      destroy(it->go.get());
      it = delayed_.erase(it);
    } else
      ++it;
  }
  processDestroys();
  for (System* s : std::vector<System*>(systems_)) s->onRender();
  routines_.tickEndOfFrame(t.frameCount);
  // Runs again for what drawing and the end-of-frame routines have destroyed.
  processDestroys();

  // Close the holes left by removed components.
  size_t w = 0;
  // Keeps the order and renumbers the slots: A, hole, B becomes A at 0 and B at 1. This must stay
  // outside runPhase(), which walks by index.
  for (size_t r = 0; r < update_.size(); ++r) {
    if (Component* c = update_[r]) {
      c->updateSlot_ = static_cast<int>(w);
      update_[w++] = c;
    }
  }
  update_.resize(w);
}

double Engine::secondsToDue(double poll) {
  const TimeState& t = time_;
  double soonest = std::min(WakeTime::take(), routines_.secondsToDue(t.time, t.unscaledTime, t.timeScale, poll));
  for (System* s : systems_) soonest = std::min(soonest, s->secondsToDue(t.timeScale, poll));
  // Game time left is turned into real time: 2 s at a time scale of 0.5 is 4 s away. At scale 0 it
  // never falls due, so it is left out; an overdue one counts as 0.
  for (const Delayed& d : delayed_)
    if (d.go && t.timeScale > 0) soonest = std::min(soonest, std::max((d.at - t.time) / t.timeScale, 0.0));
  return soonest;
}

void Engine::addSystem(System* s) {
  if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
  systems_.push_back(s);
  // A stable sort, so systems of equal order run in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) { return a->order() < b->order(); });
}

void Engine::removeSystem(System* s) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

namespace {
// A plain recursion: a std::function calling itself cost a call through it per object, every frame.
void walkObjects(GameObject& g, const std::function<void(GameObject&)>& fn, bool includeInactive) {
  // An inactive object hides its whole subtree. Its own flag is enough, as the walk has already
  // checked the ancestors.
  if (!includeInactive && !g.activeSelf()) return;
  fn(g);
  // Goes by index and reads the size each time, since fn may add children and so move the list's
  // storage.
  for (size_t i = 0; i < g.children().size(); ++i) walkObjects(*g.children()[i], fn, includeInactive);
}
}  // namespace

void Engine::forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  for (size_t si = 0; si < scenes_.size(); ++si)
    for (size_t i = 0; i < scenes_[si]->roots_.size(); ++i) walkObjects(*scenes_[si]->roots_[i], fn, includeInactive);
}

std::vector<Ref<Component>> Engine::activeComponents() {
  // Weak handles: a handler may destroy others (or itself) before their turn comes.
  std::vector<Ref<Component>> all;
  forEachObject(
      [&](GameObject& g) {
        for (auto& c : g.components())
          if (c->isActiveAndEnabled()) all.emplace_back(c.get());
      },
      false);
  return all;
}

void Engine::sendApplicationFocus(bool focused) {
  for (auto& r : activeComponents())
    if (Component* c = r.get()) c->OnApplicationFocus(focused);
}

void Engine::sendApplicationPause(bool paused) {
  for (auto& r : activeComponents())
    if (Component* c = r.get()) c->OnApplicationPause(paused);
}

float Time::timeSinceLevelLoad() {
  Engine& e = Engine::get();
  // With no scenes it counts from 0, so that asking for the time doesn't make activeScene() create
  // one.
  double at = e.scenes().empty() ? 0 : e.activeScene().loadedAt();
  return static_cast<float>(e.time().time - at);
}

}  // namespace gx
