// The frame loop, the loaded scenes, game time and deferred destruction.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"

namespace gx {

enum class LoadSceneMode { Single, Additive };

// Progress of a background scene load; done on the frame the scene is in place.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  bool allowSceneActivation = true;
  // Runs once the scene is in place, unless owner is gone by then: a single load unloads the scene the
  // caller most likely lives in before the callback is due.
  void onCompleted(const Object& owner, std::function<void()> fn) {
    owner_ = owner.lifetime();
    completed_ = std::move(fn);
  }

 private:
  friend class Engine;
  std::weak_ptr<const void> owner_;
  std::function<void()> completed_;
};

struct TimeState {
  double time = 0;          // game time
  double unscaledTime = 0;  // real time of the frame loop
  double realtimeSinceStartup = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  // Who holds the time scale (the pause dialog); while set, only the holder changes it.
  const void* timeScaleHolder = nullptr;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  long frameCount = 0;
  double fixedAccumulator = 0;
  bool inFixedStep = false;
};

class Engine {
 public:
  static Engine& get();
  // Destroys every scene and system state; the next frame starts from scratch (tests, restart).
  static void reset();

  // Runs one frame that took realDt seconds of real time, `waited` of them held by the loop because nothing
  // was due: only the rest is cut to maximumDeltaTime, so clocks keep to the wall across a still screen.
  void step(float realDt, float waited = 0);
  // Real seconds until the soonest routine, system, delayed destroy or WakeTime ask is due after the frame
  // just run; what is looked at every frame counts as `poll`. Takes the frame's WakeTime asks.
  double secondsToDue(double poll);

  TimeState& time() { return time_; }

  // Scenes. The first scene is created on demand so objects always have somewhere to live.
  Scene& activeScene();
  void setActiveScene(Scene& s) { active_ = &s; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene& dontDestroyScene();
  Scene& createScene(std::string name, std::string path = "");
  Scene* findScene(std::string_view name) const;
  // Scene loads take effect at the start of the next frame, as a player would see them.
  void loadScene(std::string nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once; false when the scene does not exist.
  bool loadSceneNow(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  void unloadScene(Scene& s);
  // Fills a new scene from its data; set by the scene file loader.
  using SceneBuilder = std::function<bool(Scene* sceneOrNullToCheck, const std::string& nameOrPath)>;
  void setSceneBuilder(SceneBuilder b) { builder_ = std::move(b); }
  static std::string sceneNameOf(std::string_view nameOrPath);

  // Destruction.
  void destroy(GameObject* go, float delay = 0);
  void destroy(Component* c);
  void destroyImmediate(GameObject* go);
  void destroyImmediate(Component* c);
  void dontDestroyOnLoad(GameObject* go);

  // Systems are not owned.
  void addSystem(System* s);
  void removeSystem(System* s);

  // Delivers focus changes to every live behaviour.
  void sendApplicationFocus(bool focused);
  void sendApplicationPause(bool paused);

  // Visits every live object of every loaded scene, depth first, roots in scene order.
  void forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

  RoutineScheduler& routines() { return routines_; }

  // Called by GameObject and Component as they change.
  void componentActivated(Component& c);
  void componentDeactivated(Component& c);
  void placeRoot(std::unique_ptr<GameObject> go, Scene* scene);
  std::unique_ptr<GameObject> takeRoot(GameObject* go);

 private:
  // Every active and enabled component of the loaded scenes, held weakly.
  std::vector<Ref<Component>> activeComponents();
  Engine() = default;
  void runStarts();
  void processDestroys();
  void processSceneLoads();
  void destroyNow(GameObject* go);
  void destroyComponentNow(Component* c);
  void runPhase(int which);
  bool buildScene(const std::string& nameOrPath, LoadSceneMode mode);
  Scene* sceneByHandle(int handle) const;

  TimeState time_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* dontDestroy_ = nullptr;
  int nextSceneHandle_ = 1;
  SceneBuilder builder_;

  // Weak: a Start() may destroy, at once, a component that is still waiting for its own.
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Component*> update_, fixed_, late_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  struct Delayed {
    Ref<GameObject> go;
    double at;
  };
  std::vector<Delayed> delayed_;
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    long frame;
    // Asked once while it waits: the late file its data names, if any (none named: empty path).
    std::optional<std::filesystem::path> lateNamed;
  };
  std::vector<PendingLoad> loads_;
  std::vector<System*> systems_;
  RoutineScheduler routines_;
  bool inPhase_ = false;
};

// Free functions for the operations game code calls most.
inline void Destroy(GameObject* go, float delay = 0) { Engine::get().destroy(go, delay); }
inline void Destroy(Component* c) { Engine::get().destroy(c); }
inline void DestroyImmediate(GameObject* go) { Engine::get().destroyImmediate(go); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::get().dontDestroyOnLoad(go); }

template <class T>
T* GameObject::FindObjectOfType() {
  T* found = nullptr;
  Engine::get().forEachObject(
      [&](GameObject& g) {
        if (!found && g.activeInHierarchy()) found = g.GetComponent<T>();
      },
      false);
  return found;
}

struct Time {
  static float deltaTime() { return Engine::get().time().deltaTime; }
  static float unscaledDeltaTime() { return Engine::get().time().unscaledDeltaTime; }
  static float time() { return static_cast<float>(Engine::get().time().time); }
  static float unscaledTime() { return static_cast<float>(Engine::get().time().unscaledTime); }
  static float timeScale() { return Engine::get().time().timeScale; }
  // Ignored while someone holds the time scale: a back key or a closing dialog must not start game
  // time again under the pause dialog.
  static void setTimeScale(float s) {
    TimeState& t = Engine::get().time();
    if (!t.timeScaleHolder) t.timeScale = s < 0 ? 0 : s;
  }
  // Takes the time scale for holder and sets it; a second holder takes it over.
  static void holdTimeScale(const void* holder, float s) {
    TimeState& t = Engine::get().time();
    t.timeScaleHolder = holder;
    t.timeScale = s < 0 ? 0 : s;
  }
  // Gives the time scale back and sets it; only the holder can, anyone else is ignored.
  static void releaseTimeScale(const void* holder, float s) {
    TimeState& t = Engine::get().time();
    if (t.timeScaleHolder && t.timeScaleHolder != holder) return;
    t.timeScaleHolder = nullptr;
    t.timeScale = s < 0 ? 0 : s;
  }
  static bool timeScaleHeld() { return Engine::get().time().timeScaleHolder != nullptr; }
  static float fixedDeltaTime() { return Engine::get().time().fixedDeltaTime; }
  static long frameCount() { return Engine::get().time().frameCount; }
  static float realtimeSinceStartup() { return static_cast<float>(Engine::get().time().realtimeSinceStartup); }
  static float timeSinceLevelLoad();
};

}  // namespace gx
