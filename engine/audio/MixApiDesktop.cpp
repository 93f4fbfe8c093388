// The mixer's functions on the desktop: SoftMixer on an SDL audio device, each call under the device's lock.
#include "engine/audio/MixApi.h"

#include <memory>

#include "engine/audio/SoftMixer.h"

namespace gx {

namespace {
// One device at a time, as SDL2_mixer keeps one.
SDL_AudioDeviceID device = 0;
std::unique_ptr<SoftMixer> mixer;

void SDLCALL fill(void*, Uint8* out, int len) { mixer->mix(out, len); }

// The device's lock, so the mixing thread never sees a call half done.
struct Locked {
  Locked() {
    if (device) SDL_LockAudioDevice(device);
  }
  ~Locked() {
    if (device) SDL_UnlockAudioDevice(device);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

int openAudio(int freq, Uint16 format, int channels, int frames) {
  if (device) return 0;
  SDL_AudioSpec want{};
  want.freq = freq;
  want.format = format;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(frames);
  want.callback = fill;
  SDL_AudioSpec have{};
  // As SDL2_mixer opens it: the rate and the channel count the device likes, the sample format asked for.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device) return -1;
  mixer = std::make_unique<SoftMixer>(have);
  mixer->allocateChannels(MIX_CHANNELS);
  SDL_PauseAudioDevice(device, 0);
  return 0;
}

void closeAudio() {
  if (!device) return;
  SDL_CloseAudioDevice(device);  // waits for the mixing thread to end
  device = 0;
  mixer.reset();
}

int allocateChannels(int n) {
  Locked l;
  return mixer ? mixer->allocateChannels(n) : 0;
}

int queryOutput(int* freq, Uint16* format, int* channels) {
  if (!mixer) return 0;
  const SDL_AudioSpec& out = mixer->output();
  if (freq) *freq = out.freq;
  if (format) *format = out.format;
  if (channels) *channels = out.channels;
  return 1;
}

Mix_Chunk* loadWav(SDL_RWops* rw, int freeSource) {
  if (!mixer) {
    if (rw && freeSource) SDL_RWclose(rw);
    SDL_SetError("Audio device hasn't been opened");
    return nullptr;
  }
  return mixer->loadWav(rw, freeSource != 0);
}

void freeChunk(Mix_Chunk* c) {
  {
    Locked l;
    if (mixer) mixer->forget(c);
  }
  SoftMixer::freeChunk(c);
}

int playChannelTimed(int channel, Mix_Chunk* c, int loops, int) {
  Locked l;
  return mixer ? mixer->play(channel, c, loops) : -1;
}

int haltChannel(int channel) {
  Locked l;
  if (mixer) mixer->halt(channel);
  return 0;
}

void pause(int channel) {
  Locked l;
  if (mixer) mixer->pause(channel, true);
}

void resume(int channel) {
  Locked l;
  if (mixer) mixer->pause(channel, false);
}

int volume(int channel, int v) {
  Locked l;
  return mixer ? mixer->volume(channel, v) : 0;
}

int playing(int channel) {
  Locked l;
  return mixer ? mixer->playing(channel) : 0;
}

int paused(int channel) {
  Locked l;
  return mixer ? mixer->paused(channel) : 0;
}

Mix_Chunk* getChunk(int channel) {
  Locked l;
  return mixer ? mixer->chunk(channel) : nullptr;
}

Mix_Music* loadMusic(const char* file) {
  if (!mixer) {
    SDL_SetError("Audio device hasn't been opened");
    return nullptr;
  }
  return mixer->loadStream(file);
}

void freeMusic(Mix_Music* m) {
  {
    Locked l;
    if (mixer) mixer->forgetStream(m);
  }
  SoftMixer::freeStream(m);
}

int playMusic(Mix_Music* m, int plays) {
  Locked l;
  return mixer ? mixer->playStream(m, plays) : -1;
}

int haltMusic() {
  Locked l;
  if (mixer) mixer->haltStream();
  return 0;
}

void pauseMusic() {
  Locked l;
  if (mixer) mixer->pauseStream(true);
}

void resumeMusic() {
  Locked l;
  if (mixer) mixer->pauseStream(false);
}

int volumeMusic(int v) {
  Locked l;
  return mixer ? mixer->streamVolume(v) : MIX_MAX_VOLUME;
}

int playingMusic() {
  Locked l;
  return mixer && mixer->streamPlaying() ? 1 : 0;
}

int pausedMusic() {
  Locked l;
  return mixer && mixer->streamPaused() ? 1 : 0;
}
}  // namespace

const MixApi* mixApi() {
  static const MixApi a{openAudio,   closeAudio, allocateChannels, queryOutput,  loadWav,      freeChunk,
                        playChannelTimed, haltChannel, pause,     resume,      volume,       playing,
                        paused,      getChunk,   loadMusic,        freeMusic,   playMusic,    haltMusic,
                        pauseMusic,  resumeMusic, volumeMusic,     playingMusic, pausedMusic};
  return &a;
}

}  // namespace gx
