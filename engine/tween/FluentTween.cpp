// Building fluent tweens: a start value read once the delay is over, blended towards the end value.
#include "engine/tween/FluentTween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenSystem.h"

namespace gx {

// Builds tweens as a TweenCore filled with closures and hands them to TweenSystem, which the shown
// code relies on for running, counting and killing them. The public calls check their target, work
// out an Owner for lifetime and lookup, then go through valueTween for a single start-to-end blend
// or pathTween for punches and shakes. The closures of one tween share a heap-allocated Channel or
// Path, so capture, apply and makeFrom all see the same start and end. The default ease is copied
// into each core on creation, so changing it affects later tweens only.
Ease FluentTween::defaultEase = Ease::OutQuad;

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }
Vec3 mix(Vec3 a, Vec3 b, float t) { return Vec3::lerp(a, b, t); }
Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }
float plus(float a, float b) { return a + b; }
Vec3 plus(Vec3 a, Vec3 b) { return a + b; }
// Channels are added without a clamp, alpha included, so a relative colour end can exceed 1: 0.8 +
// 0.5 gives 1.3.
Color plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// The change in degrees from a to b the short way round, in (-180, 180].
float shortestTurn(float a, float b) {
  // fmod keeps the sign of b - a and stays within one turn, so a single correction is enough. From
  // 350 to 10 the difference is -340, which becomes 20; a half turn either way comes out as +180.
  float d = std::fmod(b - a, 360.f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Says whom a tween belongs to. The token tracks the lifetime without extending it, while target
// and object are the addresses that Kill and IsTweening compare. The pointers may be null: a plain
// Object as owner has neither object nor component.
struct Owner {
  std::weak_ptr<const void> token;
  GameObject* object = nullptr;
  const void* target = nullptr;
  const Component* component = nullptr;
};

Owner ownerOf(Transform& t) { return {t.gameObject().lifetime(), &t.gameObject(), &t}; }

// Fills in what both kinds of tween have in common. The core does nothing yet: the caller must
// still set its closures and add it to TweenSystem.
std::shared_ptr<TweenCore> newCore(const Owner& o, const char* kind, float duration) {
  auto core = std::make_shared<TweenCore>();
  core->library = TweenCore::Library::Fluent;
  core->owner = o.token;
  core->object = o.object;
  core->target = o.target;
  core->component = o.component;
  core->kind = kind;
  // The isfinite test is needed as well because NaN is not less than 0. Zero is a valid duration
  // and passes without a warning.
  if (duration < 0 || !std::isfinite(duration)) {
    Log::warning("Tween: duration " + std::to_string(duration) + " is not usable; finishing at once");
    duration = 0;
  }
  core->duration = duration;
  core->ease = FluentTween::defaultEase;
  return core;
}

// State shared by the closures of one valueTween. While relative is set and capture has not run,
// end holds an offset rather than a final value. Once fromSet is true, start and end are both
// final.
template <class V>
struct Channel {
  std::function<V()> get;
  std::function<void(V)> set;
  std::function<V(V, V)> adjustEnd;  // rotation picks its way round once the start is known
  V start{}, end{};
  bool relative = false, fromSet = false;
};

// V may be any type that has mix and plus overloads above. The get and set closures usually hold
// bare pointers, so the Owner passed in must carry the lifetime of the object they touch.
template <class V>
Tween valueTween(const Owner& o, const char* kind, std::function<V()> get, std::function<void(V)> set, V to,
                 float duration, std::function<V(V, V)> adjustEnd = {}) {
  auto core = newCore(o, kind, duration);
  auto ch = std::make_shared<Channel<V>>();
  ch->get = std::move(get);
  ch->set = std::move(set);
  ch->adjustEnd = std::move(adjustEnd);
  ch->end = to;
  core->capture = [ch] {
    // makeFrom has already fixed both ends; reading again would take the jumped-to value as the
    // start.
    if (ch->fromSet) return;
    ch->start = ch->get();
    // The offset turns into an absolute end here, before adjustEnd, which expects absolute values.
    // Running this twice would add the start twice.
    if (ch->relative) ch->end = plus(ch->start, ch->end);
    // For a Fast rotation from 350 to 10 this changes the end to 370, so the blend climbs 20
    // degrees. A relative turn is shortened as well: +270 becomes -90.
    if (ch->adjustEnd) ch->end = ch->adjustEnd(ch->start, ch->end);
  };
  core->apply = [ch](float, float eased) { ch->set(eased >= 1 ? ch->end : mix(ch->start, ch->end, eased)); };
  core->makeRelative = [ch] { ch->relative = true; };
  // Swaps the direction: the given value becomes the start and the current value the end. For an
  // object at 5 with a given value of 2, it runs from 2 to 5, or from 7 to 5 when relative.
  core->makeFrom = [ch](bool isRelative) {
    V now = ch->get();
    V from = isRelative ? plus(now, ch->end) : ch->end;
    ch->start = from;
    ch->end = ch->adjustEnd ? ch->adjustEnd(from, now) : now;
    ch->fromSet = true;
    // Written at once, so the object already stands at the start value before the first apply. The
    // current value had to be read above, before this overwrites it.
    ch->set(from);
  };
  TweenSystem::get().add(core);
  return Tween(core);
}

// A run of legs through offsets from the start value, each leg eased on its own.
struct Path {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 start{};
  std::vector<Vec3> points;  // offsets; the first and last are zero
  std::vector<float> ends;   // where each leg ends, as a fraction of the whole
  // Turns leg lengths into running fractions: 1, 2, 3 gives 1/6, 1/2 and 1. The list must not be
  // empty, which legCount ensures by returning at least 2.
  void setLegs(const std::vector<float>& lengths) {
    float sum = 0;
    for (float l : lengths) sum += l;
    ends.clear();
    float acc = 0;
    for (float l : lengths) ends.push_back((acc += l) / sum);
    // Rounding in the sum could leave the last end slightly off 1, so it is set exactly.
    ends.back() = 1;
  }
};

// Offsets must end with zero for the object to come back to where it started; punchLegs and
// shakeLegs both do this. A zero is put in front here, so points has one entry more than there are
// legs.
Tween pathTween(const Owner& o, const char* kind, std::function<Vec3()> get, std::function<void(Vec3)> set,
                std::vector<Vec3> offsets, float duration) {
  auto core = newCore(o, kind, duration);
  auto path = std::make_shared<Path>();
  path->get = std::move(get);
  path->set = std::move(set);
  path->points.push_back(Vec3::zero());
  for (auto& v : offsets) path->points.push_back(v);
  std::vector<float> lengths;
  // Each leg lasts longer than the one before, so the motion starts quick and slows down. Four
  // legs take 10, 20, 30 and 40 percent of the duration.
  for (size_t i = 0; i < offsets.size(); ++i) lengths.push_back(static_cast<float>(i + 1));
  path->setLegs(lengths);
  auto legLengths = std::make_shared<std::vector<float>>(lengths);
  // Capturing the shared pointer instead would make the core own itself through its closures and
  // never be freed.
  TweenCore* self = core.get();  // the closures live inside the core, so it outlives every call
  core->capture = [path] { path->start = path->get(); };
  // Works from raw time and ignores the eased value, since the ease is applied within each leg.
  // Ease and overshoot are read from the core on each call, so settings changed after creation
  // still count.
  core->apply = [path, self](float raw, float) {
    // The first leg that ends at or after raw.
    size_t k = static_cast<size_t>(std::lower_bound(path->ends.begin(), path->ends.end(), raw) - path->ends.begin());
    if (k >= path->ends.size()) k = path->ends.size() - 1;
    // With legs ending at 1/6, 1/2 and 1, a raw time of 0.25 falls in the second leg and gives u =
    // (0.25 - 0.167) / 0.333 = 0.25.
    float from = k == 0 ? 0 : path->ends[k - 1];
    float span = path->ends[k] - from;
    float u = span > 0 ? std::clamp((raw - from) / span, 0.f, 1.f) : 1;
    float e = u >= 1 ? 1 : Easing::evaluate(self->ease, u, self->overshoot);
    Vec3 off = e >= 1 ? path->points[k + 1] : Vec3::lerp(path->points[k], path->points[k + 1], e);
    path->set(path->start + off);
  };
  // Plays the path backwards. Both ends of the path are zero offsets, so no jump to a new start is
  // needed, and the flag for relative has no meaning as points are offsets already. Leg lengths
  // are reversed along with the points so that each leg keeps its own duration.
  core->makeFrom = [path, legLengths](bool) {
    std::reverse(path->points.begin(), path->points.end());
    std::vector<float> rev(legLengths->rbegin(), legLengths->rend());
    path->setLegs(rev);
  };
  TweenSystem::get().add(core);
  return Tween(core);
}

// vibrato is the number of legs per unit of duration: 10 over 0.5 gives 5. At least two are
// needed, one to go out and one to return. The limit is tested on the float, before a huge value
// could overflow the conversion to int.
int legCount(float duration, int vibrato) {
  constexpr int kMaxLegs = 1000;  // far beyond anything visible; guards memory against silly durations
  float want = static_cast<float>(vibrato) * duration;
  if (want > kMaxLegs) {
    Log::warning("Tween: punch or shake of " + std::to_string(want) + " legs limited to " + std::to_string(kMaxLegs));
    return kMaxLegs;
  }
  return std::max(2, static_cast<int>(want));
}

// Shortens but does not lengthen. The l > 0 test keeps a zero vector from being divided by its own
// length.
Vec3 clampLength(Vec3 v, float maxLen) {
  float l = v.length();
  return l > maxLen && l > 0 ? v * (maxLen / l) : v;
}

// Swings between the punch direction and its opposite, losing an equal share of strength per leg.
// Elasticity scales only the opposite swings; at 0 they stop at the rest position. A punch of
// length 1 with four legs and elasticity 0.5 visits 1, -0.375, 0.5 and 0.
std::vector<Vec3> punchLegs(Vec3 punch, float duration, int vibrato, float elasticity) {
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  int n = legCount(duration, vibrato);
  float strength = punch.length();
  float decay = strength / n;
  std::vector<Vec3> out;
  for (int i = 0; i < n; ++i) {
    if (i == n - 1)
      out.push_back(Vec3::zero());
    else if (i == 0)
      out.push_back(punch);
    else if (i % 2 == 1)
      out.push_back(-clampLength(punch, strength * elasticity));
    else
      out.push_back(clampLength(punch, strength));
    if (i < n - 1) strength -= decay;
  }
  return out;
}

// Picks points around the rest position in x and y only; strength.z is not read. With fadeOut and
// five legs the scales are 1, 0.8, 0.6, 0.4, and then the final zero offset.
std::vector<Vec3> shakeLegs(Vec3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
  int n = legCount(duration, vibrato);
  float scale = 1, decay = 1.f / n;
  float angle = Random::Range(0.f, 360.f);
  std::vector<Vec3> out;
  for (int i = 0; i < n - 1; ++i) {
    // Turns to the opposite side and then strays by up to randomness degrees. With randomness 0
    // the shake stays on one straight line.
    if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
    float r = angle * kDeg2Rad;
    out.push_back(Vec3{std::cos(r) * strength.x, std::sin(r) * strength.y, 0} * scale);
    if (fadeOut) scale -= decay;
  }
  out.push_back(Vec3::zero());
  return out;
}

// Returns true for a null target, after a warning that names the call. Callers then return an
// empty Tween.
bool missing(const void* p, const char* what) {
  if (p) return false;
  Log::warning(std::string(what) + ": no target; nothing to tween");
  return true;
}

Tween move(Transform& t, Vec3 to, float d, bool local) {
  Transform* tr = &t;
  if (local)
    return valueTween<Vec3>(
        ownerOf(t), "move", [tr] { return tr->localPosition(); }, [tr](Vec3 v) { tr->setLocalPosition(v); }, to, d);
  return valueTween<Vec3>(
      ownerOf(t), "move", [tr] { return tr->position(); }, [tr](Vec3 v) { tr->setPosition(v); }, to, d);
}

// One axis only, so another tween or script can own the other axes meanwhile.
Tween moveAxis(Transform& t, float to, float d, bool local, int axis) {
  Transform* tr = &t;
  auto get = [tr, local, axis] {
    Vec3 p = local ? tr->localPosition() : tr->position();
    return axis == 0 ? p.x : p.y;
  };
  // Reads the whole position afresh on each write and replaces one component, so changes made to
  // the other axes since the last step survive.
  auto set = [tr, local, axis](float v) {
    Vec3 p = local ? tr->localPosition() : tr->position();
    (axis == 0 ? p.x : p.y) = v;
    local ? tr->setLocalPosition(p) : tr->setPosition(p);
  };
  return valueTween<float>(ownerOf(t), "move", get, set, to, d);
}

Tween rotate(Transform& t, float z, float d, RotateMode mode, bool local) {
  Transform* tr = &t;
  std::function<float(float, float)> way;
  // In other modes way stays empty and the end angle is used as given: 350 to 10 then runs back
  // through 340 degrees instead of forward through 20.
  if (mode == RotateMode::Fast) way = [](float a, float b) { return a + shortestTurn(a, b); };
  auto get = [tr, local] { return local ? tr->localRotation() : tr->rotation(); };
  auto set = [tr, local](float v) { local ? tr->setLocalRotation(v) : tr->setRotation(v); };
  return valueTween<float>(ownerOf(t), "rotate", get, set, z, d, way);
}

std::function<Vec3()> scaleGet(Transform* tr) {
  return [tr] { return tr->localScale(); };
}
std::function<void(Vec3)> scaleSet(Transform* tr) {
  return [tr](Vec3 v) { tr->setLocalScale(v); };
}
// Local position, so punches and shakes move the object in its parent's space and still follow a
// moving parent.
std::function<Vec3()> posGet(Transform* tr) {
  return [tr] { return tr->localPosition(); };
}
std::function<void(Vec3)> posSet(Transform* tr) {
  return [tr](Vec3 v) { tr->setLocalPosition(v); };
}

}  // namespace

Tween FluentTween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                      const Object& owner) {
  // An empty std::function would throw when called, so it is refused here rather than during an
  // update.
  if (!getter || !setter) {
    Log::warning("FluentTween.To: a getter and a setter are needed");
    return {};
  }
  Owner o{owner.lifetime(), nullptr, &owner};
  // Knowing the object or component behind the owner lets the tween fall silent on the very frame it is
  // destroyed, not only once the destruction has gone through.
  if (auto* go = dynamic_cast<const GameObject*>(&owner)) o.object = const_cast<GameObject*>(go);
  // Recording the component's game object also lets Kill and IsTweening find this tween by that
  // object, not just by the component.
  if (auto* comp = dynamic_cast<const Component*>(&owner)) {
    o.component = comp;
    o.object = comp->gameObject();
  }
  return valueTween<float>(o, "value", std::move(getter), std::move(setter), to, duration);
}

