// The app-shell's class-level calls to play and stop audio-manager sounds, dropped until its sounds are ready.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gx {
class Transform;
}

namespace gravenix {

class AudioMasterManager : public gx::Component {
 public:
  void Awake() override;

  // Plays one variation of the group at volume 1, no pitch change, no delay.
  static void Shot(const std::string& clip);
  // With random > 0 it plays only when a uniform integer from 0 to random - 1 comes out 0.
  static void Shot(const std::string& clip, int random);
  // Plays at the transform's position and follows it.
  static void Shot(const std::string& clip, gx::Transform* transform, int random);
  static void Shot(const std::string& clip, gx::Transform* at);
  // Plays once at a fixed world position.
  static void Shot(const std::string& clip, gx::Vec3 pos, int random);
  static void Shot(const std::string& clip, gx::Vec3 pos, int random, float delay);

  // Stops every instance of the music group "BGGame".
  static void StopBG();
  static void Stop(const std::string& clip);
  // true mutes all playlists, false unmutes them.
  static void Mute(bool value);
  // Stops what the audio manager plays at each scene object with the tag.
  static void StopAllTag(const std::string& tag);

 private:
  static bool ready(const std::string& call);
  static bool rolled(int random);
};

}  // namespace gravenix
