// The mixer's functions in the browser build, which links SDL2_mixer in.
#include "engine/audio/MixApi.h"

namespace gx {

const MixApi* mixApi() {
  static const MixApi a{Mix_OpenAudio,   Mix_CloseAudio,       Mix_AllocateChannels, Mix_QuerySpec,   Mix_LoadWAV_RW,
                        Mix_FreeChunk,   Mix_PlayChannelTimed, Mix_HaltChannel,      Mix_Pause,       Mix_Resume,
                        Mix_Volume,      Mix_Playing,          Mix_Paused,           Mix_GetChunk,    Mix_LoadMUS,
                        Mix_FreeMusic,   Mix_PlayMusic,        Mix_HaltMusic,        Mix_PauseMusic,  Mix_ResumeMusic,
                        Mix_VolumeMusic, Mix_PlayingMusic,     Mix_PausedMusic};
  return &a;
}

}  // namespace gx
