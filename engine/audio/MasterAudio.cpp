// Setting up the audio manager from data, playing groups on pooled voices, buses and playlist control.
#include "engine/audio/MasterAudio.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/PlaylistController.h"
#include "engine/audio/SoundVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

MasterAudio* MasterAudio::instance() {
  MasterAudio* m = instance_.get();
  return m && !m->isPendingDestroyOrDead() ? m : nullptr;
}

bool MasterAudio::isReady() {
  MasterAudio* m = instance();
  return m && m->ready_;
}

MasterAudio* MasterAudio::running(const char* what) {
  MasterAudio* m = instance();
  if (!m || !m->ready_) {
    Log::warning(std::string("MasterAudio: no audio manager is running; ") + what + " ignored");
    return nullptr;
  }
  return m;
}

void MasterAudio::Awake() {
  if (MasterAudio* other = instance(); other && other != this) {
    inert_ = true;
    Log::info("MasterAudio: an audio manager already runs on '" + other->name() + "'; the one on '" + name() +
              "' stays inert");
    return;
  }
  instance_ = this;
  // Only whole trees survive a scene change; kept under a scene object it would take that scene along.
  if (gameObject()->parent()) {
    Log::warning("MasterAudio: '" + name() +
                 "' is moved to the top of its scene so that it alone survives scene changes");
    gameObject()->setParent(nullptr);
  }
  DontDestroyOnLoad(gameObject());
  configure();
  ready_ = true;
}

void MasterAudio::Start() {
  if (inert_) return;
  for (auto& c : controllers_)
    if (PlaylistController* pc = c.get(); pc && pc->playlist().playOnStart) pc->Play();
}

void MasterAudio::configure() {
  std::set<std::string> seen;
  std::erase_if(buses, [&](const AudioBus& b) {
    if (b.name.empty()) {
      Log::warning("MasterAudio: a bus without a name is skipped");
      return true;
    }
    if (!seen.insert(b.name).second) {
      Log::warning("MasterAudio: bus '" + b.name + "' is listed twice; the first is kept");
      return true;
    }
    return false;
  });
  seen.clear();
  std::erase_if(groups, [&](const SoundGroup& g) {
    if (g.name.empty()) {
      Log::warning("MasterAudio: a sound group without a name is skipped");
      return true;
    }
    if (!seen.insert(g.name).second) {
      Log::warning("MasterAudio: sound group '" + g.name + "' is listed twice; the first is kept");
      return true;
    }
    return false;
  });
  for (AudioBus& b : buses)
    if (auto it = busMutes_.find(b.name); it != busMutes_.end()) b.muted = it->second;
  for (SoundGroup& g : groups) {
    if (!g.bus.empty() && !findBus(g.bus)) {
      Log::warning("MasterAudio: sound group '" + g.name + "' names no bus '" + g.bus +
                   "'; it plays outside the buses");
      g.bus.clear();
    }
    g.clips.clear();
    bool late = false;
    for (const std::string& path : g.variations)
      if (auto clip = Resources::loadAudio(path))
        g.clips.push_back(std::move(clip));
      else
        late = late || Resources::comesLater(path, {".ogg", ".wav"});
    if (late)
      waitForLateClips();
    else if (g.clips.empty())
      Log::warning("MasterAudio: sound group '" + g.name + "' has no playable variation");
  }
  seen.clear();
  for (Playlist& p : playlists) {
    if (p.name.empty()) {
      Log::warning("MasterAudio: a playlist without a name is skipped");
      continue;
    }
    if (!seen.insert(p.name).second) {
      Log::warning("MasterAudio: playlist '" + p.name + "' is listed twice; the first is kept");
      continue;
    }
    GameObject* go = GameObject::create("Playlist " + p.name, gameObject());
    auto* pc = go->AddComponent<PlaylistController>();
    pc->setup(this, p);
    controllers_.emplace_back(pc);
  }
  refresh();
}

// Clips of the browser's second pack (the music) join their groups as they land, and a playlist asked
// to play while they were missing starts then.
void MasterAudio::waitForLateClips() {
  if (lateWait_) return;
  lateWait_ = LateFiles::whenArrived(*this, [this] {
    lateWait_ = 0;
    for (SoundGroup& g : groups)
      for (const std::string& path : g.variations)
        if (std::none_of(g.clips.begin(), g.clips.end(), [&](auto& c) { return c->path == path; }))
          if (auto clip = Resources::loadAudio(path)) g.clips.push_back(std::move(clip));
    for (auto& c : controllers_)
      if (PlaylistController* pc = c.get()) pc->playIfWanted();
  });
}

SoundGroup* MasterAudio::findGroup(const std::string& name) {
  for (SoundGroup& g : groups)
    if (g.name == name) return &g;
  return nullptr;
}

AudioBus* MasterAudio::findBus(const std::string& name) {
  for (AudioBus& b : buses)
    if (b.name == name) return &b;
  return nullptr;
}

