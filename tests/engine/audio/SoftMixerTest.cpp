// The mixer's buffers worked out by hand: volumes, loops, ends inside a buffer, pauses, the stream, broken files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoftMixer.h"

using namespace gx;

namespace {

// The output in the clips' own format, so a clip is mixed as it is and every expected sample can be worked out.
SDL_AudioSpec monoOut() {
  // Must agree with the header wavBytes() writes (8000 Hz, 16 bits, mono). With another rate or
  // format the clips would be converted and the expected samples would no longer hold.
  SDL_AudioSpec s{};
  s.freq = 8000;
  s.format = AUDIO_S16SYS;
  s.channels = 1;
  s.silence = 0;
  return s;
}

// Builds a WAV file in memory with a 44-byte header: 12 bytes of RIFF and WAVE, 24 of format, 8 of
// data heading. The tag and the declared data size can be set wrong on purpose. Numbers are copied
// in the host's byte order, so it needs a little-endian machine.
std::string wavBytes(const std::vector<int16_t>& samples, uint16_t tag = 1, int declaredData = -1) {
  auto u32 = [](std::string& o, uint32_t v) { o.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::string& o, uint16_t v) { o.append(reinterpret_cast<const char*>(&v), 2); };
  uint32_t n = static_cast<uint32_t>(samples.size() * 2);
  std::string o = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples. Three samples
  // give 42.
  u32(o, 36 + n);
  o += "WAVEfmt ";
  u32(o, 16);
  u16(o, tag);
  u16(o, 1);
  u32(o, 8000);
  u32(o, 16000);
  u16(o, 2);
  u16(o, 16);
  o += "data";
  u32(o, declaredData >= 0 ? static_cast<uint32_t>(declaredData) : n);
  o.append(reinterpret_cast<const char*>(samples.data()), n);
  return o;
}

// Nothing is mixed until a test calls mix(), so every buffer is known exactly. The fixture owns
// the chunks and streams it loads and frees them in TearDown.
class SoftMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("gx-softmixer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    mixer_.allocateChannels(4);
  }
  void TearDown() override {
    for (Mix_Chunk* c : chunks_) SoftMixer::freeChunk(c);
    for (Mix_Music* m : streams_) SoftMixer::freeStream(m);
    std::filesystem::remove_all(dir_);
  }
  std::string file(const std::string& name, const std::string& bytes) {
    auto f = dir_ / name;
    std::ofstream(f, std::ios::binary) << bytes;
    return f.string();
  }
  // The bytes are gone when this returns, so the chunk has to hold its own samples. A failed load
  // gives null and isn't kept for freeing.
  Mix_Chunk* chunk(const std::vector<int16_t>& samples) {
    std::string bytes = wavBytes(samples);
    Mix_Chunk* c = mixer_.loadWav(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), true);
    if (c) chunks_.push_back(c);
    return c;
  }
  // Every call writes the same stream.wav, so a test should be finished with one stream before it
  // opens another.
  Mix_Music* stream(const std::string& bytes) {
    Mix_Music* m = mixer_.loadStream(file("stream.wav", bytes).c_str());
    if (m) streams_.push_back(m);
    return m;
  }
  std::vector<int16_t> mix(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    // The mixer counts in bytes: a mono frame of 16 bits is 2.
    mixer_.mix(reinterpret_cast<Uint8*>(out.data()), frames * 2);
    return out;
  }

  std::filesystem::path dir_;
  SoftMixer mixer_{monoOut()};
  std::vector<Mix_Chunk*> chunks_;
  std::vector<Mix_Music*> streams_;
};

using Samples = std::vector<int16_t>;

