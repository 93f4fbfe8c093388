// Penner's easing equations, normalised to start 0 and end 1 over a unit of time.
#include "engine/tween/Easing.h"

#include <algorithm>

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace gx {
namespace {

// Turns normalised time into eased progress with a switch over small pure functions, and finds
// curves by name in a fixed table. Many curves share a base function: an out curve is often its in
// curve mirrored, and inOut joins two half-size copies of an in curve. A change to one base
// function therefore shows up in its relatives too. Nothing here keeps state. Time itself is
// clamped only for the spring curve, so the other formulas rely on the caller passing t in [0, 1].
constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of the same steepness, each shifted to its own centre. 7.5625 is 2.75 squared, so
// the first arc reaches 1 at t = 1/2.75. The later arcs meet at 1 as well: at t = 2/2.75 the
// second gives 0.25 + 0.75.
float outBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Period 0.3 and amplitude 1, the classic defaults.
float outElastic(float t) {
  if (t <= 0) return 0;
  // Without this the formula would end near 1.0005, because the decaying wave is not quite zero at
  // t = 1.
  if (t >= 1) return 1;
  const float p = 0.3f, s = p / 4;
  return std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float inOut(float (*in)(float), float t) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }

float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
// Pinned at 0 because 2^-10 would otherwise make the curve start at about 0.001.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1)); }
float inCirc(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
float inElastic(float t) { return 1 - outElastic(1 - t); }
float inBounce(float t) { return 1 - outBounce(1 - t); }

struct Named {
  const char* name;
  Ease ease;
};
// Names must be lower case and without the "ease" prefix, since fromName compares them after doing
// both. Keep the array size equal to the number of rows: a spare entry would hold a null name,
// which the string comparison cannot take.
constexpr std::array<Named, 32> kNames{{
    {"linear", Ease::Linear},
    {"insine", Ease::InSine},
    {"outsine", Ease::OutSine},
    {"inoutsine", Ease::InOutSine},
    {"inquad", Ease::InQuad},
    {"outquad", Ease::OutQuad},
    {"inoutquad", Ease::InOutQuad},
    {"incubic", Ease::InCubic},
    {"outcubic", Ease::OutCubic},
    {"inoutcubic", Ease::InOutCubic},
    {"inquart", Ease::InQuart},
    {"outquart", Ease::OutQuart},
    {"inoutquart", Ease::InOutQuart},
    {"inquint", Ease::InQuint},
    {"outquint", Ease::OutQuint},
    {"inoutquint", Ease::InOutQuint},
    {"inexpo", Ease::InExpo},
    {"outexpo", Ease::OutExpo},
    {"inoutexpo", Ease::InOutExpo},
    {"incirc", Ease::InCirc},
    {"outcirc", Ease::OutCirc},
    {"inoutcirc", Ease::InOutCirc},
    {"inelastic", Ease::InElastic},
    {"outelastic", Ease::OutElastic},
    {"inoutelastic", Ease::InOutElastic},
    {"inback", Ease::InBack},
    {"outback", Ease::OutBack},
    {"inoutback", Ease::InOutBack},
    {"inbounce", Ease::InBounce},
    {"outbounce", Ease::OutBounce},
    {"inoutbounce", Ease::InOutBounce},
    {"spring", Ease::Spring},
}};

}  // namespace

float Easing::evaluate(Ease e, float t, float s) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return inSine(t);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return inQuad(t);
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return inOut(inQuad, t);
    case Ease::InCubic:
      return inCubic(t);
    case Ease::OutCubic:
      return 1 - inCubic(1 - t);
    case Ease::InOutCubic:
      return inOut(inCubic, t);
    case Ease::InQuart:
      return inQuart(t);
    case Ease::OutQuart:
      return 1 - inQuart(1 - t);
    case Ease::InOutQuart:
      return inOut(inQuart, t);
    case Ease::InQuint:
      return inQuint(t);
    case Ease::OutQuint:
      return 1 - inQuint(1 - t);
    case Ease::InOutQuint:
      return inOut(inQuint, t);
    case Ease::InExpo:
      return inExpo(t);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return inOut(inExpo, t);
    case Ease::InCirc:
      return inCirc(t);
    case Ease::OutCirc:
      return 1 - inCirc(1 - t);
    case Ease::InOutCirc:
      return inOut(inCirc, t);
    case Ease::InElastic:
      return inElastic(t);
    case Ease::OutElastic:
      return outElastic(t);
    case Ease::InOutElastic:
      return inOut(inElastic, t);
    case Ease::InBack:
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so s is enlarged to keep the dip. With s = 1.70158, s2
      // is about 2.595 and the curve bottoms out near -0.1.
      float s2 = s * 1.525f;
      if (t < 0.5f) {
        float u = t * 2;
        return u * u * ((s2 + 1) * u - s2) / 2;
      }
      float u = t * 2 - 2;
      return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::InBounce:
      return inBounce(t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return inOut(inBounce, t);
    case Ease::Spring: {
      // Overshoots and settles, ending exactly on 1.
      float v = std::clamp(t, 0.f, 1.f);
      // The clamp matters to pow: a negative 1 - v raised to 2.2 is not a number. At v = 1 the
      // sine term is multiplied by 0 and the last factor is 1, which leaves v itself.
      return (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
    }
  }
  return t;
}

std::optional<Ease> Easing::fromName(std::string_view name) {
  std::string key;
  for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only one leading "ease" is dropped, so "easeOutQuad" becomes "outquad", while "ease" alone
  // becomes an empty key that matches no row.
  if (key.rfind("ease", 0) == 0) key.erase(0, 4);
  for (auto& n : kNames)
    if (key == n.name) return n.ease;
  return std::nullopt;
}

}  // namespace gx
