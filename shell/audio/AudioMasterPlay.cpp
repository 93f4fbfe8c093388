// Scene controls' play and stop of audio-manager sounds, passed on to the shell's audio wrapper.
#include "shell/audio/AudioMasterPlay.h"

#include "engine/core/TypeRegistry.h"
#include "shell/audio/AudioMasterManager.h"

namespace gravenix {

void AudioMasterPlay::PlayAudio(const std::string& name) { AudioMasterManager::Shot(name); }

void AudioMasterPlay::StopAudio(const std::string& name) { AudioMasterManager::Stop(name); }

}  // namespace gravenix

using gravenix::AudioMasterPlay;

namespace gravenix {

GX_REGISTER(AudioMasterPlay) {
  t.method("PlayAudio", &AudioMasterPlay::PlayAudio).method("StopAudio", &AudioMasterPlay::StopAudio);
}

}  // namespace gravenix
