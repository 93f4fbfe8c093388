// Base of a scene behaviour of which one is wanted per scene: found on first use, duplicates remove themselves.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace gravenix {

template <class T>
class Singleton : public gx::Component {
 public:
  // The cached behaviour while it lives; otherwise the first one in the loaded scenes, or null
  // after a warning.
  static T* Instance() {
    if (T* t = instance.get()) return t;
    T* found = gx::GameObject::FindObjectOfType<T>();
    if (!found) {
      gx::Log::warning("An instance of " + typeName() + " is needed in the scene, but there is none.");
      return nullptr;
    }
    instance = found;
    return found;
  }

  // Answers without searching, so teardown code can ask without triggering the warning.
  static bool IsInstance() { return static_cast<bool>(instance); }

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (T* current = instance.get(); current && current != self) {
      gx::Destroy(gameObject());
      return;
    }
    instance = self;
  }

 protected:
  Singleton() = default;

 private:
  // The class name without its namespace, as a scene author knows it.
  static std::string typeName() {
    const char* raw = typeid(T).name();
    int status = 0;
    char* pretty = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && pretty ? pretty : raw;
    std::free(pretty);
    if (auto at = name.rfind("::"); at != std::string::npos) name = name.substr(at + 2);
    return name;
  }

  // A weak handle: a behaviour destroyed with its scene reads as absent instead of dangling.
  static inline gx::Ref<T> instance;
};

}  // namespace gravenix
