// The SDL2_mixer functions the sound device uses, reached through one table so the desktop can open the
// library late; the table is filled in MixApiDesktop.cpp or MixApiBrowser.cpp.
#pragma once

#include <SDL_mixer.h>

namespace gx {

// SDL2_mixer and the codec libraries it brings (some thirty) are opened with the sound device, after the first
// picture is shown, rather than at start, where they cost about 15 ms before the window could paint.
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
  Mix_Chunk* (*GetChunk)(int);
  Mix_Music* (*LoadMUS)(const char*);
  void (*FreeMusic)(Mix_Music*);
  int (*PlayMusic)(Mix_Music*, int);
  int (*HaltMusic)();
  void (*PauseMusic)();
  void (*ResumeMusic)();
  int (*VolumeMusic)(int);
  int (*PlayingMusic)();
};

// Null, with one log line, when the library or one of its functions is missing: sound then runs silent.
const MixApi* mixApi();

}  // namespace gx
