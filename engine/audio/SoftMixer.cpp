// Mixing clips and one streamed WAV file the way SDL2_mixer does, without the libraries it brings.
#include "engine/audio/SoftMixer.h"

#include <algorithm>
#include <cstring>

namespace gx {

// Mixes decoded clips and one streamed WAV into a single output buffer, everything in the format
// held in out_. Clips are converted whole by loadWav and then only read by the channels. A stream
// keeps its file open, and readStream pulls blocks through its converter as mix asks for bytes.
// mix lays down silence, adds the stream, then adds the channels through mixChannel. Chunks and
// streams are borrowed by raw pointer, so forget or forgetStream has to run before freeChunk or
// freeStream. The Mix_Music handed out is really this struct behind a cast, so SDL2_mixer's own
// functions must not receive it.
struct SoftMixer::Stream {
  SDL_RWops* rw = nullptr;
  SDL_AudioStream* convert = nullptr;
  Sint64 dataStart = 0;
  Uint32 dataBytes = 0;
  Uint32 left = 0;       // bytes of the data chunk not read yet this time through
  Uint32 frameBytes = 0;  // of the file's own format
};

namespace {
// Caps the top only; callers pass values of 0 or more, since a negative volume means a query.
constexpr int clampVolume(int v) { return v > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : v; }

// Assembles the bytes by hand, so the result doesn't depend on the machine's byte order or on
// alignment: 10 00 01 00 reads as 65552.
Uint32 le32(const Uint8* b) {
  return static_cast<Uint32>(b[0]) | static_cast<Uint32>(b[1]) << 8 | static_cast<Uint32>(b[2]) << 16 |
         static_cast<Uint32>(b[3]) << 24;
}
Uint16 le16(const Uint8* b) { return static_cast<Uint16>(b[0] | b[1] << 8); }

// The SDL format of a WAV file's PCM samples, or 0 for one SDL cannot stream (compressed, 24-bit).
SDL_AudioFormat wavFormat(Uint16 tag, Uint16 bits) {
  // Tag 1 is integer PCM and tag 3 is IEEE float. 8-bit WAV samples are unsigned, the wider
  // integer ones signed.
  if (tag == 1 && bits == 8) return AUDIO_U8;
  if (tag == 1 && bits == 16) return AUDIO_S16LSB;
  if (tag == 1 && bits == 32) return AUDIO_S32LSB;
  if (tag == 3 && bits == 32) return AUDIO_F32LSB;
  return 0;
}
}  // namespace

SoftMixer::SoftMixer(const SDL_AudioSpec& out) : out_(out) {}

// Frees neither chunks nor the stream: the channels and stream_ only borrow them.
SoftMixer::~SoftMixer() = default;

int SoftMixer::allocateChannels(int n) {
  if (n < 0) return static_cast<int>(channels_.size());
  // Channels that stay keep their state; added ones start idle at full volume.
  channels_.resize(static_cast<size_t>(n));
  return n;
}

Mix_Chunk* SoftMixer::loadWav(SDL_RWops* rw, bool freeSource) const {
  if (!rw) {
    SDL_SetError("no file to read a sound from");
    return nullptr;
  }
  SDL_AudioSpec in{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // With freeSource set, SDL closes rw whether or not the load succeeds, so no path below touches
  // it again.
  if (!SDL_LoadWAV_RW(rw, freeSource ? 1 : 0, &in, &buf, &len)) return nullptr;
  SDL_AudioCVT cvt{};
  int built = SDL_BuildAudioCVT(&cvt, in.format, in.channels, in.freq, out_.format, out_.channels, out_.freq);
  // Negative means SDL can't convert between the formats, 0 that they already match, and 1 that a
  // conversion is needed. With 0 the loaded buffer goes into the chunk as it is.
  if (built < 0) {
    SDL_FreeWAV(buf);
    return nullptr;
  }
  Uint8* samples = buf;
  Uint32 bytes = len;
  if (built > 0) {
    cvt.len = static_cast<int>(len);
    // The conversion works in place in a buffer len_mult times the input; what it leaves is len_cvt bytes.
    samples = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult)));
    if (!samples) {
      SDL_FreeWAV(buf);
      SDL_OutOfMemory();
      return nullptr;
    }
    SDL_memcpy(samples, buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = samples;
    if (SDL_ConvertAudio(&cvt) != 0) {
      SDL_free(samples);
      return nullptr;
    }
    bytes = static_cast<Uint32>(cvt.len_cvt);
    // SDL2_mixer keeps the whole working buffer; only the converted sound is kept here.
    if (auto* fit = static_cast<Uint8*>(SDL_realloc(samples, std::max<size_t>(bytes, 1)))) samples = fit;
  }
  auto* c = new Mix_Chunk{};
  c->allocated = 1;
  c->abuf = samples;
  c->alen = bytes;
  c->volume = MIX_MAX_VOLUME;
  return c;
}

