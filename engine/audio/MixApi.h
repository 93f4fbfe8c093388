// The mixer functions the sound device uses, with SDL2_mixer's calls and meaning, reached through one table: the
// desktop fills it from its own small mixer (MixApiDesktop.cpp), the browser from SDL2_mixer (MixApiBrowser.cpp).
#pragma once

#include <SDL_mixer.h>

namespace gx {

struct MixApi {
  int (*OpenAudio)(int, Uint16, int, int);
  void (*CloseAudio)();
  int (*AllocateChannels)(int);
  int (*QuerySpec)(int*, Uint16*, int*);
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
  void (*FreeChunk)(Mix_Chunk*);
  int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
  int (*HaltChannel)(int);
  void (*Pause)(int);
  void (*Resume)(int);
  int (*Volume)(int, int);
  int (*Playing)(int);
  int (*Paused)(int);
  Mix_Chunk* (*GetChunk)(int);
  Mix_Music* (*LoadMUS)(const char*);
  void (*FreeMusic)(Mix_Music*);
  int (*PlayMusic)(Mix_Music*, int);
  int (*HaltMusic)();
  void (*PauseMusic)();
  void (*ResumeMusic)();
  int (*VolumeMusic)(int);
  int (*PlayingMusic)();
  int (*PausedMusic)();
};

// Null when there is no mixer to reach: sound then runs silent.
const MixApi* mixApi();

}  // namespace gx
