// Advancing clip playheads each frame, wrap-mode endings, and reading clips from object data.
#include "engine/anim/Animation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Fadeable.h"

namespace gx {

AnimationState* Animation::find(const std::string& name) const {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

// Replacing a clip keeps its AnimationState, so pointers from state() stay valid and a playing
// state goes on with the new clip from time 0. New states live behind unique_ptr, so growing the
// vector does not move them.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) {
    Log::warning("Animation on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "': no clip to add");
    return;
  }
  if (name.empty()) name = clip->name;
  if (AnimationState* s = find(name)) {
    s->clip = std::move(clip);
    s->time = 0;
    return;
  }
  auto s = std::make_unique<AnimationState>();
  s->name = std::move(name);
  s->clip = std::move(clip);
  states_.push_back(std::move(s));
}

// Destroys the state, so pointers obtained from state() for this name must not be used afterwards.
// defaultClip is left as it is; if it named this clip, defaultState falls back to the first one
// remaining.
void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name == name; });
}

std::shared_ptr<const AnimationClip> Animation::GetClip(const std::string& name) const {
  AnimationState* s = find(name);
  return s ? s->clip : nullptr;
}

const AnimationState* Animation::defaultState() const {
  if (!defaultClip.empty())
    if (AnimationState* s = find(defaultClip)) return s;
  return states_.empty() ? nullptr : states_.front().get();
}

AnimationState* Animation::state(const std::string& name) {
  AnimationState* s = find(name);
  if (!s) Log::warning("Animation on '" + gameObject()->name() + "': no clip named '" + name + "'");
  return s;
}

// Only the other playing clips are rewound; the chosen one keeps its time. Playing "a" again at
// 0.4 s carries on from 0.4, while playing "b" sets "a" back to 0.
bool Animation::Play(const std::string& name) {
  AnimationState* s = state(name);
  if (!s) return false;
  for (auto& o : states_)
    if (o.get() != s && o->enabled) {
      o->enabled = false;
      o->time = 0;
    }
  s->enabled = true;
  // Shown at once, so the first frame after Play is already the clip's.
  sampleState(*s);
  return true;
}

bool Animation::Play() {
  const AnimationState* d = defaultState();
  if (!d) {
    Log::warning("Animation on '" + gameObject()->name() + "': no clips to play");
    return false;
  }
  return Play(d->name);
}

// Nothing is sampled here, so the object keeps the pose last written to it.
void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = find(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

bool Animation::IsPlaying(const std::string& name) const {
  AnimationState* s = find(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

// Writes one state's pose. s.time itself stays unwrapped; wrapTime maps it into the clip's range
// for this sample alone. The alpha warning is given once per component, since this runs every
// frame.
void Animation::sampleState(const AnimationState& s) {
  if (!s.clip || !gameObject()) return;
  if (!warnedNoFade_ && s.clip->animatesAlpha() && !GetComponent<Fadeable>()) {
    warnedNoFade_ = true;
    Log::warning("Animation on '" + gameObject()->name() + "': clip '" + s.name +
                 "' animates alpha but nothing on the object fades");
  }
  s.clip->SampleAnimation(*gameObject(), AnimationClip::wrapTime(s.wrap(), s.time, s.length()));
}

void Animation::Sample() {
  for (auto& s : states_)
    if (s->enabled) sampleState(*s);
}

void Animation::Start() {
  // A clip that a script started before Start is left playing.
  if (playAutomatically && !isPlaying() && !states_.empty()) Play();
}

void Animation::Update() {
  float dt = Time::deltaTime();
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled) continue;
    s.time += dt * s.speed;
    // The end depends on direction. With length 1 and speed -1, a time of 0.01 and a step of 0.016
    // give -0.006, which is past the end. Playing backwards thus needs the time set to the length
    // first, or the clip ends on its first update.
    bool pastEnd = s.speed >= 0 ? s.time >= s.length() : s.time <= 0;
    // Only Once stops by itself. The other modes stay enabled, with time running on, until Stop or
    // another Play.
    if (s.wrap() == AnimationClip::WrapMode::Once && pastEnd) {
      // The last frame is shown exactly, then the clip stops and rewinds.
      sampleState(s);
      s.enabled = false;
      s.time = 0;
      continue;
    }
    sampleState(s);
  }
}

namespace {

// A path goes through the shared clip cache, while an inline object makes a new clip each time.
// Returns null when neither works, which the callers skip.
std::shared_ptr<const AnimationClip> clipFromData(const Json& j, const std::string& where) {
  if (j.is_string()) return AnimationClip::load(j.get<std::string>());
  if (j.is_object()) return AnimationClip::fromJson(j, where);
  Log::warning(where + ": a clip is a resource path or an object");
  return nullptr;
}

}  // namespace

}  // namespace gx

using gx::Animation;
using gx::AnimationClip;
using gx::Json;

// "clips": paths ("anim/xyz") or inline clip objects; "clip": the default clip's name, path or data.
namespace gx {

GX_REGISTER(Animation) {
  t.field("playAutomatically", &Animation::playAutomatically)
      .extra(
          [](Animation& a, const Json& j, gx::LoadContext& ctx) {
            std::string where = "Animation in " + ctx.where;
            if (j.contains("clips")) {
              if (!j["clips"].is_array())
                gx::Log::warning(where + ": \"clips\" must be an array");
              else
                for (auto& c : j["clips"])
                  if (auto clip = gx::clipFromData(c, where)) a.AddClip(clip);
            }
            if (j.contains("clip")) {
              const Json& c = j["clip"];
              // "clips" has been read by now, so a string is first tried as the name of an added
              // clip and only then as a resource path. That is what lets a saved defaultClip name
              // resolve on loading.
              if (c.is_string() && a.GetClip(c.get<std::string>())) {
                a.defaultClip = c.get<std::string>();
              } else if (auto clip = gx::clipFromData(c, where)) {
                a.AddClip(clip);
                a.defaultClip = clip->name;
              }
            }
          },
          [](const Animation& a, Json& out, gx::SaveContext&) {
            Json clips = Json::array();
            for (auto& s : a.states()) {
              if (!s->clip) continue;
              if (!s->clip->path.empty() && s->name == s->clip->name)
                clips.push_back(s->clip->path);
              else {
                // Written inline when the clip has no path or was added under another name,
                // because a bare path could not carry that name.
                Json c = s->clip->toJson();
                c["name"] = s->name;
                clips.push_back(c);
              }
            }
            out["clips"] = clips;
            if (!a.defaultClip.empty()) out["clip"] = a.defaultClip;
          });
}

}  // namespace gx