const AudioBus* MasterAudio::findBus(const std::string& name) const {
  return const_cast<MasterAudio*>(this)->findBus(name);
}

float MasterAudio::mixVolume(const std::string& group) const {
  for (const SoundGroup& g : groups)
    if (g.name == group) {
      const AudioBus* b = g.bus.empty() ? nullptr : findBus(g.bus);
      return g.volume * (b ? b->volume : 1);
    }
  return 1;
}

bool MasterAudio::groupBusMuted(const std::string& group) const {
  for (const SoundGroup& g : groups)
    if (g.name == group) {
      const AudioBus* b = g.bus.empty() ? nullptr : findBus(g.bus);
      return b && b->muted;
    }
  return false;
}

void MasterAudio::refresh() {
  for (auto& [group, pool] : pools_) {
    GameObject* p = pool.get();
    if (!p) continue;
    float mix = mixVolume(group);
    bool muted = groupBusMuted(group);
    for (auto& child : p->children())
      if (auto* v = child->GetComponent<SoundVoice>()) v->apply(mix, muted);
  }
  for (auto& c : controllers_)
    if (PlaylistController* pc = c.get()) pc->applyMix();
}

SoundVoice* MasterAudio::voiceFor(SoundGroup& g) {
  Ref<GameObject>& pool = pools_[g.name];
  // Prefixed, so scene lookups by name never find a pool instead of a scene object.
  if (!pool) pool = GameObject::create("Group " + g.name, gameObject());
  GameObject* p = pool.get();
  SoundVoice* oldest = nullptr;
  int count = 0;
  for (auto& child : p->children()) {
    auto* v = child->GetComponent<SoundVoice>();
    if (!v) continue;
    ++count;
    if (!v->busy()) return v;
    if (!oldest || v->startedOrder() < oldest->startedOrder()) oldest = v;
  }
  if (count < g.voices) {
    GameObject* go = GameObject::create("voice", p);
    auto* v = go->AddComponent<SoundVoice>();
    v->group = g.name;
    return v;
  }
  // Every voice is busy: the oldest gives way, so a burst of sounds never grows the pool.
  if (oldest) oldest->halt();
  return oldest;
}

bool MasterAudio::play(const std::string& group, float volume, float pitch, float delay, GameObject* target, Vec3 at) {
  SoundGroup* g = findGroup(group);
  if (!g) {
    Log::warning("MasterAudio: no sound group named '" + group + "'");
    return false;
  }
  auto clip = g->pick();
  // A sound of the browser's second pack asked for before it landed plays nothing; that is no fault.
  if (!clip && std::any_of(g->variations.begin(), g->variations.end(),
                           [](auto& path) { return Resources::comesLater(path, {".ogg", ".wav"}); }))
    return false;
  if (!clip) {
    Log::warning("MasterAudio: sound group '" + group + "' has no clip to play");
    return false;
  }
  if (!std::isfinite(volume) || volume < 0 || volume > 1) {
    float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    Log::warning("MasterAudio: volume " + std::to_string(volume) + " for '" + group + "' is outside 0 to 1; using " +
                 std::to_string(v));
    volume = v;
  }
  if (!std::isfinite(pitch) || pitch <= 0) {
    Log::warning("MasterAudio: pitch " + std::to_string(pitch) + " for '" + group + "' is not positive; using 1");
    pitch = 1;
  }
  if (!std::isfinite(delay) || delay < 0) {
    Log::warning("MasterAudio: delay " + std::to_string(delay) + " for '" + group + "' is not a time; using 0");
    delay = 0;
  }
  SoundVoice* v = voiceFor(*g);
  if (!v) return false;
  v->group = g->name;
  v->volume = volume;
  v->fade = 1;
  v->apply(mixVolume(g->name), groupBusMuted(g->name));
  v->begin(clip, false, pitch, delay, target, at);
  return true;
}

bool MasterAudio::PlaySound(const std::string& group, float volume, float pitch, float delay) {
  MasterAudio* m = running("PlaySound");
  return m && m->play(group, volume, pitch, delay, nullptr, m->transform().position());
}

bool MasterAudio::PlaySoundFollow(const std::string& group, GameObject* target, float volume, float pitch,
                                  float delay) {
  MasterAudio* m = running("PlaySoundFollow");
  if (!m) return false;
  if (!target) {
    Log::warning("MasterAudio: '" + group + "' has no object to follow; played at the manager");
    return m->play(group, volume, pitch, delay, nullptr, m->transform().position());
  }
  return m->play(group, volume, pitch, delay, target, target->transform().position());
}

bool MasterAudio::PlaySoundAt(const std::string& group, Vec3 position, float volume, float pitch, float delay) {
  MasterAudio* m = running("PlaySoundAt");
  return m && m->play(group, volume, pitch, delay, nullptr, position);
}

