// The fluent tween front end: shortcuts that tween an object's placement, opacity, colour or any float.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Colorable.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/Tween.h"

namespace gx {

class GameObject;
class Object;
class Transform;

// Fast takes the shortest way round (never more than half a turn); Beyond360 turns by the raw difference.
enum class RotateMode { Fast, FastBeyond360 };

class FluentTween {
 public:
  // The ease of tweens that are not given one.
  static Ease defaultEase;

  // A float tween driven through a getter and a setter; it ends with its owner, which the getter and
  // setter are expected to belong to.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                  const Object& owner);
  // Kills the tweens whose target is this object, transform or component, or that run on this object.
  static int Kill(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);
  static int TotalPlayingTweens();
};

Tween DOMove(Transform& t, Vec3 to, float duration);
Tween DOMove(GameObject* go, Vec3 to, float duration);
Tween DOMoveX(Transform& t, float to, float duration);
Tween DOMoveX(GameObject* go, float to, float duration);
Tween DOMoveY(Transform& t, float to, float duration);
Tween DOMoveY(GameObject* go, float to, float duration);
Tween DOLocalMove(Transform& t, Vec3 to, float duration);
Tween DOLocalMove(GameObject* go, Vec3 to, float duration);
Tween DOLocalMoveX(Transform& t, float to, float duration);
Tween DOLocalMoveX(GameObject* go, float to, float duration);
Tween DOLocalMoveY(Transform& t, float to, float duration);
Tween DOLocalMoveY(GameObject* go, float to, float duration);
Tween DOScale(Transform& t, Vec3 to, float duration);
Tween DOScale(GameObject* go, Vec3 to, float duration);
Tween DOScale(Transform& t, float to, float duration);
Tween DOScale(GameObject* go, float to, float duration);
// World rotation about z, in degrees.
Tween DORotate(Transform& t, float zDeg, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotate(GameObject* go, float zDeg, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, float zDeg, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(GameObject* go, float zDeg, float duration, RotateMode mode = RotateMode::Fast);

// Punch: the value swings out by punch, back past the start, and settles exactly on the start.
// The swing is split into n = max(2, int(vibrato * duration)) legs; leg i lasts in proportion to i + 1
// (the swing slows as it dies). Leg targets, as offsets from the start: leg 0 reaches punch; after each
// leg the strength |punch| loses |punch| / n; odd legs reach -punch clamped to strength * elasticity,
// even legs punch clamped to strength; the last leg returns to 0. Each leg runs the tween's ease.
Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(GameObject* go, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(GameObject* go, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shake: legs as for a punch, each to a random direction in the xy plane about half a turn from the
// last (give or take randomness degrees), of length strength (per axis), shrinking to 0 when fadeOut.
// From() plays the legs in reverse, so the shake grows and then stops dead on the start value.
Tween DOShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakeScale(GameObject* go, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakeScale(GameObject* go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakePosition(GameObject* go, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

// Opacity or tint of a component that implements the interface; the tween dies with the component.
Tween DOFade(Fadeable* target, float endAlpha, float duration);
// The first Fadeable component on the object.
Tween DOFade(GameObject* go, float endAlpha, float duration);
Tween DOColor(Colorable* target, Color to, float duration);
Tween DOColor(GameObject* go, Color to, float duration);

// Any float through a getter and a setter; the tween ends with its owner.
Tween DOValue(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
              const Object& owner);

}  // namespace gx
