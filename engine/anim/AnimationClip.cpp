// Clip data: reading and writing it, wrapping a playhead, and writing sampled values onto an object.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/Fadeable.h"

namespace gx {

namespace {

// Several names may map to one property. "position.x" and "localPosition.x" load alike, and both
// drive the local position in SampleAnimation.
struct PropertyName {
  const char* name;
  AnimationClip::Property property;
};
// The first name of each property is the one written back.
constexpr PropertyName kProperties[] = {
    {"localPosition.x", AnimationClip::Property::PositionX},
    {"localPosition.y", AnimationClip::Property::PositionY},
    {"localPosition.z", AnimationClip::Property::PositionZ},
    {"localScale.x", AnimationClip::Property::ScaleX},
    {"localScale.y", AnimationClip::Property::ScaleY},
    {"localScale.z", AnimationClip::Property::ScaleZ},
    {"rotation.z", AnimationClip::Property::RotationZ},
    {"alpha", AnimationClip::Property::Alpha},
    {"position.x", AnimationClip::Property::PositionX},
    {"position.y", AnimationClip::Property::PositionY},
    {"position.z", AnimationClip::Property::PositionZ},
    {"scale.x", AnimationClip::Property::ScaleX},
    {"scale.y", AnimationClip::Property::ScaleY},
    {"scale.z", AnimationClip::Property::ScaleZ},
    {"rotation", AnimationClip::Property::RotationZ},
    {"localEulerAngles.z", AnimationClip::Property::RotationZ},
    {"color.a", AnimationClip::Property::Alpha},
};

struct WrapName {
  const char* name;
  AnimationClip::WrapMode mode;
};
// Names must be lower case, since fromJson lowers its input before comparing. The order matters as
// well: toJson writes the first name of a mode, so a clip read as "clamp" is saved as "once".
constexpr WrapName kWraps[] = {
    {"once", AnimationClip::WrapMode::Once},         {"loop", AnimationClip::WrapMode::Loop},
    {"pingpong", AnimationClip::WrapMode::PingPong}, {"clampforever", AnimationClip::WrapMode::ClampForever},
    {"default", AnimationClip::WrapMode::Once},      {"clamp", AnimationClip::WrapMode::Once},
};

std::string lower(std::string s) {
  // The cast matters because tolower is undefined for negative values, which a plain char may hold
  // for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Holds strong references, so a loaded clip stays in memory until clearCache even when nothing
// plays it.
std::map<std::string, std::shared_ptr<const AnimationClip>>& cache() {
  static std::map<std::string, std::shared_ptr<const AnimationClip>> c;
  return c;
}

}  // namespace

float AnimationClip::wrapTime(WrapMode mode, float t, float length) {
  // Also keeps fmod below from dividing by zero, which would give NaN.
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::Loop: {
      // fmod keeps the sign of t, hence the correction: with length 1, a time of -0.25 becomes
      // 0.75. A time of exactly 1 becomes 0, so a loop's end shows its first frame.
      float w = std::fmod(t, length);
      return w < 0 ? w + length : w;
    }
    case WrapMode::PingPong: {
      // One period is there and back, twice the length, and the second half is mirrored. With
      // length 1, a time of 1.25 gives 0.75, and -0.25 first becomes 1.75 and then 0.25.
      float w = std::fmod(t, 2 * length);
      if (w < 0) w += 2 * length;
      return w <= length ? w : 2 * length - w;
    }
    // Both modes give the same pose; they differ in Animation::Update, which stops a Once clip at
    // its end and lets ClampForever hold it.
    case WrapMode::Once:
    case WrapMode::ClampForever:
      return t < 0 ? 0 : t > length ? length : t;
  }
  return t;
}

bool AnimationClip::animatesAlpha() const {
  for (auto& b : curves)
    if (b.property == Property::Alpha) return true;
  return false;
}

// Starts from the object's current transform, so a clip that animates just x writes y and z back
// unchanged. Transform curves are gathered first and each setter is called at most once. If two
// curves name the same property, the later one wins.
void AnimationClip::SampleAnimation(GameObject& go, float time) const {
  Transform& tr = go.transform();
  Vec3 p = tr.localPosition(), s = tr.localScale();
  float rot = tr.localRotation();
  bool moved = false, scaled = false, turned = false;
  Fadeable* fade = nullptr;
  for (auto& b : curves) {
    float v = b.curve.Evaluate(time);
    switch (b.property) {
      case Property::PositionX:
        p.x = v;
        moved = true;
        break;
      case Property::PositionY:
        p.y = v;
        moved = true;
        break;
      case Property::PositionZ:
        p.z = v;
        moved = true;
        break;
      case Property::ScaleX:
        s.x = v;
        scaled = true;
        break;
      case Property::ScaleY:
        s.y = v;
        scaled = true;
        break;
      case Property::ScaleZ:
        s.z = v;
        scaled = true;
        break;
      case Property::RotationZ:
        rot = v;
        turned = true;
        break;
      case Property::Alpha:
        // Looked up only when an alpha curve turns up. Without a Fadeable the value is dropped
        // silently, as Animation gives the warning.
        if (!fade) fade = go.GetComponent<Fadeable>();
        if (fade) fade->setAlpha(v);
        break;
    }
  }
  // Only the properties the clip names are touched, so scripts may own the rest.
  if (moved) tr.setLocalPosition(p);
  if (scaled) tr.setLocalScale(s);
  if (turned) tr.setLocalRotation(rot);
}

// Returns null only when the data is not an object. Other problems are logged and skipped, so a
// clip with one bad curve still plays the rest.
std::shared_ptr<AnimationClip> AnimationClip::fromJson(const Json& j, const std::string& where) {
  if (!j.is_object()) {
    Log::warning(where + ": a clip must be an object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  if (j.contains("name") && j["name"].is_string()) clip->name = j["name"].get<std::string>();
  std::string at = where + (clip->name.empty() ? "" : " clip '" + clip->name + "'");
  // An absent wrapMode keeps the clip's default without a word, and an unknown one keeps it with a
  // warning.
  if (j.contains("wrapMode")) {
    bool known = false;
    if (j["wrapMode"].is_string()) {
      std::string w = lower(j["wrapMode"].get<std::string>());
      for (auto& n : kWraps)
        if (w == n.name) {
          clip->wrapMode = n.mode;
          known = true;
        }
    }
    if (!known) Log::warning(at + ": unknown wrapMode " + j["wrapMode"].dump() + "; playing once");
  }
  if (j.contains("curves") && j["curves"].is_array()) {
    for (auto& c : j["curves"]) {
      std::string prop =
          c.is_object() && c.contains("property") && c["property"].is_string() ? c["property"].get<std::string>() : "";
      const PropertyName* found = nullptr;
      for (auto& n : kProperties)
        if (prop == n.name) found = &n;
      if (!found) {
        Log::warning(at + ": curve for unknown property '" + prop + "' skipped");
        continue;
      }
      clip->curves.push_back({found->property, AnimationCurve::fromJson(c, at + " " + prop)});
    }
  } else {
    Log::warning(at + ": no \"curves\" array; the clip does nothing");
  }
  // The length defaults to the latest key of all curves: curves ending at 0.5 and 1.2 give 1.2. An
  // explicit "length" replaces it and may be shorter, which cuts off the tail. With no curves it
  // is 0, and wrapTime then returns 0.
  float last = 0;
  for (auto& b : clip->curves) last = std::max(last, b.curve.lastKeyTime());
  clip->length = last;
  if (j.contains("length")) {
    if (j["length"].is_number() && j["length"].get<float>() >= 0)
      clip->length = j["length"].get<float>();
    else
      Log::warning(at + ": length " + j["length"].dump() + " is not usable; using the last key time");
  }
  return clip;
}

// Takes a path relative to the resource root, without ".json", which is also the cache key.
// Repeated loads share one clip. Failures are not cached, so the next load tries the file again
// and logs again.
std::shared_ptr<const AnimationClip> AnimationClip::load(const std::string& path) {
  auto& c = cache();
  if (auto it = c.find(path); it != c.end()) return it->second;
  auto file = Resources::root() / (path + ".json");
  std::ifstream in(file);
  if (!in) {
    Log::error("AnimationClip: no clip at '" + path + "' (" + file.string() + ")");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string err;
  auto data = parseJson(text.str(), &err);
  if (!data) {
    Log::error("AnimationClip: '" + path + "' is not valid JSON: " + err);
    return nullptr;
  }
  auto clip = fromJson(*data, "AnimationClip '" + path + "'");
  if (!clip) return nullptr;
  // Remembering the path lets Animation save the clip as a reference and not as inline data.
  clip->path = path;
  // The last path segment becomes the name: "anim/spin" gives "spin". Without a slash, npos + 1
  // wraps to 0 and the whole path is used.
  if (clip->name.empty()) clip->name = path.substr(path.find_last_of('/') + 1);
  // Stored last, once path and name are filled in, because from here on the clip is shared as
  // const.
  c[path] = clip;
  return clip;
}

// Clips still held elsewhere stay valid, but the next load reads the file again and returns a
// different object.
void AnimationClip::clearCache() { cache().clear(); }

// Writes the length even if it came from the keys, so a reload takes it as explicit. The path is
// not written.
Json AnimationClip::toJson() const {
  Json out = {{"name", name}, {"length", length}};
  for (auto& n : kWraps)
    if (n.mode == wrapMode) {
      out["wrapMode"] = n.name;
      break;
    }
  Json cs = Json::array();
  for (auto& b : curves) {
    Json c = b.curve.toJson();
    for (auto& n : kProperties)
      if (n.property == b.property) {
        c["property"] = n.name;
        break;
      }
    cs.push_back(c);
  }
  out["curves"] = cs;
  return out;
}

}  // namespace gx