int FluentTween::Kill(const void* target, bool complete) {
  // Needed because a tween may have a null object, and a null target would then match it.
  if (!target) return 0;
  return TweenSystem::get().kill(
      [target](const TweenCore& t) {
        // Matches the exact target or its game object, so killing by GameObject also reaches
        // tweens on its transform and components. The library test leaves tweens of the other
        // style alone.
        return t.library == TweenCore::Library::Fluent && (t.target == target || t.object == target);
      },
      complete);
}

int FluentTween::KillAll(bool complete) {
  return TweenSystem::get().kill([](const TweenCore& t) { return t.library == TweenCore::Library::Fluent; }, complete);
}

// Counts only tweens that are playing, unlike Kill, which matches by owner whatever the state.
bool FluentTween::IsTweening(const void* target) {
  return target && TweenSystem::get().count([target](const TweenCore& t) {
    return t.library == TweenCore::Library::Fluent && t.playing() && (t.target == target || t.object == target);
  }) > 0;
}

int FluentTween::TotalPlayingTweens() {
  return TweenSystem::get().count(
      [](const TweenCore& t) { return t.library == TweenCore::Library::Fluent && t.playing(); });
}

Tween DOMove(Transform& t, Vec3 to, float d) { return move(t, to, d, false); }
// The GameObject overloads check for null before calling transform(), then forward to the
// Transform version, which takes a reference and needs no check.
Tween DOMove(GameObject* go, Vec3 to, float d) {
  return missing(go, "DOMove") ? Tween() : DOMove(go->transform(), to, d);
}
Tween DOMoveX(Transform& t, float to, float d) { return moveAxis(t, to, d, false, 0); }
Tween DOMoveX(GameObject* go, float to, float d) {
  return missing(go, "DOMoveX") ? Tween() : DOMoveX(go->transform(), to, d);
}
Tween DOMoveY(Transform& t, float to, float d) { return moveAxis(t, to, d, false, 1); }
Tween DOMoveY(GameObject* go, float to, float d) {
  return missing(go, "DOMoveY") ? Tween() : DOMoveY(go->transform(), to, d);
}
Tween DOLocalMove(Transform& t, Vec3 to, float d) { return move(t, to, d, true); }
Tween DOLocalMove(GameObject* go, Vec3 to, float d) {
  return missing(go, "DOLocalMove") ? Tween() : DOLocalMove(go->transform(), to, d);
}
Tween DOLocalMoveX(Transform& t, float to, float d) { return moveAxis(t, to, d, true, 0); }
Tween DOLocalMoveX(GameObject* go, float to, float d) {
  return missing(go, "DOLocalMoveX") ? Tween() : DOLocalMoveX(go->transform(), to, d);
}
Tween DOLocalMoveY(Transform& t, float to, float d) { return moveAxis(t, to, d, true, 1); }
Tween DOLocalMoveY(GameObject* go, float to, float d) {
  return missing(go, "DOLocalMoveY") ? Tween() : DOLocalMoveY(go->transform(), to, d);
}

