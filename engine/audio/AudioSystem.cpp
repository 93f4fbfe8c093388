// Per-frame clock of the enabled sources; listener settings and kept bus mutes return to their defaults on engine reset.
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MasterAudio.h"
#include "engine/core/Engine.h"

namespace gx {

AudioSystem& AudioSystem::get() {
  static AudioSystem s;
  static bool added = [] {
    Engine::get().addSystem(&s);
    return true;
  }();
  (void)added;
  return s;
}

namespace {
// Registered at start-up, so an engine reset puts the listener back even before any sound was made.
[[maybe_unused]] const bool kRegistered = (AudioSystem::get(), true);
}  // namespace

void AudioSystem::add(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::remove(AudioSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void AudioSystem::onAnimate() {
  const TimeState& t = Engine::get().time();
  // advance() runs no game code, so the list can't change under this loop.
  for (AudioSource* s : sources_) s->advance(t.unscaledDeltaTime, t.frameCount);
}

void AudioSystem::onReset() {
  sources_.clear();
  AudioListener::volume = 1;
  AudioListener::pause = false;
  MasterAudio::forgetBusMutes();
}

}  // namespace gx
