// Named-argument tweens: reading the argument table, callbacks by name, and replacing a running tween.
#include "engine/tween/ArgTween.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace gx {

// Orders keys without regard to case, so "EaseType" and "easetype" count as one key, because
// neither sorts before the other. When one key is a prefix of the other, the shorter comes first:
// "x" before "xy". The unsigned char casts are needed because tolower is undefined for negative
// char values.
bool ArgTween::KeyLess::operator()(const std::string& a, const std::string& b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

namespace {

using Value = ArgTween::Value;
using Args = ArgTween::Args;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Six significant digits at most, so callbacks that receive text see a rounded value: 0.1 becomes
// "0.1", but 1234567 becomes "1.23457e+06".
std::string number(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}

std::string vecText(Vec3 v) { return number(v.x) + "," + number(v.y) + "," + number(v.z); }

// Reads typed values from the table; a value of the wrong type is logged and treated as absent.
struct Reader {
  // Held by reference, so a Reader must not outlive the call that was given the table. Tween
  // callbacks therefore copy the values they need and do not capture the Reader.
  const Args& args;
  std::string where;

  const Value* find(const char* key) const {
    auto it = args.find(key);
    return it == args.end() ? nullptr : &it->second;
  }
  void wrongType(const char* key, const char* want) const {
    Log::warning(where + ": \"" + key + "\" should be " + want + "; ignored");
  }
  // Accepts a plain float or a JSON number. An infinite or NaN float is refused here, because it
  // would otherwise spread into positions and durations.
  std::optional<float> num(const char* key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    if (auto* f = std::get_if<float>(v)) {
      if (std::isfinite(*f)) return *f;
      wrongType(key, "a finite number");
      return std::nullopt;
    }
    if (auto* j = std::get_if<Json>(v); j && j->is_number()) return j->get<float>();
    wrongType(key, "a number");
    return std::nullopt;
  }
  // Numbers count as flags too: 0 is false and any other value is true. Text such as "true" is
  // refused with a warning and gives the fallback.
  bool flag(const char* key, bool fallback = false) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* f = std::get_if<float>(v)) return *f != 0;
    wrongType(key, "true or false");
    return fallback;
  }
  std::optional<Vec3> vec(const char* key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    if (auto* p = std::get_if<Vec3>(v)) return *p;
    // A JSON list needs at least two leading numbers, and a missing third one becomes 0, so [3, 4]
    // reads as (3, 4, 0).
    if (auto* j = std::get_if<Json>(v);
        j && j->is_array() && j->size() >= 2 && (*j)[0].is_number() && (*j)[1].is_number())
      return Vec3{(*j)[0].get<float>(), (*j)[1].get<float>(), j->size() > 2 ? (*j)[2].get<float>() : 0.f};
    wrongType(key, "a Vec3");
    return std::nullopt;
  }
  // A name is looked up when the table is read, not when the tween later uses the object. A
  // reference whose object is gone gives null without a log line, while an unknown name is logged.
  GameObject* object(const char* key) const {
    const Value* v = find(key);
    if (!v) return nullptr;
    if (auto* r = std::get_if<Ref<GameObject>>(v)) return r->get();
    if (auto* s = std::get_if<std::string>(v)) {
      GameObject* g = GameObject::Find(*s);
      if (!g) Log::warning(where + ": \"" + key + "\" names '" + *s + "', which is not in any scene");
      return g;
    }
    wrongType(key, "an object");
    return nullptr;
  }
  // A missing, unknown or mistyped ease falls back to OutExpo, so a tween still runs with a bad
  // table.
  Ease ease() const {
    const Value* v = find("easetype");
    if (!v) return Ease::OutExpo;
    if (auto* e = std::get_if<Ease>(v)) return *e;
    if (auto* s = std::get_if<std::string>(v)) {
      if (auto e = Easing::fromName(*s)) return *e;
      Log::warning(where + ": unknown easetype '" + *s + "'; using easeOutExpo");
      return Ease::OutExpo;
    }
    wrongType("easetype", "an ease name");
    return Ease::OutExpo;
  }
  ArgTween::LoopType loop() const {
    const Value* v = find("looptype");
    if (!v) return ArgTween::LoopType::none;
    if (auto* l = std::get_if<ArgTween::LoopType>(v)) return *l;
    if (auto* s = std::get_if<std::string>(v)) {
      // Lowercased before comparing, so "pingPong" and "PingPong" both match.
      std::string n = lower(*s);
      if (n == "none") return ArgTween::LoopType::none;
      if (n == "loop") return ArgTween::LoopType::loop;
      if (n == "pingpong") return ArgTween::LoopType::pingPong;
      Log::warning(where + ": unknown looptype '" + *s + "'; playing once");
      return ArgTween::LoopType::none;
    }
    wrongType("looptype", "none, loop or pingPong");
    return ArgTween::LoopType::none;
  }
};

