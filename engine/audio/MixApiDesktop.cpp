// The mixer's functions on the desktop, looked up in SDL2_mixer when the sound device first opens.
#include "engine/audio/MixApi.h"

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace gx {

const MixApi* mixApi() {
  static const MixApi* api = []() -> const MixApi* {
    SharedLibrary lib("libSDL2_mixer-2.0.so.0");
    if (!lib.opened()) {
      Log::warning("No sound: SDL2_mixer cannot be opened (" + lib.error() + "); sound runs silent");
      return nullptr;
    }
    static MixApi a;
    lib.bind(a.OpenAudio, "Mix_OpenAudio");
    lib.bind(a.CloseAudio, "Mix_CloseAudio");
    lib.bind(a.AllocateChannels, "Mix_AllocateChannels");
    lib.bind(a.QuerySpec, "Mix_QuerySpec");
    lib.bind(a.LoadWAV_RW, "Mix_LoadWAV_RW");
    lib.bind(a.FreeChunk, "Mix_FreeChunk");
    lib.bind(a.PlayChannelTimed, "Mix_PlayChannelTimed");
    lib.bind(a.HaltChannel, "Mix_HaltChannel");
    lib.bind(a.Pause, "Mix_Pause");
    lib.bind(a.Resume, "Mix_Resume");
    lib.bind(a.Volume, "Mix_Volume");
    lib.bind(a.Playing, "Mix_Playing");
    lib.bind(a.GetChunk, "Mix_GetChunk");
    lib.bind(a.LoadMUS, "Mix_LoadMUS");
    lib.bind(a.FreeMusic, "Mix_FreeMusic");
    lib.bind(a.PlayMusic, "Mix_PlayMusic");
    lib.bind(a.HaltMusic, "Mix_HaltMusic");
    lib.bind(a.PauseMusic, "Mix_PauseMusic");
    lib.bind(a.ResumeMusic, "Mix_ResumeMusic");
    lib.bind(a.VolumeMusic, "Mix_VolumeMusic");
    lib.bind(a.PlayingMusic, "Mix_PlayingMusic");
    if (!lib.missing().empty()) {
      Log::warning("No sound: SDL2_mixer lacks " + lib.missing() + "; sound runs silent");
      return nullptr;
    }
    return &a;
  }();
  return api;
}

}  // namespace gx
