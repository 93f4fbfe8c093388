// The game's audio manager: named sound groups on pooled voices, mixing buses and playlists, set up from scene data.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/Playlist.h"
#include "engine/audio/SoundGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace gx {

class GameObject;
class PlaylistController;
class SoundVoice;

class MasterAudio : public Component {
 public:
  std::vector<SoundGroup> groups;
  std::vector<AudioBus> buses;
  std::vector<Playlist> playlists;

  void Awake() override;
  void Start() override;

  // The running manager, or null.
  static MasterAudio* instance();
  // A manager runs and has loaded its sounds.
  static bool isReady();

  // Each returns false, with a log line, when nothing will sound (no manager, unknown group, no clip).
  // volume scales the group's own; pitch is kept on the source; delay is in seconds of unscaled time.
  static bool PlaySound(const std::string& group, float volume = 1, float pitch = 1, float delay = 0);
  // Plays at the target's position and follows it; StopSoundsAt(target) stops it.
  static bool PlaySoundFollow(const std::string& group, GameObject* target, float volume = 1, float pitch = 1,
                              float delay = 0);
  // Plays once at a fixed world position.
  static bool PlaySoundAt(const std::string& group, Vec3 position, float volume = 1, float pitch = 1, float delay = 0);
  // Every instance of the group, sounding or waiting on its delay, playlist songs included.
  static void StopAllOfSound(const std::string& group);
  static void StopSoundsAt(const GameObject* target);

  // A mute asked while no manager runs is kept, and the next manager starts with it.
  static void MuteBus(const std::string& bus);
  static void UnmuteBus(const std::string& bus);
  static void SetBusVolume(const std::string& bus, float volume);
  static bool isBusMuted(const std::string& bus);
  // Engine reset: the next run's buses start as their data says.
  static void forgetBusMutes();

  static void MuteAllPlaylists();
  static void UnmuteAllPlaylists();
  static void StopAllPlaylists();
  static PlaylistController* playlistController(const std::string& playlist);

  // Instances of the group sounding now, playlist songs included.
  static int playingCount(const std::string& group);
  // Pooled voices made for the group so far; never more than its "voices".
  static int voiceCount(const std::string& group);

  // Used by the playlist controllers.
  SoundGroup* findGroup(const std::string& name);
  // The group's volume times its bus's; 1 for an unknown group.
  float mixVolume(const std::string& group) const;
  bool groupBusMuted(const std::string& group) const;

 private:
  bool play(const std::string& group, float volume, float pitch, float delay, GameObject* target, Vec3 at);
  SoundVoice* voiceFor(SoundGroup& g);
  AudioBus* findBus(const std::string& name);
  const AudioBus* findBus(const std::string& name) const;
  void configure();
  void waitForLateClips();
  // Pushes volumes and mutes to every voice after a change.
  void refresh();
  static MasterAudio* running(const char* what);
  static void setBusMuted(const std::string& bus, bool muted);

  static inline Ref<MasterAudio> instance_;
  // The last mute asked of each bus by name, for managers that start later.
  static inline std::map<std::string, bool> busMutes_;
  bool ready_ = false;
  bool inert_ = false;
  int lateWait_ = 0;  // the wait for clips that arrive later
  std::map<std::string, Ref<GameObject>> pools_;  // group name -> object holding its voices
  std::vector<Ref<PlaylistController>> controllers_;
};

}  // namespace gx