Tween DOScale(Transform& t, Vec3 to, float d) {
  return valueTween<Vec3>(ownerOf(t), "scale", scaleGet(&t), scaleSet(&t), to, d);
}
Tween DOScale(GameObject* go, Vec3 to, float d) {
  return missing(go, "DOScale") ? Tween() : DOScale(go->transform(), to, d);
}
Tween DOScale(Transform& t, float to, float d) { return DOScale(t, Vec3{to, to, to}, d); }
// Forwards to the GameObject overload with a Vec3, which does the null check.
Tween DOScale(GameObject* go, float to, float d) { return DOScale(go, Vec3{to, to, to}, d); }

Tween DORotate(Transform& t, float z, float d, RotateMode m) { return rotate(t, z, d, m, false); }
Tween DORotate(GameObject* go, float z, float d, RotateMode m) {
  return missing(go, "DORotate") ? Tween() : DORotate(go->transform(), z, d, m);
}
Tween DOLocalRotate(Transform& t, float z, float d, RotateMode m) { return rotate(t, z, d, m, true); }
Tween DOLocalRotate(GameObject* go, float z, float d, RotateMode m) {
  return missing(go, "DOLocalRotate") ? Tween() : DOLocalRotate(go->transform(), z, d, m);
}

// The duration is used twice: it sets how many legs are built and how long they take together.
Tween DOPunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return pathTween(ownerOf(t), "scale", scaleGet(&t), scaleSet(&t), punchLegs(punch, d, vibrato, elasticity), d);
}
Tween DOPunchScale(GameObject* go, Vec3 punch, float d, int vibrato, float elasticity) {
  return missing(go, "DOPunchScale") ? Tween() : DOPunchScale(go->transform(), punch, d, vibrato, elasticity);
}
Tween DOPunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return pathTween(ownerOf(t), "move", posGet(&t), posSet(&t), punchLegs(punch, d, vibrato, elasticity), d);
}
Tween DOPunchPosition(GameObject* go, Vec3 punch, float d, int vibrato, float elasticity) {
  return missing(go, "DOPunchPosition") ? Tween() : DOPunchPosition(go->transform(), punch, d, vibrato, elasticity);
}