// Callback parameters reach named methods as text.
std::string paramText(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* f = std::get_if<float>(&v)) return number(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* p = std::get_if<Vec3>(&v)) return vecText(*p);
  if (auto* r = std::get_if<Ref<GameObject>>(&v)) return r->get() ? r->get()->name() : "";
  if (auto* j = std::get_if<Json>(&v)) return j->is_string() ? j->get<std::string>() : j->dump();
  return "";
}

// One callback: a function, or a method name sent to the target's behaviours.
struct Callback {
  Value fn;
  Ref<GameObject> target;
  bool targetGiven = false;
  std::string params;
  std::optional<float> paramNumber;
  std::string what;  // "oncomplete", for log lines

  // valueText/f/v carry a value tween's current value; otherwise the params are passed.
  void fire(const std::string* valueText = nullptr, float f = 0, const Vec3* v = nullptr) const {
    // Each function branch tests the function before calling it, since calling an empty
    // std::function throws.
    if (auto* g = std::get_if<std::function<void()>>(&fn)) {
      if (*g) (*g)();
      return;
    }
    if (auto* g = std::get_if<std::function<void(float)>>(&fn)) {
      // A non-null valueText is the sign that a value tween is reporting. Without it the function
      // gets the number from the params, or 0 when the params were not a plain float.
      if (*g) (*g)(valueText ? f : paramNumber.value_or(0));
      return;
    }
    if (auto* g = std::get_if<std::function<void(Vec3)>>(&fn)) {
      if (*g) (*g)(v ? *v : Vec3{});
      return;
    }
    if (auto* g = std::get_if<std::function<void(const std::string&)>>(&fn)) {
      if (*g) (*g)(valueText ? *valueText : params);
      return;
    }
    if (auto* m = std::get_if<std::string>(&fn)) {
      GameObject* to = target.get();
      if (!to) return;  // the target went away: nothing to tell
      if (!SendMessage(to, *m, valueText ? *valueText : params))
        Log::warning("ArgTween " + what + ": no behaviour on '" + to->name() + "' handles '" + *m + "'");
    }
  }
};

// Gives nothing when the key is absent or holds an unusable type, so callers can simply skip the
// hook. The result owns copies of the function and params and can be stored after the argument
// table is gone.
std::optional<Callback> callbackFrom(const Reader& r, GameObject* go, const std::string& name) {
  const Value* fn = r.find(name.c_str());
  if (!fn) return std::nullopt;
  // This list must match the branches in Callback::fire: a type accepted here but not handled
  // there would be dropped silently.
  bool usable = std::holds_alternative<std::string>(*fn) || std::holds_alternative<std::function<void()>>(*fn) ||
                std::holds_alternative<std::function<void(float)>>(*fn) ||
                std::holds_alternative<std::function<void(Vec3)>>(*fn) ||
                std::holds_alternative<std::function<void(const std::string&)>>(*fn);
  if (!usable) {
    r.wrongType(name.c_str(), "a method name or a function");
    return std::nullopt;
  }
  Callback cb;
  cb.fn = *fn;
  cb.what = name;
  std::string targetKey = name + "target", paramsKey = name + "params";
  if (r.find(targetKey.c_str())) {
    cb.targetGiven = true;
    // A target that was named but not found stays empty, so a method name is then sent to nobody
    // instead of falling back to the tweened object.
    cb.target = r.object(targetKey.c_str());
  } else {
    cb.target = go;
  }
  if (const Value* p = r.find(paramsKey.c_str())) {
    cb.params = paramText(*p);
    // The number is kept beside its text so that a function taking a float receives it unrounded.
    if (auto* f = std::get_if<float>(p)) cb.paramNumber = *f;
  }
  return cb;
}