void MasterAudio::StopAllOfSound(const std::string& group) {
  MasterAudio* m = running("StopAllOfSound");
  if (!m) return;
  if (auto it = m->pools_.find(group); it != m->pools_.end())
    if (GameObject* p = it->second.get())
      for (auto& child : p->children())
        if (auto* v = child->GetComponent<SoundVoice>()) v->halt();
  for (auto& c : m->controllers_)
    if (PlaylistController* pc = c.get(); pc && (pc->currentSong() == group || pc->playingCount(group) > 0)) pc->Stop();
}

void MasterAudio::StopSoundsAt(const GameObject* target) {
  MasterAudio* m = running("StopSoundsAt");
  if (!m || !target) return;
  for (auto& [group, pool] : m->pools_)
    if (GameObject* p = pool.get())
      for (auto& child : p->children())
        if (auto* v = child->GetComponent<SoundVoice>(); v && v->playsAt(target)) v->halt();
}

void MasterAudio::MuteBus(const std::string& bus) { setBusMuted(bus, true); }

void MasterAudio::UnmuteBus(const std::string& bus) { setBusMuted(bus, false); }

void MasterAudio::setBusMuted(const std::string& bus, bool muted) {
  // Kept whether or not a manager runs: the player's choice is read at start, often before the scene that
  // brings the manager, and must hold from the manager's first sound.
  busMutes_[bus] = muted;
  MasterAudio* m = instance();
  if (!m || !m->ready_) {
    Log::info(std::string("MasterAudio: no audio manager is running yet; bus '") + bus + "' starts " +
              (muted ? "muted" : "unmuted") + " when one does");
    return;
  }
  AudioBus* b = m->findBus(bus);
  if (!b) {
    Log::warning("MasterAudio: no bus named '" + bus + "' to " + (muted ? "mute" : "unmute"));
    return;
  }
  b->muted = muted;
  m->refresh();
}

void MasterAudio::forgetBusMutes() { busMutes_.clear(); }

void MasterAudio::SetBusVolume(const std::string& bus, float volume) {
  MasterAudio* m = running("SetBusVolume");
  if (!m) return;
  AudioBus* b = m->findBus(bus);
  if (!b) {
    Log::warning("MasterAudio: no bus named '" + bus + "' to set the volume of");
    return;
  }
  if (!std::isfinite(volume) || volume < 0 || volume > 1) {
    float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : b->volume;
    Log::warning("MasterAudio: bus volume " + std::to_string(volume) + " for '" + bus + "' is outside 0 to 1; using " +
                 std::to_string(v));
    volume = v;
  }
  b->volume = volume;
  m->refresh();
}

bool MasterAudio::isBusMuted(const std::string& bus) {
  MasterAudio* m = instance();
  const AudioBus* b = m ? m->findBus(bus) : nullptr;
  return b && b->muted;
}

void MasterAudio::MuteAllPlaylists() {
  if (MasterAudio* m = running("MuteAllPlaylists"))
    for (auto& c : m->controllers_)
      if (PlaylistController* pc = c.get()) pc->Mute();
}

void MasterAudio::UnmuteAllPlaylists() {
  if (MasterAudio* m = running("UnmuteAllPlaylists"))
    for (auto& c : m->controllers_)
      if (PlaylistController* pc = c.get()) pc->Unmute();
}

void MasterAudio::StopAllPlaylists() {
  if (MasterAudio* m = running("StopAllPlaylists"))
    for (auto& c : m->controllers_)
      if (PlaylistController* pc = c.get()) pc->Stop();
}

PlaylistController* MasterAudio::playlistController(const std::string& playlist) {
  MasterAudio* m = instance();
  if (!m) return nullptr;
  for (auto& c : m->controllers_)
    if (PlaylistController* pc = c.get(); pc && pc->playlist().name == playlist) return pc;
  return nullptr;
}

int MasterAudio::playingCount(const std::string& group) {
  MasterAudio* m = instance();
  if (!m) return 0;
  int n = 0;
  if (auto it = m->pools_.find(group); it != m->pools_.end())
    if (GameObject* p = it->second.get())
      for (auto& child : p->children())
        if (auto* v = child->GetComponent<SoundVoice>(); v && v->playing()) ++n;
  for (auto& c : m->controllers_)
    if (PlaylistController* pc = c.get()) n += pc->playingCount(group);
  return n;
}

int MasterAudio::voiceCount(const std::string& group) {
  MasterAudio* m = instance();
  if (!m) return 0;
  auto it = m->pools_.find(group);
  GameObject* p = it == m->pools_.end() ? nullptr : it->second.get();
  return p ? p->childCount() : 0;
}

}  // namespace gx

using gx::MasterAudio;

namespace gx {

GX_REGISTER(MasterAudio) {
  t.field("groups", &MasterAudio::groups)
      .field("buses", &MasterAudio::buses)
      .field("playlists", &MasterAudio::playlists);
}

}  // namespace gx