// Clears the pointer on idle channels too: halt and a clip's natural end leave it set, and it
// would dangle once the chunk is freed.
void SoftMixer::forget(const Mix_Chunk* c) {
  for (Channel& ch : channels_)
    if (ch.chunk == c) {
      ch.playing = false;
      ch.paused = false;
      ch.chunk = nullptr;
    }
}

void SoftMixer::freeChunk(Mix_Chunk* c) {
  if (!c) return;
  SDL_free(c->abuf);
  delete c;
}

int SoftMixer::play(int channel, Mix_Chunk* c, int loops) {
  if (!c) {
    SDL_SetError("no sound to play");
    return -1;
  }
  if (channel < 0) {
    // Looks at playing alone, so a paused channel still counts as taken.
    auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& ch) { return !ch.playing; });
    if (free == channels_.end()) {
      SDL_SetError("No free channels available");
      return -1;
    }
    channel = static_cast<int>(free - channels_.begin());
  } else if (channel >= static_cast<int>(channels_.size())) {
    SDL_SetError("no channel %d", channel);
    return -1;
  }
  Channel& ch = channels_[static_cast<size_t>(channel)];
  ch.chunk = c;
  ch.pos = 0;
  ch.loops = loops;
  // An empty clip takes the channel but never starts. mixChannel relies on this: with a length of
  // 0 and endless loops it would never advance.
  ch.playing = c->alen > 0;
  ch.paused = false;
  return channel;
}

// Leaves the chunk pointer in place, so chunk() still reports what the channel last held.
void SoftMixer::halt(int channel) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channel < 0 || static_cast<size_t>(channel) == i) {
      channels_[i].playing = false;
      channels_[i].paused = false;
    }
}

// Idle channels are skipped, which keeps paused() from counting channels that have nothing to
// resume.
void SoftMixer::pause(int channel, bool paused) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if ((channel < 0 || static_cast<size_t>(channel) == i) && channels_[i].playing) channels_[i].paused = paused;
}

int SoftMixer::volume(int channel, int v) {
  if (channel < 0) {
    if (channels_.empty()) return 0;
    int sum = 0;
    // The recursion sets each channel and returns its earlier volume, so channels at 128 and 64
    // give 96 whatever the new value is.
    for (size_t i = 0; i < channels_.size(); ++i) sum += volume(static_cast<int>(i), v);
    return sum / static_cast<int>(channels_.size());
  }
  if (channel >= static_cast<int>(channels_.size())) return 0;
  Channel& ch = channels_[static_cast<size_t>(channel)];
  int before = ch.volume;
  if (v >= 0) ch.volume = clampVolume(v);
  return before;
}

int SoftMixer::playing(int channel) const {
  if (channel < 0)
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; }));
  return channel < static_cast<int>(channels_.size()) && channels_[static_cast<size_t>(channel)].playing ? 1 : 0;
}

int SoftMixer::paused(int channel) const {
  if (channel < 0)
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.paused; }));
  return channel < static_cast<int>(channels_.size()) && channels_[static_cast<size_t>(channel)].paused ? 1 : 0;
}

Mix_Chunk* SoftMixer::chunk(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
  return channels_[static_cast<size_t>(channel)].chunk;
}

