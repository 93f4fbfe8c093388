// Scene controls' play and stop of audio-manager sounds, passed on to the shell's audio wrapper.
#include "shell/Scripts/AudioMasterPlay.h"

#include "engine/core/TypeRegistry.h"
#include "shell/Scripts/AudioMasterManager.h"

namespace gravenix {

void AudioMasterPlay::PlayAudio(const std::string& name) { AudioMasterManager::Shot(name); }

void AudioMasterPlay::StopAudio(const std::string& name) { AudioMasterManager::Stop(name); }

bool AudioMasterPlay::onMessage(const std::string& message, const std::string& arg) {
  if (message == "PlayAudio") PlayAudio(arg);
  else if (message == "StopAudio") StopAudio(arg);
  else return false;
  return true;
}

}  // namespace gravenix

using gravenix::AudioMasterPlay;

GX_REGISTER(AudioMasterPlay) {}
