// A component that plays audio clips: one main clip with play, pause and stop, plus fire-and-forget one-shots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace gx {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // kept for data and game code; playback speed is not changed
  bool loop = false;
  bool playOnAwake = true;  // starts the clip each time the source is enabled
  bool mute = false;
  bool ignoreListenerPause = false;
  // Distance fall-off settings of positioned sound. The game's listener sits with its sources, so they
  // are kept for data and game code and do not change the mix.
  enum class Rolloff { Logarithmic = 0, Linear = 1 };
  float minDistance = 1;
  float maxDistance = 500;
  Rolloff rolloffMode = Rolloff::Logarithmic;

  // Starts the main clip from its beginning.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever is playing; it ends by itself and counts towards isPlaying.
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);

  // False once a non-looping clip's length has elapsed on unscaled time, and while paused by Pause().
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const { return playing_ ? main_.time : 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the audio system once per frame.
  void advance(float unscaledDt, long frame);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    int channel = -1;
    float time = 0;
    float length = 0;
    float scale = 1;
    bool loop = false;
    long startFrame = 0;
    bool held = false;  // paused on the device, by Pause() or by the listener
  };
  bool start(Voice& v, std::shared_ptr<const AudioClip> c, bool looping, float scale);
  void halt(Voice& v);
  float outputVolume(const Voice& v) const;
  // Returns false when a non-looping voice has reached its end.
  bool tick(Voice& v, float dt, long frame, bool hold);

  Voice main_;
  std::vector<Voice> shots_;
  bool playing_ = false;
  bool paused_ = false;
  bool warnedNoClip_ = false;
};

}  // namespace gx
