// Evaluating keyframed curves and reading them from clip data.
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace gx {

namespace {

// Matching is exact, including case. "step" is an alias, so a curve read with it is written back
// as "constant". An unknown name gives nullopt, which lets fromJson keep the default it already
// holds.
std::optional<AnimationCurve::Interpolation> interpolationNamed(const std::string& s) {
  if (s == "linear") return AnimationCurve::Interpolation::Linear;
  if (s == "smooth") return AnimationCurve::Interpolation::Smooth;
  if (s == "constant" || s == "step") return AnimationCurve::Interpolation::Constant;
  return std::nullopt;
}

const char* interpolationName(AnimationCurve::Interpolation i) {
  switch (i) {
    case AnimationCurve::Interpolation::Linear:
      return "linear";
    case AnimationCurve::Interpolation::Smooth:
      return "smooth";
    case AnimationCurve::Interpolation::Constant:
      return "constant";
  }
  return "smooth";
}

bool finiteNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

}  // namespace

// Going through AddKey lets the input come in any order; of two keys with equal times the later
// one wins.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (auto& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(Keyframe k) {
  // Finds the first key not earlier than the new one, which is either the key to replace or the
  // spot that keeps the order Evaluate's binary search needs. With keys at 0, 1 and 2, adding 1.5
  // inserts before 2, while adding 1 overwrites.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), k.time, [](const Keyframe& a, float t) { return a.time < t; });
  if (it != keys_.end() && it->time == k.time)
    *it = k;
  else
    keys_.insert(it, k);
}

float AnimationCurve::autoTangent(size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return 0;
  // The key's own value plays no part: for (0, 0), (1, 5), (4, 6) the middle slope is (6 - 0) / (4
  // - 0) = 1.5.
  float dt = keys_[i + 1].time - keys_[i - 1].time;
  return dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Takes the first key strictly later than t, so a t exactly on a key starts that key's segment
  // with s = 0. The clamps above have already handled both ends, so a finite t here has a key on
  // each side.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  size_t i1 = static_cast<size_t>(next - keys_.begin()), i0 = i1 - 1;
  const Keyframe& a = keys_[i0];
  const Keyframe& b = keys_[i1];
  float span = b.time - a.time;
  float s = span > 0 ? (t - a.time) / span : 1;
  switch (a.interpolation) {
    case Interpolation::Constant:
      return a.value;
    case Interpolation::Linear:
      return a.value + (b.value - a.value) * s;
    case Interpolation::Smooth:
      break;
  }
  float m0 = a.outTangent.value_or(autoTangent(i0));
  float m1 = b.inTangent.value_or(autoTangent(i1));
  float s2 = s * s, s3 = s2 * s;
  // The tangents are per second but s runs from 0 to 1, hence the factor span. With flat tangents,
  // values 0 and 10 and s = 0.25, the result is 0.15625 * 10 = 1.5625, where a linear segment
  // gives 2.5.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * m0 + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * m1;
}

AnimationCurve AnimationCurve::fromJson(const Json& j, const std::string& where) {
  AnimationCurve c;
  Interpolation fallback = Interpolation::Smooth;
  if (j.contains("interpolation")) {
    auto i = j["interpolation"].is_string() ? interpolationNamed(j["interpolation"].get<std::string>()) : std::nullopt;
    if (i)
      fallback = *i;
    else
      Log::warning(where + ": unknown interpolation " + j["interpolation"].dump() + "; using smooth");
  }
  const Json* keys = j.contains("keys") ? &j["keys"] : nullptr;
  if (!keys || !keys->is_array()) {
    Log::warning(where + ": a curve needs a \"keys\" array");
    return c;
  }
  for (size_t n = 0; n < keys->size(); ++n) {
    const Json& k = (*keys)[n];
    Keyframe key;
    // Set before the key is read, so a pair takes the curve's default and an object overrides it
    // only with a known name.
    key.interpolation = fallback;
    if (k.is_array() && k.size() >= 2 && finiteNumber(k[0]) && finiteNumber(k[1])) {
      key.time = k[0].get<float>();
      key.value = k[1].get<float>();
    } else if (k.is_object() && k.contains("time") && k.contains("value") && finiteNumber(k["time"]) &&
               finiteNumber(k["value"])) {
      key.time = k["time"].get<float>();
      key.value = k["value"].get<float>();
      if (k.contains("interpolation")) {
        auto i =
            k["interpolation"].is_string() ? interpolationNamed(k["interpolation"].get<std::string>()) : std::nullopt;
        if (i)
          key.interpolation = *i;
        else
          Log::warning(where + ": key " + std::to_string(n) + " has an unknown interpolation");
      }
      // A tangent that is not a finite number is dropped without a warning, leaving autoTangent to
      // supply the slope.
      if (k.contains("in") && finiteNumber(k["in"])) key.inTangent = k["in"].get<float>();
      if (k.contains("out") && finiteNumber(k["out"])) key.outTangent = k["out"].get<float>();
    } else {
      Log::warning(where + ": key " + std::to_string(n) + " is not [time, value]; skipped");
      continue;
    }
    c.AddKey(key);
  }
  return c;
}

// Each key carries its own interpolation, so no curve default is written. Unset tangents are left
// out and stay automatic after reloading.
Json AnimationCurve::toJson() const {
  Json keys = Json::array();
  for (auto& k : keys_) {
    Json o = {{"time", k.time}, {"value", k.value}, {"interpolation", interpolationName(k.interpolation)}};
    if (k.inTangent) o["in"] = *k.inTangent;
    if (k.outTangent) o["out"] = *k.outTangent;
    keys.push_back(o);
  }
  return Json{{"keys", keys}};
}

}  // namespace gx
