// The named-argument tween front end: tweens described by a table of keys, with callbacks by method name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"

namespace gx {

class GameObject;

class ArgTween {
 public:
  using EaseType = Ease;
  enum class LoopType { none, loop, pingPong };

  // One argument value. Callbacks are either a function or the name of a method on the callback target.
  using Value =
      std::variant<float, bool, std::string, Vec3, Ref<GameObject>, std::function<void()>, std::function<void(float)>,
                   std::function<void(Vec3)>, std::function<void(const std::string&)>, Json, EaseType, LoopType>;
  struct KeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  // Keys match without regard to case ("oncomplete" is "OnComplete").
  using Args = std::map<std::string, Value, KeyLess>;

  // Hash("x", 3.f, "time", 0.2f, "oncomplete", "onSnapDone"): key, value, key, value...
  template <class... A>
  static Args Hash(A&&... kv) {
    static_assert(sizeof...(A) % 2 == 0, "ArgTween::Hash takes key, value pairs");
    Args out;
    fill(out, std::forward<A>(kv)...);
    return out;
  }

  // Keys: x y z | position (Vec3 or object) | islocal | time | speed | delay | easetype | looptype |
  // onstart/onupdate/oncomplete with ...target and ...params | ignoretimescale.
  static void MoveTo(GameObject* go, const Args& args);
  static void MoveTo(GameObject* go, Vec3 position, float time);
  // Keys as MoveTo, with amount (Vec3) or x y z as the offset and space "self" (default) or "world".
  static void MoveBy(GameObject* go, const Args& args);
  static void MoveBy(GameObject* go, Vec3 amount, float time);
  // Jumps to the given position and tweens back to where the object was.
  static void MoveFrom(GameObject* go, const Args& args);
  static void MoveFrom(GameObject* go, Vec3 position, float time);
  // Local scale; keys scale (Vec3) or x y z.
  static void ScaleTo(GameObject* go, const Args& args);
  static void ScaleTo(GameObject* go, Vec3 scale, float time);
  // Rotation about z the short way round; keys rotation (Vec3, z used) or z, islocal.
  static void RotateTo(GameObject* go, const Args& args);
  static void RotateTo(GameObject* go, Vec3 rotation, float time);
  // from/to floats or Vec3s; onupdate receives each value (a function, or a method given the value as text).
  static void ValueTo(GameObject* go, const Args& args);

  // Stops without callbacks. type is "move", "scale", "rotate" or "value".
  static void Stop(GameObject* go);
  static void Stop(GameObject* go, const std::string& type);
  static void Stop();
  static int Count(GameObject* go);
  static int Count(GameObject* go, const std::string& type);

 private:
  static void fill(Args&) {}
  template <class K, class V, class... R>
  static void fill(Args& out, K&& key, V&& value, R&&... rest) {
    out[std::string(std::forward<K>(key))] = toValue(std::forward<V>(value));
    fill(out, std::forward<R>(rest)...);
  }
  template <class V>
  static Value toValue(V&& v) {
    using T = std::decay_t<V>;
    if constexpr (std::is_same_v<T, bool>)
      return v;
    else if constexpr (std::is_arithmetic_v<T>)
      return static_cast<float>(v);
    else if constexpr (std::is_same_v<T, Vec2>)
      return Vec3(v);
    else if constexpr (std::is_convertible_v<T, GameObject*> && !std::is_same_v<T, std::nullptr_t>)
      return Ref<GameObject>(static_cast<GameObject*>(v));
    else if constexpr (std::is_convertible_v<T, std::string>)
      return std::string(std::forward<V>(v));
    else if constexpr (std::is_same_v<T, Value> || std::is_same_v<T, Json> || std::is_same_v<T, Vec3> ||
                       std::is_same_v<T, Ref<GameObject>> || std::is_same_v<T, EaseType> || std::is_same_v<T, LoopType>)
      return Value(std::forward<V>(v));
    else if constexpr (std::is_invocable_v<T>)
      return std::function<void()>(std::forward<V>(v));
    else if constexpr (std::is_invocable_v<T, const std::string&>)
      return std::function<void(const std::string&)>(std::forward<V>(v));
    else if constexpr (std::is_invocable_v<T, float>)
      return std::function<void(float)>(std::forward<V>(v));
    else if constexpr (std::is_invocable_v<T, Vec3>)
      return std::function<void(Vec3)>(std::forward<V>(v));
    else
      static_assert(sizeof(T) == 0, "ArgTween::Hash: unsupported value type");
  }
};

}  // namespace gx
