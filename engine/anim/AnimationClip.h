// A named, timed set of curves that drive an object's local placement and opacity.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Json.h"

namespace gx {

class GameObject;

class AnimationClip {
 public:
  enum class WrapMode { Once, Loop, PingPong, ClampForever };
  enum class Property { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, RotationZ, Alpha };
  struct Binding {
    Property property;
    AnimationCurve curve;
  };

  std::string name;
  std::string path;  // the resource it came from; empty for clips given inline or made in code
  float length = 0;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<Binding> curves;

  // Writes every curve's value at the clip time onto the object (alpha through its Fadeable, if any).
  void SampleAnimation(GameObject& go, float time) const;
  bool animatesAlpha() const;

  // Where a playhead at time t reads the clip, for a wrap mode.
  static float wrapTime(WrapMode mode, float t, float length);

  // {"name", "length", "wrapMode": "once|loop|pingpong|clampforever", "curves": [{"property", "keys"...}]}.
  // Properties: localPosition.x/y/z, localScale.x/y/z, rotation.z, alpha (short forms position.x, scale.x,
  // rotation). Without a length the last key ends the clip. Null only when j is not an object.
  static std::shared_ptr<AnimationClip> fromJson(const Json& j, const std::string& where);
  // "anim/xyz" reads assets/anim/xyz.json once; later loads share it. Null, logged, when missing or bad.
  static std::shared_ptr<const AnimationClip> load(const std::string& path);
  static void clearCache();
  Json toJson() const;
};

}  // namespace gx