// The loops value counts repeats after the first play: 0 is once, 1 is twice, and a negative value
// never ends.
TEST_F(SoftMixerTest, ChannelsAddAtTheirVolumeAndEndWhereTheirClipEnds) {
  struct Case {
    const char* name;
    int loops;
    int volume;
    int frames;
    Samples expected;
  };
  const Samples clip = {1000, -2000, 3000};
  const Case cases[] = {
      {"played once, then silence and the channel free", 0, MIX_MAX_VOLUME, 5, {1000, -2000, 3000, 0, 0}},
      {"at half volume", 0, MIX_MAX_VOLUME / 2, 3, {500, -1000, 1500}},
      {"once more after the first", 1, MIX_MAX_VOLUME, 8, {1000, -2000, 3000, 1000, -2000, 3000, 0, 0}},
      {"for ever, across the buffer's end", -1, MIX_MAX_VOLUME, 7, {1000, -2000, 3000, 1000, -2000, 3000, 1000}},
      {"silent", 0, 0, 3, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mix_Chunk* ch = chunk(clip);
    ASSERT_TRUE(ch);
    int n = mixer_.play(-1, ch, c.loops);
    ASSERT_EQ(n, 0);
    mixer_.volume(n, c.volume);
    EXPECT_EQ(mix(c.frames), c.expected);
    EXPECT_EQ(mixer_.playing(n), c.loops < 0 ? 1 : 0);
    mixer_.halt(-1);
    // A channel's volume outlasts its clip. Without this, and the halt before it, the next row
    // would start at the old volume or on a channel other than 0.
    mixer_.volume(-1, MIX_MAX_VOLUME);
  }
}

TEST_F(SoftMixerTest, TwoChannelsSumAndClipAtTheFormatsEnds) {
  Mix_Chunk* a = chunk({30000, -30000, 100});
  Mix_Chunk* b = chunk({10000, -10000, 200});
  ASSERT_EQ(mixer_.play(-1, a, 0), 0);
  ASSERT_EQ(mixer_.play(-1, b, 0), 1);
  // 30000 + 10000 is beyond 16 bits and has to stop at 32767 instead of wrapping to a negative
  // sample; 100 + 200 fits and stays exact.
  EXPECT_EQ(mix(3), (Samples{32767, -32768, 300}));
}

TEST_F(SoftMixerTest, APausedChannelKeepsItsPlaceAndAFullMixerRefuses) {
  Mix_Chunk* c = chunk({1, 2, 3, 4});
  int n = mixer_.play(-1, c, 0);
  EXPECT_EQ(mix(1), (Samples{1}));
  mixer_.pause(n, true);
  EXPECT_EQ(mixer_.paused(n), 1);
  EXPECT_EQ(mixer_.playing(n), 1);  // as SDL2_mixer counts a paused channel
  EXPECT_EQ(mix(2), (Samples{0, 0}));
  mixer_.pause(n, false);
  EXPECT_EQ(mix(3), (Samples{2, 3, 4}));
  EXPECT_EQ(mixer_.playing(-1), 0);

  // Four endless plays fill the four channels from SetUp, so the fifth gets -1 and cuts nobody
  // off.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mixer_.play(-1, c, -1), i);
  EXPECT_EQ(mixer_.play(-1, c, 0), -1);
  // Letting the chunk go stops every channel that plays it.
  mixer_.forget(c);
  EXPECT_EQ(mixer_.playing(-1), 0);
  EXPECT_EQ(mix(1), (Samples{0}));
}

// Here the number is the total of plays, unlike a channel's loops: 2 gives six samples. Four are
// heard before the pause, leaving 200 and 300 to be added to the channel's 5s.
TEST_F(SoftMixerTest, TheStreamPlaysItsFileAsOftenAsAskedUnderTheChannels) {
  Mix_Music* m = stream(wavBytes({100, 200, 300}));
  ASSERT_TRUE(m) << SDL_GetError();
  ASSERT_EQ(mixer_.playStream(m, 2), 0);
  EXPECT_EQ(mix(4), (Samples{100, 200, 300, 100}));
  mixer_.pauseStream(true);
  EXPECT_EQ(mix(2), (Samples{0, 0}));
  mixer_.pauseStream(false);
  mixer_.play(-1, chunk({5, 5, 5, 5}), 0);
  EXPECT_EQ(mix(4), (Samples{205, 305, 5, 5}));
  EXPECT_FALSE(mixer_.streamPlaying());

  ASSERT_EQ(mixer_.playStream(m, -1), 0);
  mixer_.streamVolume(MIX_MAX_VOLUME / 2);
  EXPECT_EQ(mix(7), (Samples{50, 100, 150, 50, 100, 150, 50}));
  EXPECT_TRUE(mixer_.streamPlaying());
  // Playing it again starts it from the top.
  ASSERT_EQ(mixer_.playStream(m, 1), 0);
  // Seven samples had left the stream at its second one, so 50 first shows the restart, and the
  // halved values show that the stream's volume was kept.
  EXPECT_EQ(mix(2), (Samples{50, 100}));
  mixer_.forgetStream(m);
  EXPECT_FALSE(mixer_.streamPlaying());
}

TEST_F(SoftMixerTest, BrokenFilesAreRefusedOrPlayWhatTheyHold) {
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
    Samples heard;  // played for ever, from a mix of five frames
  };
  std::string cut = wavBytes({7, 8, 9});
  // The cuts follow the header's layout: byte 30 is inside the format chunk, and byte 36 is its
  // end, before any data heading. The row declaring 4000 bytes holds only 6, so its three samples
  // repeat.
  const Case cases[] = {
      {"not a sound", "not a sound at all", false, {}},
      {"cut inside its header", cut.substr(0, 30), false, {}},
      {"compressed samples", wavBytes({7, 8, 9}, 2), false, {}},
      {"no samples at all", cut.substr(0, 36), false, {}},
      {"more samples declared than the file holds", wavBytes({7, 8, 9}, 1, 4000), true, {7, 8, 9, 7, 8}},
      {"an empty data chunk, looped", wavBytes({}), true, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mix_Music* m = stream(c.bytes);
    EXPECT_EQ(m != nullptr, c.opens);
    if (!m) continue;
    ASSERT_EQ(mixer_.playStream(m, -1), 0);
    // For the empty data chunk this also proves that mix() returns: looping over no samples must
    // give silence, not an endless search for the next one.
    EXPECT_EQ(mix(5), c.heard);
    mixer_.haltStream();
  }
}

}  // namespace
