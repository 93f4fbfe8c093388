// Song order, end-of-song detection and crossfades of one playlist, all on unscaled time.
#include "engine/audio/PlaylistController.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MasterAudio.h"
#include "engine/audio/SoundVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

void PlaylistController::setup(MasterAudio* master, Playlist list) {
  master_ = master;
  list_ = std::move(list);
  for (int i = 0; i < 2; ++i) {
    if (voices_[i]) continue;
    GameObject* go = GameObject::create(i == 0 ? "song A" : "song B", gameObject());
    voices_[i] = go->AddComponent<SoundVoice>();
  }
  if (!master) return;
  std::erase_if(list_.songs, [&](const std::string& song) {
    if (master->findGroup(song)) return false;
    Log::warning("MasterAudio: playlist '" + list_.name + "' names no sound group '" + song + "'; song skipped");
    return true;
  });
  if (list_.songs.empty()) Log::warning("MasterAudio: playlist '" + list_.name + "' has no song to play");
}

SoundVoice* PlaylistController::voice(int i) const { return i == 0 || i == 1 ? voices_[i].get() : nullptr; }

SoundVoice* PlaylistController::currentVoice() const { return voices_[current_].get(); }

std::string PlaylistController::currentSong() const {
  if (!playing_ || song_ < 0 || song_ >= static_cast<int>(list_.songs.size())) return "";
  return list_.songs[static_cast<size_t>(song_)];
}

int PlaylistController::playingCount(const std::string& group) const {
  int n = 0;
  for (auto& v : voices_)
    if (SoundVoice* sv = v.get(); sv && sv->group == group && sv->playing()) ++n;
  return n;
}

void PlaylistController::applyMix() {
  MasterAudio* m = master_.get();
  for (auto& v : voices_) {
    SoundVoice* sv = v.get();
    if (!sv) continue;
    float mix = m ? m->mixVolume(sv->group) : 1;
    bool busMuted = m && m->groupBusMuted(sv->group);
    sv->apply(mix, muted_ || busMuted);
  }
}

bool PlaylistController::startSong(int i, bool crossfade) {
  MasterAudio* m = master_.get();
  if (!m || i < 0 || i >= static_cast<int>(list_.songs.size())) return false;
  SoundGroup* g = m->findGroup(list_.songs[static_cast<size_t>(i)]);
  auto clip = g ? g->pick() : nullptr;
  if (!clip) return false;
  int slot = crossfade ? 1 - current_ : current_;
  if (!crossfade)
    for (auto& v : voices_)
      if (SoundVoice* sv = v.get()) sv->halt();
  SoundVoice* sv = voices_[slot].get();
  if (!sv) return false;
  // Without a length the end can't be seen, so the song repeats instead of being skipped every frame.
  bool repeat = AudioDevice::get().clipLength(*clip) <= 0;
  if (repeat)
    Log::warning("MasterAudio: the length of '" + clip->path + "' is unknown; playlist '" + list_.name +
                 "' repeats it");
  sv->group = g->name;
  sv->isSong = true;
  sv->volume = 1;
  sv->fade = crossfade ? 0 : 1;
  current_ = slot;
  song_ = i;
  applyMix();
  sv->begin(clip, repeat, 1, 0, nullptr, transform().position());
  if (crossfade) {
    fadeTotal_ = fadeLeft_ = std::max(list_.crossfade, 1e-3f);
  } else {
    fadeTotal_ = fadeLeft_ = 0;
  }
  return true;
}

int PlaylistController::nextIndex() const {
  int n = static_cast<int>(list_.songs.size());
  if (n == 0) return -1;
  if (song_ + 1 < n) return song_ + 1;
  return list_.loop ? 0 : -1;
}

void PlaylistController::Play() {
  Stop();
  wanted_ = true;
  playing_ = true;
  for (int i = 0; i < static_cast<int>(list_.songs.size()); ++i)
    if (startSong(i, false)) return;
  playing_ = false;
}

void PlaylistController::Next() {
  if (!playing_) return;
  bool crossfade = list_.crossfade > 0;
  int n = static_cast<int>(list_.songs.size());
  int next = nextIndex();
  // Songs whose group has no clip are passed over; a full round without one ends the playlist.
  for (int tries = 0; tries < n && next >= 0; ++tries) {
    if (startSong(next, crossfade)) return;
    song_ = next;
    next = nextIndex();
  }
  Stop();
}

void PlaylistController::playIfWanted() {
  if (wanted_ && !playing_) Play();
}

void PlaylistController::Stop() {
  for (auto& v : voices_)
    if (SoundVoice* sv = v.get()) sv->halt();
  wanted_ = false;
  playing_ = false;
  song_ = -1;
  fadeLeft_ = fadeTotal_ = 0;
}

void PlaylistController::Mute() {
  muted_ = true;
  applyMix();
}

void PlaylistController::Unmute() {
  muted_ = false;
  applyMix();
}

void PlaylistController::Update() {
  if (!playing_) return;
  SoundVoice* cur = currentVoice();
  if (!cur) return;
  if (fadeLeft_ > 0) {
    fadeLeft_ -= Time::unscaledDeltaTime();
    float k = fadeLeft_ > 0 && fadeTotal_ > 0 ? fadeLeft_ / fadeTotal_ : 0;
    cur->fade = 1 - k;
    SoundVoice* old = voices_[1 - current_].get();
    if (old) old->fade = k;
    if (fadeLeft_ <= 0) {
      fadeLeft_ = fadeTotal_ = 0;
      if (old) old->halt();
    }
    applyMix();
    return;
  }
  if (!cur->busy()) {
    Next();
    return;
  }
  AudioSource* s = cur->source();
  if (!s || s->loop || !s->clip || cur->pending()) return;
  float length = AudioDevice::get().clipLength(*s->clip);
  if (length <= 0) return;
  // Sources advance after behaviours, so a song that ends within this frame hands over now, without a gap.
  float left = length - (s->time() + Time::unscaledDeltaTime());
  // A song shorter than two crossfades overlaps for half its length, so it is still heard on its own.
  float overlap = list_.crossfade > 0 && nextIndex() >= 0 ? std::min(list_.crossfade, length / 2) : 0;
  if (left <= overlap) Next();
}

}  // namespace gx

using gx::PlaylistController;

// Made by the audio manager for each of its playlists; registered so saved trees name it.
namespace gx {

GX_REGISTER(PlaylistController) {}

}  // namespace gx
