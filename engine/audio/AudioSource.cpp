// Playback state of a sound source, kept on the engine clock so it behaves the same with or without output.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

namespace {
// A NaN or infinite value becomes 0, so a bad number silences the sound instead of reaching the
// device; std::clamp alone would let NaN through.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

// Clamps each factor before multiplying, so one oversized value can't make up for a small one:
// volume 0.8, scale 0.5 and a listener volume of 1.5 give 0.4, not 0.6.
float AudioSource::outputVolume(const Voice& v) const {
  if (mute) return 0;
  return clamp01(volume) * clamp01(v.scale) * clamp01(AudioListener::volume);
}

// Both refusals come before v is touched, so a failed start leaves the voice as the caller had it.
// The missing-clip warning is logged once per source, the disabled one each time.
bool AudioSource::start(Voice& v, std::shared_ptr<const AudioClip> c, bool looping, float scale) {
  if (!c) {
    if (!warnedNoClip_) Log::warning("AudioSource on '" + name() + "' has no clip to play");
    warnedNoClip_ = true;
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::warning("AudioSource on '" + name() + "' can't play while disabled");
    return false;
  }
  AudioDevice& dev = AudioDevice::get();
  v = Voice{};
  v.clip = std::move(c);
  v.loop = looping;
  v.scale = scale;
  v.length = dev.clipLength(*v.clip);
  // Remembered so that tick() adds no time during the frame in which the voice started.
  v.startFrame = Time::frameCount();
  v.channel = dev.play(*v.clip, looping, outputVolume(v));
  AudioSystem::get().add(this);
  return true;
}

// An empty voice has no clip and skips the device call, so halting twice does no harm. The reset
// also drops this voice's hold on the clip.
void AudioSource::halt(Voice& v) {
  if (v.clip) AudioDevice::get().stop(v.channel, *v.clip);
  v = Voice{};
}

void AudioSource::Play() {
  halt(main_);
  playing_ = start(main_, clip, loop, 1);
  // The pause flag is shared with the one-shots, so playing the main clip also lets paused
  // one-shots continue.
  paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  // Built outside the list, so a refused start leaves no empty voice in shots_ for tick() to
  // dereference.
  Voice v;
  if (start(v, std::move(shot), false, volumeScale)) shots_.push_back(std::move(v));
}

void AudioSource::Stop() {
  halt(main_);
  for (Voice& v : shots_) halt(v);
  shots_.clear();
  playing_ = false;
  paused_ = false;
}

void AudioSource::Pause() {
  // Ignored when nothing plays; a flag left set would hold the next one-shot, which doesn't clear
  // it.
  if (playing_ || !shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !shots_.empty()); }

bool AudioSource::tick(Voice& v, float dt, long frame, bool hold) {
  AudioDevice& dev = AudioDevice::get();
  // The device is told only when the hold state changes, while a held voice's clock stands still.
  if (hold != v.held) {
    dev.pause(v.channel, *v.clip, hold);
    v.held = hold;
  }
  if (hold) return true;
  // The frame that started a voice had already passed when it started.
  if (frame != v.startFrame) v.time += dt;
  if (v.loop) {
    // Keeps the overshoot, so the loop stays in step: length 2 and time 5.25 give 1.25. An unknown
    // length of 0 must not reach fmod.
    if (v.length > 0 && v.time >= v.length) v.time = std::fmod(v.time, v.length);
  } else if (v.time >= v.length) {
    return false;
  }
  // Sent on every unheld tick, which is how changes to volume, mute or the listener reach a sound
  // already playing.
  dev.setVolume(v.channel, *v.clip, outputVolume(v));
  return true;
}

void AudioSource::advance(float dt, long frame) {
  bool hold = paused_ || (AudioListener::pause && !ignoreListenerPause);
  if (playing_ && !tick(main_, dt, frame, hold)) {
    halt(main_);
    playing_ = false;
  }
  // The index moves on only when a shot is kept, because erasing shifts the next one into the same
  // place.
  for (size_t i = 0; i < shots_.size();) {
    if (tick(shots_[i], dt, frame, hold)) {
      ++i;
    } else {
      halt(shots_[i]);
      shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!playing_ && shots_.empty()) paused_ = false;
}

void AudioSource::OnEnable() {
  AudioSystem::get().add(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  AudioSystem::get().remove(this);
}

// The system holds raw pointers, so the source must leave its list before it goes away.
void AudioSource::OnDestroy() {
  Stop();
  AudioSystem::get().remove(this);
}

}  // namespace gx

using gx::AudioSource;

namespace gx {

GX_REGISTER(AudioSource) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .field("rolloffMode", &AudioSource::rolloffMode);
  t.method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop)
      .method("Pause", &AudioSource::Pause)
      .method("UnPause", &AudioSource::UnPause);
}

}  // namespace gx