Tween DOShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return pathTween(ownerOf(t), "scale", scaleGet(&t), scaleSet(&t),
                   shakeLegs(Vec3{strength, strength, 0}, d, vibrato, randomness, fadeOut), d);
}
Tween DOShakeScale(GameObject* go, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return missing(go, "DOShakeScale") ? Tween()
                                     : DOShakeScale(go->transform(), d, strength, vibrato, randomness, fadeOut);
}
// Allows different strengths for x and y; the float version uses one value for both.
Tween DOShakeScale(GameObject* go, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  if (missing(go, "DOShakeScale")) return {};
  Transform& t = go->transform();
  return pathTween(ownerOf(t), "scale", scaleGet(&t), scaleSet(&t),
                   shakeLegs(strength, d, vibrato, randomness, fadeOut), d);
}
Tween DOShakePosition(GameObject* go, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  if (missing(go, "DOShakePosition")) return {};
  Transform& t = go->transform();
  return pathTween(ownerOf(t), "move", posGet(&t), posSet(&t),
                   shakeLegs(Vec3{strength, strength, 0}, d, vibrato, randomness, fadeOut), d);
}

namespace {
// Interfaces are not objects themselves: the component behind them carries the lifetime.
template <class I>
bool ownerOfInterface(I* target, const char* what, Owner& out) {
  if (missing(target, what)) return false;
  auto* obj = dynamic_cast<const Object*>(target);
  if (!obj) {
    Log::warning(std::string(what) + ": the target is not a scene component; nothing to tween");
    return false;
  }
  auto* comp = dynamic_cast<const Component*>(target);
  // The cast to const void* gives the address of the complete object, so the stored target is the
  // same whichever interface it was reached through.
  out = {obj->lifetime(), comp ? comp->gameObject() : nullptr, dynamic_cast<const void*>(target), comp};
  return true;
}
}  // namespace

