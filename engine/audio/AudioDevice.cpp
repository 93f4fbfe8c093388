// Mixer device lifetime, lazily decoded chunks cached on their clips, and clip lengths known without playback.
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/MixApi.h"
#include "engine/core/Log.h"

namespace gx {

namespace {
// Only called once the device is open, which needs the library.
const MixApi& mix() { return *mixApi(); }

// A decoded chunk remembers which opening of the device it was made for, as formats may differ.
struct ChunkHolder {
  // Works out the length from the device's format, because the mixer converts a chunk to that
  // format on loading. With 16-bit stereo at 44100 Hz a frame is 4 bytes, so 352800 bytes are
  // 88200 frames, or 2 seconds. The length stays 0 if the format cannot be queried.
  ChunkHolder(Mix_Chunk* c, int g) : chunk(c), generation(g) {
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    if (mix().QuerySpec(&freq, &fmt, &chans) && freq > 0 && chans > 0) {
      int bytesPerFrame = (SDL_AUDIO_BITSIZE(fmt) / 8) * chans;
      if (bytesPerFrame > 0)
        length = static_cast<float>(c->alen) / static_cast<float>(bytesPerFrame) / static_cast<float>(freq);
    }
  }
  // The destructor frees the chunk, so a copy would free it twice.
  ChunkHolder(const ChunkHolder&) = delete;
  ChunkHolder& operator=(const ChunkHolder&) = delete;
  ~ChunkHolder() { mix().FreeChunk(chunk); }
  Mix_Chunk* chunk;
  int generation;
  float length = 0;
};
}  // namespace

AudioDevice& AudioDevice::get() {
  static AudioDevice d;
  return d;
}

bool AudioDevice::open(int channels) {
  if (open_) return true;
  if (!mixApi()) return false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::warning(std::string("No sound device (") + SDL_GetError() + "); sound runs silent");
      return false;
    }
    sdlAudioInitHere_ = true;
  }
  // The mixer's thread wakes once a buffer, sound or not: 2048 frames (46 ms) wake it 22 times a second instead
  // of 43, and a button's click still sounds within about a frame or three of the press.
  if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    Log::warning(std::string("Sound device couldn't be opened (") + Mix_GetError() + "); sound runs silent");
    if (sdlAudioInitHere_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInitHere_ = false;
    return false;
  }
  channels_ = mix().AllocateChannels(std::max(1, channels));
  open_ = true;
  failed_.clear();  // another device may decode what the last one couldn't
  ++generation_;
  return true;
}

void AudioDevice::openSilent() { close(); }

void AudioDevice::close() {
  if (!open_) return;
  // The stream is freed and the channels halted while the mixer is still open; open_ is cleared
  // only afterwards.
  dropStream();
  mix().HaltChannel(-1);
  mix().CloseAudio();
  if (sdlAudioInitHere_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlAudioInitHere_ = false;
  open_ = false;
  channels_ = 0;
}

void* AudioDevice::chunkOf(const AudioClip& clip) {
  if (!open_) return nullptr;
  // The generation is compared before the cached chunk is used, since one made for another opening
  // may have the wrong sample format.
  if (auto* h = static_cast<ChunkHolder*>(clip.chunk.get()); h && h->generation == generation_) return h->chunk;
  // A file that failed is not tried or logged again until the next successful open clears the set.
  if (failed_.count(clip.file.string())) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(clip.file.string().c_str(), "rb");
  // The 1 hands rw to the mixer, which closes it whether or not decoding works.
  Mix_Chunk* c = rw ? mix().LoadWAV_RW(rw, 1) : nullptr;
  if (!c) {
    failed_.insert(clip.file.string());
    Log::error("Audio clip '" + clip.path + "' couldn't be decoded: " + Mix_GetError());
    return nullptr;
  }
  clip.chunk = std::make_shared<ChunkHolder>(c, generation_);
  return c;
}

// Tries the cheapest source first: the length stored on the clip, then the decoded chunk, then the
// lengths by file. With the device open, asking for a length can therefore decode the whole clip.
float AudioDevice::clipLength(const AudioClip& clip) {
  if (clip.length > 0) return clip.length;
  if (chunkOf(clip)) {
    float len = static_cast<const ChunkHolder*>(clip.chunk.get())->length;
    if (len > 0) return len;
  }
  // Keyed by file: clips made again after a cache clear share what is known about their file.
  std::string key = clip.file.string();
  if (auto it = lengths_.find(key); it != lengths_.end()) return it->second;
  float len = key.empty() ? 0 : oggLength(key);
  if (len <= 0) Log::warning("Audio clip '" + clip.path + "' has no known length; it ends at once");
  // A length of 0 is stored as well, so an unreadable file is scanned and warned about once.
  lengths_[key] = len;
  return len;
}

// Divides the sample position on the last page by the rate in the first header, so no audio is
// decoded. Opus files are handled as well as Vorbis; anything else gives 0.
float AudioDevice::oggLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  std::vector<unsigned char> head(512);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return 0;
  // Byte 26 of a page header counts the entries of the segment table, which starts at byte 27. The
  // first packet follows the table, at byte 28 when there is one segment.
  size_t segments = head[26];
  size_t packet = 27 + segments;
  // Twenty bytes cover the reads below, the furthest being the last byte of the Vorbis rate at p +
  // 15.
  if (packet + 20 > head.size()) return 0;
  const unsigned char* p = head.data() + packet;
  auto le32 = [](const unsigned char* b) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
  };
  double rate = 0, preSkip = 0;
  if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
    rate = le32(p + 12);
  } else if (std::memcmp(p, "OpusHead", 8) == 0) {
    rate = 48000;  // Opus granules always count 48 kHz samples
    preSkip = p[10] | p[11] << 8;
  }
  if (rate <= 0) return 0;

  // The last page carries the total sample count; it sits within the final 64 KiB.
  in.clear();
  // The stream state has to be cleared before this, because the 512-byte read fails on a shorter
  // file and the seek would then fail too.
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // A page has at most 27 + 255 + 255 * 255 = 65307 bytes, so this window is large enough to hold
  // a whole last page.
  std::streamoff from = std::max<std::streamoff>(0, size - 65536);
  std::vector<unsigned char> tail(static_cast<size_t>(size - from));
  in.seekg(from);
  in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  // Walks backwards so that the last page is met first. The start leaves room for the 14 bytes
  // from "OggS" to the end of the granule, and a shorter tail skips the loop.
  for (size_t i = tail.size() >= 14 ? tail.size() - 14 : 0; i-- > 0;) {
    if (std::memcmp(tail.data() + i, "OggS", 4) != 0) continue;
    uint64_t granule = 0;
    // The granule is 8 little-endian bytes at offset 6, so it is built from the highest byte down.
    for (int b = 7; b >= 0; --b) granule = granule << 8 | tail[i + 6 + static_cast<size_t>(b)];
    if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
    // Opus counts its pre-skip samples in the granule although they are not played: 480312 less
    // 312 is 480000, or 10 seconds at 48000.
    double samples = static_cast<double>(granule) - preSkip;
    return samples > 0 ? static_cast<float>(samples / rate) : 0;
  }
  return 0;
}

