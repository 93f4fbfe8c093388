// One pooled sound instance of the audio manager: an AudioSource with the caller's volume, a start delay and a place.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace gx {

class GameObject;

class SoundVoice : public Component {
 public:
  std::string group;
  float volume = 1;  // the caller's scale
  float fade = 1;    // playlist crossfades
  bool isSong = false;

  void Awake() override;
  void Update() override;

  // Starts clip after delay seconds of unscaled time; follows target when given, else stays at at.
  void begin(std::shared_ptr<const AudioClip> clip, bool loop, float pitch, float delay, GameObject* target, Vec3 at);
  void halt();
  // Pushes the combined volume and mute to the source.
  void apply(float groupAndBusVolume, bool muted);

  bool pending() const { return pending_; }
  bool playing() const;
  // Waiting to start or sounding: not free for a new sound.
  bool busy() const { return pending_ || playing(); }
  // Playing at this object (set by a follow or at-object play).
  bool playsAt(const GameObject* go) const;
  long startedOrder() const { return order_; }
  AudioSource* source() const { return source_.get(); }

 private:
  void follow();

  Ref<AudioSource> source_;
  std::shared_ptr<const AudioClip> clip_;
  Ref<GameObject> target_;
  bool hasTarget_ = false;
  bool pending_ = false;
  float delayLeft_ = 0;
  long order_ = 0;
  static inline long nextOrder_ = 0;
};

}  // namespace gx