Mix_Music* SoftMixer::loadStream(const char* file) const {
  SDL_RWops* rw = file ? SDL_RWFromFile(file, "rb") : nullptr;
  if (!rw) return nullptr;
  // Closes the file before setting the message, so an error from closing can't replace it.
  auto fail = [rw](const char* why) -> Mix_Music* {
    SDL_RWclose(rw);
    SDL_SetError("%s", why);
    return nullptr;
  };
  Uint8 head[12];
  if (SDL_RWread(rw, head, 1, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return fail("not a WAV file");
  SDL_AudioFormat format = 0;
  Uint16 channels = 0;
  Uint32 rate = 0;
  const Sint64 size = SDL_RWsize(rw);
  // Chunks in any order, each padded to an even length; the samples are in "data", after "fmt ".
  for (;;) {
    Uint8 ck[8];
    if (SDL_RWread(rw, ck, 1, 8) != 8) return fail("a WAV file without samples");
    Uint32 bytes = le32(ck + 4);
    Sint64 at = SDL_RWtell(rw);
    if (std::memcmp(ck, "fmt ", 4) == 0) {
      Uint8 fmt[40] = {};
      // 16 bytes is the smallest format block that holds the fields read below. Longer ones are
      // read up to 40 bytes; the seek at the end of the loop is absolute, so the unread rest
      // doesn't matter.
      if (bytes < 16 || SDL_RWread(rw, fmt, 1, std::min<Uint32>(bytes, sizeof fmt)) < 16)
        return fail("a WAV file with a broken format");
      Uint16 tag = le16(fmt);
      // WAVE_FORMAT_EXTENSIBLE names the real one in the first two bytes of its sub-format.
      if (tag == 0xFFFE && bytes >= 26) tag = le16(fmt + 24);
      channels = le16(fmt + 2);
      rate = le32(fmt + 4);
      format = wavFormat(tag, le16(fmt + 14));
      if (!format || channels == 0 || channels > 8 || rate == 0 || rate > 384000)
        return fail("a WAV file whose samples cannot be streamed");
    } else if (std::memcmp(ck, "data", 4) == 0) {
      if (!format) return fail("a WAV file with its samples before their format");
      auto* s = new Stream;
      s->rw = rw;
      s->dataStart = at;
      // A length past the end of the file (a file cut short, or written while recording) plays what is there.
      s->dataBytes = size >= at ? static_cast<Uint32>(std::min<Sint64>(bytes, size - at)) : bytes;
      // 16-bit stereo gives 16 / 8 * 2 = 4 bytes. Trimming to whole frames turns 1003 data bytes
      // into 1000, so a rewind can't shift samples between channels.
      s->frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
      s->dataBytes -= s->dataBytes % s->frameBytes;
      s->convert =
          SDL_NewAudioStream(format, static_cast<Uint8>(channels), static_cast<int>(rate), out_.format, out_.channels,
                             out_.freq);
      if (!s->convert) {
        delete s;
        SDL_RWclose(rw);
        return nullptr;
      }
      return reinterpret_cast<Mix_Music*>(s);
    }
    // The added bit skips the pad byte: a 7-byte chunk is followed by the next one 8 bytes on.
    if (SDL_RWseek(rw, at + bytes + (bytes & 1), RW_SEEK_SET) < 0) return fail("a WAV file without samples");
  }
}

void SoftMixer::forgetStream(const Mix_Music* m) {
  if (m && reinterpret_cast<const Stream*>(m) == stream_) haltStream();
}

void SoftMixer::freeStream(Mix_Music* m) {
  auto* s = reinterpret_cast<Stream*>(m);
  if (!s) return;
  SDL_FreeAudioStream(s->convert);
  SDL_RWclose(s->rw);
  delete s;
}

int SoftMixer::playStream(Mix_Music* m, int plays) {
  auto* s = reinterpret_cast<Stream*>(m);
  // Halting comes first, so a failed seek leaves no stream playing.
  haltStream();
  if (!s) {
    SDL_SetError("no sound to stream");
    return -1;
  }
  if (SDL_RWseek(s->rw, s->dataStart, RW_SEEK_SET) < 0) return -1;
  // Drops converted sound left from an earlier play, which would otherwise be heard before the
  // start.
  SDL_AudioStreamClear(s->convert);
  s->left = s->dataBytes;
  stream_ = s;
  // Counts passes including the current one; -1 is never counted down.
  streamPlays_ = plays < 0 ? -1 : std::max(plays, 1);
  streamPaused_ = false;
  return 0;
}

// Only lets go of the stream. Its file and converter stay open, so playStream can start it again.
void SoftMixer::haltStream() {
  stream_ = nullptr;
  streamPaused_ = false;
}

void SoftMixer::pauseStream(bool paused) { streamPaused_ = paused && stream_; }

int SoftMixer::streamVolume(int v) {
  int before = streamVolume_;
  if (v >= 0) streamVolume_ = clampVolume(v);
  return before;
}

// Drains the converter first and reads the file only when it runs short. On false, the got bytes
// already written are still valid and mix plays them.
bool SoftMixer::readStream(Uint8* to, int len, int& got) {
  Stream& s = *stream_;
  got = 0;
  Uint8 block[8192];
  bool rewound = false;
  while (got < len) {
    int n = SDL_AudioStreamGet(s.convert, to + got, len - got);
    if (n < 0) return false;
    got += n;
    if (got >= len) break;
    if (s.left == 0) {
      // Through once: again from the start while plays are left, otherwise what the converter still holds.
      if (streamPlays_ > 0) --streamPlays_;
      // With 2 plays, the first end leaves 1 and rewinds; the second leaves 0 and falls through to
      // the flush.
      if (streamPlays_ != 0 && s.dataBytes > 0 && !rewound) {
        if (SDL_RWseek(s.rw, s.dataStart, RW_SEEK_SET) < 0) return false;
        s.left = s.dataBytes;
        rewound = true;  // a pass that reads nothing ends the stream rather than rewinding for ever
        continue;
      }
      // The converter may hold back samples while it waits for more input; flushing releases the
      // tail.
      SDL_AudioStreamFlush(s.convert);
      n = SDL_AudioStreamGet(s.convert, to + got, len - got);
      if (n > 0) got += n;
      return false;
    }
    // Whole frames only: with 12-byte frames the block takes 8184 of its 8192 bytes.
    Uint32 want = std::min<Uint32>(s.left, sizeof block - sizeof block % s.frameBytes);
    size_t read = SDL_RWread(s.rw, block, 1, want);
    read -= read % s.frameBytes;
    if (read == 0) {
      s.left = 0;  // the file ends early: it has played out
      continue;
    }
    s.left -= static_cast<Uint32>(read);
    // Data arrived, so another rewind is allowed; a very short file can then repeat several times
    // within one buffer.
    rewound = false;
    if (SDL_AudioStreamPut(s.convert, block, static_cast<int>(read)) != 0) return false;
  }
  return true;
}

void SoftMixer::mixChannel(Channel& c, Uint8* out, int len) const {
  // The two volumes multiply on a scale of 128: 64 and 64 give 32.
  const int vol = c.volume * c.chunk->volume / MIX_MAX_VOLUME;
  int done = 0;
  // Goes round again when the clip ends inside the buffer, so loops join without a gap. A 100-byte
  // clip with loops 1 fills 200 bytes of a 250-byte buffer and stops; the last 50 keep what was
  // there.
  while (done < len && c.playing) {
    Uint32 n = std::min<Uint32>(static_cast<Uint32>(len - done), c.chunk->alen - c.pos);
    SDL_MixAudioFormat(out + done, c.chunk->abuf + c.pos, out_.format, n, vol);
    c.pos += n;
    done += static_cast<int>(n);
    if (c.pos < c.chunk->alen) continue;
    if (c.loops == 0) {
      c.playing = false;
      c.paused = false;
    } else {
      if (c.loops > 0) --c.loops;
      c.pos = 0;
    }
  }
}

void SoftMixer::mix(Uint8* out, int len) {
  // Mixing adds to what is in the buffer, so it must start at the format's silence, which isn't
  // zero for unsigned samples.
  SDL_memset(out, out_.silence, static_cast<size_t>(len));
  if (stream_ && !streamPaused_) {
    scratch_.resize(static_cast<size_t>(len));
    int got = 0;
    bool more = readStream(scratch_.data(), len, got);
    if (got > 0) SDL_MixAudioFormat(out, scratch_.data(), out_.format, static_cast<Uint32>(got), streamVolume_);
    // Halts only after the final bytes have been mixed, so the end of the stream is heard.
    if (!more) haltStream();
  }
  for (Channel& c : channels_)
    if (c.playing && !c.paused && c.chunk) mixChannel(c, out, len);
}

}  // namespace gx