namespace {
// Decoded whole, a clip this long would hold over a megabyte and a half of samples for as long as it is kept.
constexpr float kStreamFromSeconds = 8;
}  // namespace

// Looks only at the length stored on the clip, so a WAV whose length is still 0 is decoded whole.
bool AudioDevice::streamed(const AudioClip& clip) {
  return clip.file.extension() == ".wav" && clip.length >= kStreamFromSeconds;
}

int AudioDevice::playStreamed(const AudioClip& clip, bool loop, float volume) {
  const std::string file = clip.file.string();
  // Replaying the same file reuses the loaded stream. Loading another drops the current one, so
  // play calls this only when no music is playing.
  if (!stream_ || streamFile_ != file) {
    dropStream();
    stream_ = mix().LoadMUS(file.c_str());
    if (!stream_) {
      Log::warning("Audio clip '" + clip.path + "' couldn't be streamed (" + Mix_GetError() + "); it is decoded whole");
      return -1;
    }
    streamFile_ = file;
  }
  mix().VolumeMusic(static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
  // For music, 1 means play once, unlike the channel call in play, where 0 means no repeats. On
  // -1, play goes on to the decoded path.
  if (mix().PlayMusic(static_cast<Mix_Music*>(stream_), loop ? -1 : 1) != 0) return -1;
  return kStreamChannel;
}

void AudioDevice::dropStream() {
  if (!stream_) return;
  mix().HaltMusic();
  mix().FreeMusic(static_cast<Mix_Music*>(stream_));
  stream_ = nullptr;
  streamFile_.clear();
}

// Tells whether this clip is still sounding or paused on the channel. open_ is tested first
// because mix() needs the library.
bool AudioDevice::owns(int channel, const AudioClip& clip) const {
  if (channel == kStreamChannel) return open_ && stream_ && streamFile_ == clip.file.string() && mix().PlayingMusic();
  auto* h = static_cast<const ChunkHolder*>(clip.chunk.get());
  // GetChunk can still return a chunk that has finished, so Playing has to agree before the
  // channel counts as the clip's.
  return open_ && h && h->generation == generation_ && channel >= 0 && channel < channels_ &&
         mix().GetChunk(channel) == h->chunk && mix().Playing(channel);
}

int AudioDevice::play(const AudioClip& clip, bool loop, float volume) {
  // One clip streams at a time; a second long clip while the first plays is decoded as before.
  if (open_ && streamed(clip) && !mix().PlayingMusic())
    if (int ch = playStreamed(clip, loop, volume); ch >= 0) return ch;
  auto* c = static_cast<Mix_Chunk*>(chunkOf(clip));
  if (!c) return -1;
  // The first -1 lets the mixer pick a free channel and the last one sets no time limit.
  int ch = mix().PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
  if (ch < 0) {
    Log::warning("No free sound channel for '" + clip.path + "'");
    return -1;
  }
  // A channel keeps the volume of its previous sound, so it is set on each start, once the channel
  // is known. Half volume is 64 of 128.
  mix().Volume(ch, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
  return ch;
}

void AudioDevice::stop(int channel, const AudioClip& clip) {
  // Also filters out the -1 of a failed play, which the mixer would take to mean all channels;
  // pause and setVolume rely on the same check.
  if (!owns(channel, clip)) return;
  if (channel == kStreamChannel)
    mix().HaltMusic();
  else
    mix().HaltChannel(channel);
}

void AudioDevice::pause(int channel, const AudioClip& clip, bool paused) {
  if (!owns(channel, clip)) return;
  if (channel == kStreamChannel)
    paused ? mix().PauseMusic() : mix().ResumeMusic();
  else if (paused)
    mix().Pause(channel);
  else
    mix().Resume(channel);
}

void AudioDevice::setVolume(int channel, const AudioClip& clip, float volume) {
  if (!owns(channel, clip)) return;
  int v = static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
  if (channel == kStreamChannel)
    mix().VolumeMusic(v);
  else
    mix().Volume(channel, v);
}

}  // namespace gx
