// Plays one playlist's songs one after another on two voices, so that a crossfade can overlap them.
#pragma once

#include <string>

#include "engine/audio/Playlist.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gx {

class MasterAudio;
class SoundVoice;

class PlaylistController : public Component {
 public:
  // Called by the manager right after it creates the controller.
  void setup(MasterAudio* master, Playlist list);

  // Starts the first song.
  void Play();
  // Goes on to the next song now (crossfading when the playlist does); stops after the last one unless it loops.
  void Next();
  void Stop();
  // Plays when Play was asked for and not stopped since but no song could start (its clip came later).
  void playIfWanted();
  void Mute();
  void Unmute();

  bool isMuted() const { return muted_; }
  bool isPlaying() const { return playing_; }
  // The sound group of the song playing now, "" when stopped.
  std::string currentSong() const;
  const Playlist& playlist() const { return list_; }
  // Songs of this group sounding now (two during a crossfade between its variations).
  int playingCount(const std::string& group) const;
  // The voice of the song playing now (tests and volume refresh).
  SoundVoice* currentVoice() const;
  SoundVoice* voice(int i) const;
  // Pushes the manager's group and bus levels and this controller's mute to its voices.
  void applyMix();

  void Update() override;

 private:
  // Starts song index i on the idle voice; false when the song can't play.
  bool startSong(int i, bool crossfade);
  int nextIndex() const;

  Ref<MasterAudio> master_;
  Playlist list_;
  Ref<SoundVoice> voices_[2];
  int current_ = 0;  // which voice plays the current song
  int song_ = -1;    // index into the songs
  bool playing_ = false;
  bool wanted_ = false;  // Play asked for and not stopped since
  bool muted_ = false;
  float fadeLeft_ = 0;  // seconds of crossfade still to run
  float fadeTotal_ = 0;
};

}  // namespace gx
