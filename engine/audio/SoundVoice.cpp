// A pooled sound instance: delayed starts on unscaled time and following the object it plays at.
#include "engine/audio/SoundVoice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

// Runs one reusable voice around an AudioSource on its own object. begin() ends the previous use
// and either plays at once or leaves the voice pending; Update() then counts the delay down and
// copies the target's position, and halt() cancels both. A change to volume or fade reaches the
// source when apply() is next called.
void SoundVoice::Awake() {
  AudioSource* s = GetComponent<AudioSource>();
  if (!s) s = gameObject()->AddComponent<AudioSource>();
  s->playOnAwake = false;
  source_ = s;
}

void SoundVoice::begin(std::shared_ptr<const AudioClip> clip, bool loop, float pitch, float delay, GameObject* target,
                       Vec3 at) {
  // halt() also clears the target and delay, so it must run before the new ones are stored.
  halt();
  AudioSource* s = source_.get();
  if (!s) return;
  clip_ = std::move(clip);
  s->clip = clip_;
  s->loop = loop;
  s->pitch = pitch;
  target_ = target;
  hasTarget_ = target != nullptr;
  if (!hasTarget_) transform().setPosition(at);
  follow();
  order_ = ++nextOrder_;
  delayLeft_ = delay;
  pending_ = delay > 0;
  if (!pending_) s->Play();
}

void SoundVoice::halt() {
  pending_ = false;
  delayLeft_ = 0;
  if (AudioSource* s = source_.get()) s->Stop();
  target_.reset();
  hasTarget_ = false;
}

void SoundVoice::apply(float groupAndBusVolume, bool muted) {
  AudioSource* s = source_.get();
  if (!s) return;
  s->volume = volume * fade * groupAndBusVolume;
  s->mute = muted;
}

bool SoundVoice::playing() const {
  AudioSource* s = source_.get();
  return s && s->isPlaying();
}

// A target that is gone reads as null, so a null go must not match it.
bool SoundVoice::playsAt(const GameObject* go) const { return go && hasTarget_ && target_.get() == go; }

void SoundVoice::follow() {
  if (GameObject* t = target_.get()) transform().setPosition(t->transform().position());
}

void SoundVoice::Update() {
  follow();
  if (!pending_) return;
  // A 0.05 s delay at 0.02 s per frame starts on the third update.
  delayLeft_ -= Time::unscaledDeltaTime();
  if (delayLeft_ > 0) return;
  pending_ = false;
  if (AudioSource* s = source_.get()) s->Play();
}

}  // namespace gx

using gx::SoundVoice;

// Made by the audio manager only; registered so saved trees name it.
namespace gx {

GX_REGISTER(SoundVoice) {}

}  // namespace gx