Tween DOFade(Fadeable* f, float endAlpha, float d) {
  Owner o;
  if (!ownerOfInterface(f, "DOFade", o)) return {};
  return valueTween<float>(
      o, "fade", [f] { return f->alpha(); }, [f](float a) { f->setAlpha(a); }, endAlpha, d);
}
Tween DOFade(GameObject* go, float endAlpha, float d) {
  if (missing(go, "DOFade")) return {};
  // Only the one component returned here is faded, even if the object has several that could be.
  auto* f = go->GetComponent<Fadeable>();
  if (!f) {
    Log::warning("DOFade: '" + go->name() + "' has nothing that fades");
    return {};
  }
  return DOFade(f, endAlpha, d);
}
Tween DOColor(Colorable* c, Color to, float d) {
  Owner o;
  if (!ownerOfInterface(c, "DOColor", o)) return {};
  // The blend covers the whole Color, so the alpha of the end colour is part of the target value.
  return valueTween<Color>(
      o, "color", [c] { return c->color(); }, [c](Color v) { c->setColor(v); }, to, d);
}
Tween DOColor(GameObject* go, Color to, float d) {
  if (missing(go, "DOColor")) return {};
  auto* c = go->GetComponent<Colorable>();
  if (!c) {
    Log::warning("DOColor: '" + go->name() + "' has nothing with a colour");
    return {};
  }
  return DOColor(c, to, d);
}

// Another name for FluentTween::To, with the same check for empty functions and the same owner
// rules.
Tween DOValue(std::function<float()> getter, std::function<void(float)> setter, float to, float d,
              const Object& owner) {
  return FluentTween::To(std::move(getter), std::move(setter), to, d, owner);
}

}  // namespace gx
