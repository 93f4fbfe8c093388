// A small mixer of decoded clips on channels and one WAV file streamed from disk, into SDL's audio output.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <vector>

namespace gx {

// Every sound the game plays is a PCM WAV file. SDL2_mixer as Debian builds it brings thirteen libraries of its own
// (MIDI synthesis, tracker modules, Opus, Berkeley DB, OpenMP, readline...) that were about two megabytes of the
// game's resident memory for no sound it plays. This mixes as SDL2_mixer does, with its calls and their meaning:
// a clip is converted to the output's format once, when it is loaded (SDL_BuildAudioCVT), and each buffer is the
// stream first, then every channel in order, each added with SDL_MixAudioFormat at its volume.
// Not locked: the caller holds the audio device's lock around every call, as the device holds it around mix().
class SoftMixer {
 public:
  explicit SoftMixer(const SDL_AudioSpec& out);
  ~SoftMixer();
  SoftMixer(const SoftMixer&) = delete;
  SoftMixer& operator=(const SoftMixer&) = delete;

  // The format, rate and channels everything is mixed in.
  const SDL_AudioSpec& output() const { return out_; }

  // Channels: n < 0 asks how many there are; fewer than before stops the ones let go.
  int allocateChannels(int n);
  // A WAV clip decoded and converted to the output's format; null, with SDL's error set, for anything else.
  Mix_Chunk* loadWav(SDL_RWops* rw, bool freeSource) const;
  // Stops every channel playing the chunk; the chunk itself is let go by freeChunk.
  void forget(const Mix_Chunk* c);
  static void freeChunk(Mix_Chunk* c);
  // loops: -1 for ever, n more times after the first. channel -1 takes the first free one. The channel, or -1.
  int play(int channel, Mix_Chunk* c, int loops);
  // channel -1: all of them.
  void halt(int channel);
  void pause(int channel, bool paused);
  // v < 0 asks; the volume before (for -1 the mean over all channels).
  int volume(int channel, int v);
  // channel -1: how many.
  int playing(int channel) const;
  int paused(int channel) const;
  Mix_Chunk* chunk(int channel) const;

  // The one stream: a WAV file read as it plays. Null, with SDL's error set, when the file is not PCM WAV.
  Mix_Music* loadStream(const char* file) const;
  // Stops it first if it is the one playing.
  void forgetStream(const Mix_Music* m);
  static void freeStream(Mix_Music* m);
  // plays: -1 for ever, otherwise how many times through (0 and 1 alike play it once). 0, or -1 on failure.
  int playStream(Mix_Music* m, int plays);
  void haltStream();
  void pauseStream(bool paused);
  int streamVolume(int v);
  bool streamPlaying() const { return stream_ != nullptr; }
  bool streamPaused() const { return streamPaused_; }

  // Fills len bytes of output with what plays, moving everything on by as much.
  void mix(Uint8* out, int len);

 private:
  struct Channel {
    Mix_Chunk* chunk = nullptr;
    Uint32 pos = 0;
    int loops = 0;
    bool playing = false;
    bool paused = false;
    int volume = MIX_MAX_VOLUME;
  };
  struct Stream;
  void mixChannel(Channel& c, Uint8* out, int len) const;
  // False once the stream has played out; got is what it gave before that.
  bool readStream(Uint8* to, int len, int& got);

  SDL_AudioSpec out_;
  std::vector<Channel> channels_;
  Stream* stream_ = nullptr;  // the one playing, owned by whoever loaded it
  int streamPlays_ = 0;
  bool streamPaused_ = false;
  int streamVolume_ = MIX_MAX_VOLUME;
  std::vector<Uint8> scratch_;
};

}  // namespace gx
