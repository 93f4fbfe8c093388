// A value over time given by keyframes, each starting a linear or smooth (cubic Hermite) segment.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace gx {

class AnimationCurve {
 public:
  enum class Interpolation { Linear, Smooth, Constant };
  struct Keyframe {
    float time = 0;
    float value = 0;
    // How the segment that starts at this key runs to the next one.
    Interpolation interpolation = Interpolation::Smooth;
    // Slopes (value per second) for smooth segments; unset picks them from the neighbours.
    std::optional<float> inTangent, outTangent;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Keeps the keys sorted by time; a key at an existing time replaces it.
  void AddKey(Keyframe k);
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Holds the first and last values outside the keys; 0 for an empty curve.
  float Evaluate(float time) const;
  float lastKeyTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  // Keys as [time, value] pairs or {"time", "value", "interpolation", "in", "out"} objects;
  // "interpolation" on the curve is the default for its keys. Bad keys are logged and skipped.
  static AnimationCurve fromJson(const Json& j, const std::string& where);
  Json toJson() const;

 private:
  // The slope a smooth key leaves (or arrives) with when none is given: flat at the ends, else the
  // slope between its neighbours, which keeps the curve free of kinks through the key.
  float autoTangent(size_t i) const;
  std::vector<Keyframe> keys_;
};

}  // namespace gx
