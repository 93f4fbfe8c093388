// Class-level sound calls over the audio manager, with the one-in-N rule of the random shots.
#include "shell/audio/AudioMasterManager.h"

#include "engine/audio/MasterAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

void AudioMasterManager::Awake() {
  // Only whole trees survive a scene change; kept under a scene object it would take that scene along.
  if (gameObject()->parent()) {
    gx::Log::warning("AudioMasterManager: '" + name() +
                     "' is moved to the top of its scene so that it alone survives scene changes");
    gameObject()->setParent(nullptr);
  }
  gx::DontDestroyOnLoad(gameObject());
}

bool AudioMasterManager::ready(const std::string& call) {
  if (gx::MasterAudio::isReady()) return true;
  // Dropped, not queued: a sound heard late would belong to a moment that has passed.
  gx::Log::info("AudioMasterManager: sounds are not ready; " + call + " dropped");
  return false;
}

bool AudioMasterManager::rolled(int random) { return random <= 0 || gx::Random::Range(0, random) == 0; }

void AudioMasterManager::Shot(const std::string& clip) {
  if (ready("Shot(\"" + clip + "\")")) gx::MasterAudio::PlaySound(clip, 1, 1, 0);
}

void AudioMasterManager::Shot(const std::string& clip, int random) {
  if (ready("Shot(\"" + clip + "\")") && rolled(random)) gx::MasterAudio::PlaySound(clip, 1, 1, 0);
}

void AudioMasterManager::Shot(const std::string& clip, gx::Transform* transform, int random) {
  if (ready("Shot(\"" + clip + "\")") && rolled(random))
    gx::MasterAudio::PlaySoundFollow(clip, transform ? &transform->gameObject() : nullptr, 1, 1, 0);
}

void AudioMasterManager::Shot(const std::string& clip, gx::Transform* at) {
  if (ready("Shot(\"" + clip + "\")"))
    gx::MasterAudio::PlaySoundFollow(clip, at ? &at->gameObject() : nullptr, 1, 1, 0);
}

void AudioMasterManager::Shot(const std::string& clip, gx::Vec3 pos, int random) {
  if (ready("Shot(\"" + clip + "\")") && rolled(random)) gx::MasterAudio::PlaySoundAt(clip, pos, 1, 1, 0);
}

void AudioMasterManager::Shot(const std::string& clip, gx::Vec3 pos, int random, float delay) {
  if (ready("Shot(\"" + clip + "\")") && rolled(random)) gx::MasterAudio::PlaySoundAt(clip, pos, 1, 1, delay);
}

void AudioMasterManager::StopBG() {
  if (ready("StopBG()")) gx::MasterAudio::StopAllOfSound("BGGame");
}

void AudioMasterManager::Stop(const std::string& clip) {
  if (ready("Stop(\"" + clip + "\")")) gx::MasterAudio::StopAllOfSound(clip);
}

void AudioMasterManager::Mute(bool value) {
  if (!ready(value ? "Mute(true)" : "Mute(false)")) return;
  if (value)
    gx::MasterAudio::MuteAllPlaylists();
  else
    gx::MasterAudio::UnmuteAllPlaylists();
}

void AudioMasterManager::StopAllTag(const std::string& tag) {
  if (!ready("StopAllTag(\"" + tag + "\")")) return;
  for (gx::GameObject* go : gx::GameObject::FindGameObjectsWithTag(tag)) gx::MasterAudio::StopSoundsAt(go);
}

}  // namespace gravenix

using gravenix::AudioMasterManager;

namespace gravenix {

GX_REGISTER(AudioMasterManager) {}

}  // namespace gravenix
