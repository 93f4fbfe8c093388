// The mixer path on SDL's dummy driver, which mixes in memory: lazy chunks, lengths from decoded data, bad files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixApi.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavFile.h"

using namespace gx;

using gx::testing::writeWav;

namespace {

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = std::filesystem::temp_directory_path() / ("gx-mixer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    writeWav(dir_ / "tone.wav", 0.5f);
    // Long enough that the in-memory driver, which may mix faster than real time, never finishes it.
    writeWav(dir_ / "long.wav", 60.f);
    std::ofstream(dir_ / "junk.wav") << "not a sound at all";
    if (!AudioDevice::get().open(8)) GTEST_SKIP() << "SDL has no dummy audio driver here";
    Log::take();
  }
  void TearDown() override {
    Engine::reset();
    AudioDevice::get().openSilent();
    ::unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(dir_);
  }
  std::shared_ptr<AudioClip> clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->path = "test/" + name;
    c->file = dir_ / (name + ".wav");
    return c;  // length left unknown, so it must come from the decoded chunk
  }
  std::filesystem::path dir_;
};

TEST_F(AudioDeviceTest, ChunksAreDecodedOnFirstUseAndGiveTheLength) {
  auto c = clip("tone");
  EXPECT_FALSE(c->chunk);
  EXPECT_NEAR(AudioDevice::get().clipLength(*c), 0.5f, 0.01f);
  EXPECT_TRUE(c->chunk);
  c = clip("long");
  AudioDevice& dev = AudioDevice::get();
  int ch = dev.play(*c, false, 0.5f);
  ASSERT_GE(ch, 0);
  EXPECT_EQ(mixApi()->Volume(ch, -1), MIX_MAX_VOLUME / 2);
  dev.setVolume(ch, *c, 2.f);
  EXPECT_EQ(mixApi()->Volume(ch, -1), MIX_MAX_VOLUME);
  dev.pause(ch, *c, true);
  EXPECT_TRUE(mixApi()->Paused(ch));
  dev.pause(ch, *c, false);
  EXPECT_FALSE(mixApi()->Paused(ch));
  dev.stop(ch, *c);
  EXPECT_FALSE(mixApi()->Playing(ch));

  // A channel that now plays another clip is left alone, since finished channels are reused.
  auto other = clip("tone");
  int ch2 = dev.play(*other, true, 1.f);
  ASSERT_GE(ch2, 0);
  dev.stop(ch2, *c);
  dev.pause(ch2, *c, true);
  EXPECT_TRUE(mixApi()->Playing(ch2));
  EXPECT_FALSE(mixApi()->Paused(ch2));
  dev.stop(ch2, *other);
  EXPECT_FALSE(mixApi()->Playing(ch2));
}

TEST_F(AudioDeviceTest, LongClipStreamsFromItsFileAndASecondOneIsDecoded) {
  AudioDevice& dev = AudioDevice::get();
  auto music = clip("long");
  music->length = 60;  // as read from the file's header by Resources::loadAudio
  int ch = dev.play(*music, true, 0.5f);
  ASSERT_EQ(ch, AudioDevice::kStreamChannel);
  EXPECT_FALSE(music->chunk);  // nothing decoded into memory
  EXPECT_TRUE(mixApi()->PlayingMusic());
  EXPECT_EQ(mixApi()->VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  dev.setVolume(ch, *music, 1.f);
  EXPECT_EQ(mixApi()->VolumeMusic(-1), MIX_MAX_VOLUME);
  dev.pause(ch, *music, true);
  EXPECT_TRUE(mixApi()->PausedMusic());
  dev.pause(ch, *music, false);
  EXPECT_FALSE(mixApi()->PausedMusic());

  // The one stream is taken: another long clip plays on a channel, and stopping it leaves the stream alone.
  auto second = clip("long");
  second->path = "test/long-again";
  second->length = 60;
  int ch2 = dev.play(*second, false, 1.f);
  ASSERT_GE(ch2, 0);
  EXPECT_NE(ch2, AudioDevice::kStreamChannel);
  EXPECT_TRUE(second->chunk);
  dev.stop(ch2, *second);
  EXPECT_TRUE(mixApi()->PlayingMusic());

  dev.stop(ch, *music);
  EXPECT_FALSE(mixApi()->PlayingMusic());
  // Closing frees the stream; a new opening streams the clip again.
  dev.close();
  ASSERT_TRUE(dev.open(8));
  EXPECT_EQ(dev.play(*music, true, 1.f), AudioDevice::kStreamChannel);
}

TEST_F(AudioDeviceTest, ReopeningDecodesAgain) {
  auto c = clip("tone");
  AudioDevice::get().play(*c, false, 1.f);
  void* first = c->chunk.get();
  AudioDevice::get().close();
  EXPECT_EQ(AudioDevice::get().play(*c, false, 1.f), -1);  // silent now
  ASSERT_TRUE(AudioDevice::get().open(8));
  EXPECT_GE(AudioDevice::get().play(*c, false, 1.f), 0);
  EXPECT_NE(c->chunk.get(), first);
}

TEST_F(AudioDeviceTest, UndecodableClipIsReportedOnceAndNeverPlays) {
  auto c = clip("junk");
  EXPECT_EQ(AudioDevice::get().play(*c, false, 1.f), -1);
  EXPECT_TRUE(Log::contains("couldn't be decoded"));
  Log::take();
  EXPECT_EQ(AudioDevice::get().play(*c, false, 1.f), -1);
  EXPECT_FLOAT_EQ(AudioDevice::get().clipLength(*c), 0.f);
  EXPECT_FALSE(Log::contains("couldn't be decoded"));
}

TEST_F(AudioDeviceTest, SourcesKeepTheSameClockWithOutput) {
  auto* s = GameObject::create("speaker")->AddComponent<AudioSource>();
  s->clip = clip("tone");
  s->Play();
  for (int i = 0; i < 3; ++i) Engine::get().step(0.125f);
  EXPECT_TRUE(s->isPlaying());
  for (int i = 0; i < 2; ++i) Engine::get().step(0.125f);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