// Signed turn in degrees from a to b, in the range above -180 up to and including 180. From 350 to
// 10, fmod gives -340 and adding 360 gives 20; from 10 to 350, 340 becomes -20. An exact half turn
// comes out as +180.
float shortestTurn(float a, float b) {
  float d = std::fmod(b - a, 360.f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// The parts every named tween shares: owner, clock settings and the start/update/complete callbacks.
std::shared_ptr<TweenCore> newTween(GameObject* go, const Reader& r, const char* kind) {
  auto core = std::make_shared<TweenCore>();
  core->library = TweenCore::Library::Named;
  // Stop, Count and replaceRunning all filter on this mark, so they leave tweens with any other
  // library value alone.
  core->owner = go->lifetime();
  core->object = go;
  core->target = go;
  // Must be lowercase, because kindMatches lowercases the caller's text before comparing it with
  // this.
  core->kind = kind;
  // Stays at one second when "time" is missing or of the wrong type. The move tweens may replace
  // it in capture when a speed is given.
  core->duration = 1;
  if (auto t = r.num("time")) {
    if (*t < 0) Log::warning(r.where + ": negative time; finishing at once");
    core->duration = std::max(0.f, *t);
  }
  if (auto d = r.num("delay")) core->delay = std::max(0.f, *d);
  core->ease = r.ease();
  switch (r.loop()) {
    case ArgTween::LoopType::none:
      core->loops = 1;
      break;
    case ArgTween::LoopType::loop:
      core->loops = -1;
      core->loopType = LoopType::Restart;
      break;
    case ArgTween::LoopType::pingPong:
      core->loops = -1;
      core->loopType = LoopType::Yoyo;
      break;
  }
  core->unscaled = r.flag("ignoretimescale");
  // A tween lives on its object like a behaviour: it waits while the object is inactive.
  core->pauseWhileInactive = true;
  core->delayEveryLoop = true;
  if (auto cb = callbackFrom(r, go, "onstart")) core->onStart = [cb = *cb] { cb.fire(); };
  // Every cycle of a looping tween completes, so the completion callback follows each one.
  if (auto cb = callbackFrom(r, go, "oncomplete")) core->onStepComplete = [cb = *cb] { cb.fire(); };
  // ValueTo installs its own update hook that passes the current value, so the generic one is left
  // out for that kind. The std::string makes this a comparison of text rather than of pointers.
  if (kind != std::string("value"))
    if (auto cb = callbackFrom(r, go, "onupdate")) core->onUpdate = [cb = *cb] { cb.fire(); };
  return core;
}

// A new move, scale or rotate tween takes over from the one already running on the object.
void replaceRunning(TweenCore* self) {
  TweenSystem::get().kill([self](const TweenCore& t) {
    return &t != self && t.library == TweenCore::Library::Named && t.object == self->object && t.kind == self->kind &&
           t.started();
  });
}

// Which axes a table names, and their values.
struct Axes {
  bool set[3] = {false, false, false};
  Vec3 v;
  bool any() const { return set[0] || set[1] || set[2]; }
  void all(Vec3 p) {
    v = p;
    set[0] = set[1] = set[2] = true;
  }
  // Takes the named axes from v and the rest from base: with only y set to 9, a base of (1, 2, 3)
  // gives (1, 9, 3).
  Vec3 over(Vec3 base) const { return {set[0] ? v.x : base.x, set[1] ? v.y : base.y, set[2] ? v.z : base.z}; }
};

// The vector key is read first and single axes override it, so position (1, 2, 3) with x = 5 gives
// (5, 2, 3). A vector names all three axes, even when its z was filled in as 0. An object's
// position is sampled once here, so the tween does not follow it afterwards.
Axes axesFrom(const Reader& r, const char* vecKey, bool islocal) {
  Axes a;
  if (const Value* p = r.find(vecKey)) {
    if (auto* ref = std::get_if<Ref<GameObject>>(p)) {
      if (GameObject* g = ref->get())
        a.all(islocal ? g->transform().localPosition() : g->transform().position());
      else
        Log::warning(r.where + ": \"" + vecKey + "\" object is gone");
    } else if (auto v = r.vec(vecKey)) {
      a.all(*v);
    }
  }
  const char* names[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i)
    if (auto f = r.num(names[i])) {
      a.set[i] = true;
      (i == 0 ? a.v.x : i == 1 ? a.v.y : a.v.z) = *f;
    }
  return a;
}

// Writes only the named axes. Callers pass the object's live value in out, so whatever else drives
// the other axes during the tween is kept.
void blendAxes(const Axes& which, Vec3 from, Vec3 to, float e, Vec3& out) {
  Vec3 m = e >= 1 ? to : Vec3::lerp(from, to, e);
  if (which.set[0]) out.x = m.x;
  if (which.set[1]) out.y = m.y;
  if (which.set[2]) out.z = m.z;
}

// Entry points that take a table check this before building a Reader, because its log prefix
// already calls go->name().
bool ready(GameObject* go, const char* fn) {
  if (go) return true;
  Log::warning(std::string("ArgTween.") + fn + ": no object; nothing to tween");
  return false;
}

// Shared by the capture and apply callbacks through a shared_ptr: capture fills in start and end,
// and apply reads them. Scale tweens use it too and leave local unused.
struct MoveState {
  Axes axes;
  bool local = false;
  Vec3 start, end;
};

// Common to MoveTo and MoveFrom. With endOverride, the table's position and x/y/z are not read
// again, because for MoveFrom they describe where the object starts.
void startMove(GameObject* go, const Args& args, const char* fn, std::optional<Axes> endOverride) {
  Reader r{args, std::string("ArgTween.") + fn + " on '" + go->name() + "'"};
  auto core = newTween(go, r, "move");
  auto st = std::make_shared<MoveState>();
  st->local = r.flag("islocal");
  st->axes = endOverride ? *endOverride : axesFrom(r, "position", st->local);
  if (!st->axes.any()) Log::warning(r.where + ": no position or x/y/z given; the object stays put");
  Transform* tr = &go->transform();
  // A raw pointer on purpose: the core stores the lambdas that use it, and a shared_ptr captured
  // there would form a cycle that keeps the tween alive forever.
  TweenCore* self = core.get();
  // The mere presence of "time" wins over "speed", even if its value turns out to be unusable.
  std::optional<float> speed = r.find("time") ? std::nullopt : r.num("speed");
  core->capture = [st, tr, self, speed] {
    replaceRunning(self);
    // Read in capture rather than at the call, so motion before the tween takes effect is included
    // in the starting point.
    st->start = st->local ? tr->localPosition() : tr->position();
    st->end = st->axes.over(st->start);
    // The distance is known only now. From (0, 0, 0) to (3, 4, 0) at speed 2, the length is 5 and
    // the duration 2.5 seconds. A zero or negative speed leaves the duration as it was.
    if (speed && *speed > 0) self->duration = (st->end - st->start).length() / *speed;
  };
  core->apply = [st, tr](float, float e) {
    Vec3 p = st->local ? tr->localPosition() : tr->position();
    blendAxes(st->axes, st->start, st->end, e, p);
    st->local ? tr->setLocalPosition(p) : tr->setPosition(p);
  };
  TweenSystem::get().add(core);
}

}  // namespace

void ArgTween::MoveTo(GameObject* go, const Args& args) {
  if (ready(go, "MoveTo")) startMove(go, args, "MoveTo", std::nullopt);
}

void ArgTween::MoveTo(GameObject* go, Vec3 position, float time) {
  MoveTo(go, Hash("position", position, "time", time));
}

void ArgTween::MoveFrom(GameObject* go, const Args& args) {
  if (!ready(go, "MoveFrom")) return;
  Reader r{args, "ArgTween.MoveFrom on '" + go->name() + "'"};
  bool local = r.flag("islocal");
  Transform& tr = go->transform();
  Axes from = axesFrom(r, "position", local);
  // Must be read before the jump below, since this resting place becomes the tween's end.
  Vec3 now = local ? tr.localPosition() : tr.position();
  // Jump now, before any delay, so the object never shows at its resting place first.
  Vec3 there = from.over(now);
  local ? tr.setLocalPosition(there) : tr.setPosition(there);
  // Keeps the flags for the named axes but swaps in the resting values. With the object at (5, 2,
  // 0) and x = 0 given, it jumps to (0, 2, 0) and only x travels back to 5.
  Axes back = from;
  back.v = now;
  startMove(go, args, "MoveFrom", back);
}

void ArgTween::MoveFrom(GameObject* go, Vec3 position, float time) {
  MoveFrom(go, Hash("position", position, "time", time));
}

void ArgTween::MoveBy(GameObject* go, const Args& args) {
  if (!ready(go, "MoveBy")) return;
  Reader r{args, "ArgTween.MoveBy on '" + go->name() + "'"};
  auto core = newTween(go, r, "move");
  Axes amount = axesFrom(r, "amount", false);
  // Axes that were not named contribute no movement.
  Vec3 by = amount.over(Vec3::zero());
  bool world = false;
  if (const Value* s = r.find("space")) {
    if (auto* name = std::get_if<std::string>(s))
      world = lower(*name) == "world";
    else
      r.wrongType("space", "\"self\" or \"world\"");
  }
  // delta is the full offset in world space; applied is the part of it already added to the
  // position.
  struct State {
    Vec3 delta, applied;
  };
  auto st = std::make_shared<State>();
  Transform* tr = &go->transform();
  TweenCore* self = core.get();
  std::optional<float> speed = r.find("time") ? std::nullopt : r.num("speed");
  core->capture = [st, tr, by, world, self, speed] {
    replaceRunning(self);
    // In the object's own space the offset turns with it, as a translation along its axes.
    float rot = world ? 0 : tr->rotation() * kDeg2Rad;
    st->delta = {by.x * std::cos(rot) - by.y * std::sin(rot), by.x * std::sin(rot) + by.y * std::cos(rot), by.z};
    st->applied = Vec3::zero();
    if (speed && *speed > 0) self->duration = st->delta.length() / *speed;
  };
  // Moves by the change since the last frame, so other motion of the object adds up with it.
  core->apply = [st, tr](float, float e) {
    // With a delta of 10 on x, e = 0.5 wants 5 and adds 5; e = 0.8 then wants 8 and adds only 3.
    // If e runs backwards, as when a ping-pong returns, the difference is negative and the object
    // moves back.
    Vec3 want = e >= 1 ? st->delta : st->delta * e;
    tr->setPosition(tr->position() + (want - st->applied));
    st->applied = want;
  };
  TweenSystem::get().add(core);
}

void ArgTween::MoveBy(GameObject* go, Vec3 amount, float time) { MoveBy(go, Hash("amount", amount, "time", time)); }

void ArgTween::ScaleTo(GameObject* go, const Args& args) {
  if (!ready(go, "ScaleTo")) return;
  Reader r{args, "ArgTween.ScaleTo on '" + go->name() + "'"};
  auto core = newTween(go, r, "scale");
  auto st = std::make_shared<MoveState>();
  st->axes = axesFrom(r, "scale", true);
  if (!st->axes.any()) Log::warning(r.where + ": no scale or x/y/z given; the scale stays");
  Transform* tr = &go->transform();
  TweenCore* self = core.get();
  // Unlike the move tweens, no speed is read here, so the length comes from "time" or the default.
  core->capture = [st, tr, self] {
    replaceRunning(self);
    st->start = tr->localScale();
    st->end = st->axes.over(st->start);
  };
  core->apply = [st, tr](float, float e) {
    Vec3 s = tr->localScale();
    blendAxes(st->axes, st->start, st->end, e, s);
    tr->setLocalScale(s);
  };
  TweenSystem::get().add(core);
}

void ArgTween::ScaleTo(GameObject* go, Vec3 scale, float time) { ScaleTo(go, Hash("scale", scale, "time", time)); }

void ArgTween::RotateTo(GameObject* go, const Args& args) {
  if (!ready(go, "RotateTo")) return;
  Reader r{args, "ArgTween.RotateTo on '" + go->name() + "'"};
  auto core = newTween(go, r, "rotate");
  // Only the z angle is used; x and y of "rotation" are ignored, and a separate "z" overrides the
  // vector's.
  std::optional<float> z;
  if (auto v = r.vec("rotation")) z = v->z;
  if (auto f = r.num("z")) z = *f;
  if (!z) Log::warning(r.where + ": no rotation or z given; the rotation stays");
  bool local = r.flag("islocal");
  struct State {
    float start = 0, end = 0;
  };
  auto st = std::make_shared<State>();
  Transform* tr = &go->transform();
  TweenCore* self = core.get();
  core->capture = [st, tr, self, z, local] {
    replaceRunning(self);
    st->start = local ? tr->localRotation() : tr->rotation();
    // The end is kept relative to the start and may lie outside 0 to 360: from 350 to a target of
    // 10 it is 370, so plain interpolation takes the 20 degree turn instead of going back through
    // 340.
    st->end = z ? st->start + shortestTurn(st->start, *z) : st->start;
  };
  core->apply = [st, tr, local](float, float e) {
    float a = e >= 1 ? st->end : st->start + (st->end - st->start) * e;
    local ? tr->setLocalRotation(a) : tr->setRotation(a);
  };
  TweenSystem::get().add(core);
}

void ArgTween::RotateTo(GameObject* go, Vec3 rotation, float time) {
  RotateTo(go, Hash("rotation", rotation, "time", time));
}

void ArgTween::ValueTo(GameObject* go, const Args& args) {
  if (!ready(go, "ValueTo")) return;
  Reader r{args, "ArgTween.ValueTo on '" + go->name() + "'"};
  const Value* from = r.find("from");
  const Value* to = r.find("to");
  // Both ends must be the same plain type. A JSON number or list is not converted here, and mixing
  // a number with a Vec3 is refused before any tween is created.
  bool vec = from && to && std::holds_alternative<Vec3>(*from) && std::holds_alternative<Vec3>(*to);
  bool flt = from && to && std::holds_alternative<float>(*from) && std::holds_alternative<float>(*to);
  if (!vec && !flt) {
    Log::warning(r.where + ": \"from\" and \"to\" must both be numbers or both Vec3s; nothing to tween");
    return;
  }
  auto update = callbackFrom(r, go, "onupdate");
  if (!update) Log::warning(r.where + ": no onupdate; the value goes nowhere");
  auto core = newTween(go, r, "value");
  struct State {
    Vec3 a, b;
    bool vec;
    std::optional<Callback> cb;
  };
  auto st = std::make_shared<State>();
  st->vec = vec;
  // A number travels in x with y and z at 0, so one interpolation serves both types. The vec flag
  // later decides whether the text form has one number or three.
  st->a = vec ? std::get<Vec3>(*from) : Vec3{std::get<float>(*from), 0, 0};
  st->b = vec ? std::get<Vec3>(*to) : Vec3{std::get<float>(*to), 0, 0};
  st->cb = update;
  // The value is handed out once per frame, after it lands, through the update callback.
  auto current = std::make_shared<Vec3>(st->a);
  core->apply = [st, current](float, float e) { *current = e >= 1 ? st->b : Vec3::lerp(st->a, st->b, e); };
  core->onUpdate = [st, current] {
    if (!st->cb) return;
    Vec3 v = *current;
    std::string text = st->vec ? vecText(v) : number(v.x);
    // All three forms are passed and the callback picks the one it takes. A function taking a
    // float gets only x of a Vec3 tween, and one taking a Vec3 gets (x, 0, 0) from a number tween.
    st->cb->fire(&text, v.x, &v);
  };
  TweenSystem::get().add(core);
}

namespace {
bool kindMatches(const TweenCore& t, const std::string& type) {
  // "move", "moveto" and "MoveBy" all name move tweens.
  std::string want = lower(type);
  // True when the text begins with the tween's kind: "moveby" begins with "move", but the shorter
  // "mov" does not match.
  return want.rfind(t.kind, 0) == 0;
}
}  // namespace

void ArgTween::Stop(GameObject* go) {
  // Null means nothing to stop; it must not act as a wildcard, since stopping on every object is
  // the job of the overload without arguments.
  if (!go) return;
  // Has no started() test, unlike replaceRunning, so tweens still waiting to begin are stopped
  // too.
  TweenSystem::get().kill(
      [go](const TweenCore& t) { return t.library == TweenCore::Library::Named && t.object == go; });
}

void ArgTween::Stop(GameObject* go, const std::string& type) {
  if (!go) return;
  TweenSystem::get().kill([go, &type](const TweenCore& t) {
    return t.library == TweenCore::Library::Named && t.object == go && kindMatches(t, type);
  });
}

void ArgTween::Stop() {
  TweenSystem::get().kill([](const TweenCore& t) { return t.library == TweenCore::Library::Named; });
}

int ArgTween::Count(GameObject* go) {
  if (!go) return 0;
  // Uses the same filter as Stop, so it counts the tweens that Stop(go) would kill, including
  // those not yet started.
  return TweenSystem::get().count(
      [go](const TweenCore& t) { return t.library == TweenCore::Library::Named && t.object == go; });
}

int ArgTween::Count(GameObject* go, const std::string& type) {
  if (!go) return 0;
  return TweenSystem::get().count([go, &type](const TweenCore& t) {
    return t.library == TweenCore::Library::Named && t.object == go && kindMatches(t, type);
  });
}

}  // namespace gx
