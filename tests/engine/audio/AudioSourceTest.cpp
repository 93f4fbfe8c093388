// Sound sources on the silent device: clip clocks, pausing, one-shots, listener state, data fields and bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/audio/WavFile.h"

using namespace gx;

namespace {

using gx::testing::writeWav;

// Plays short generated clips through AudioSource on the silent device and checks its clock frame
// by frame. SetUp writes the clips to a temporary folder and makes it the resource root, source()
// puts one on a new object, and frames() moves time on in steps of 1/8 s. A half-second clip thus
// lasts four frames and a quarter-second one two, which the frame counts in the tests rely on.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    AudioDevice::get().openSilent();
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("gx-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "sfx");
    writeWav(dir_ / "sfx/half.wav", 0.5f);
    writeWav(dir_ / "sfx/quarter.wav", 0.25f);
    // From here "sfx/half" means half.wav in the temporary folder; TearDown puts the usual root
    // back before the files go.
    Resources::setRoot(dir_);
    // Drops lines logged during set-up, so the log checks see just what the test caused.
    Log::take();
  }
  void TearDown() override {
    Engine::reset();
    Resources::setRoot(GRAVENIX_ASSETS);
    std::filesystem::remove_all(dir_);
  }
  // Steps of 1/8 s add up exactly, so clip ends fall on known frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) Engine::get().step(0.125f);
  }
  // Returns a source that isn't playing: the clip is set after the component is already on an
  // active object, so the tests call Play() themselves. An unknown path leaves `clip` null.
  AudioSource* source(const std::string& clipPath, bool loop = false) {
    auto* go = GameObject::create("speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->clip = Resources::loadAudio(clipPath);
    s->loop = loop;
    return s;
  }
  std::filesystem::path dir_;
};

TEST_F(AudioSourceTest, ClipEndsWhenItsLengthHasElapsedOnUnscaledTime) {
  Time::setTimeScale(0);  // a paused game still hears its sounds end
  AudioSource* s = source("sfx/half");
  ASSERT_TRUE(s->clip);
  EXPECT_FLOAT_EQ(s->clip->length, 0.5f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // Three frames make 0.375 s of the 0.5 s; the fourth reaches the end, which also sets the clock
  // back to 0.
  frames(3);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.375f);
  frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSourceTest, PlayDuringAFrameDoesNotCountThatFrame) {
  struct Starter : Component {
    AudioSource* target = nullptr;
    void Update() override {
      // The frame check makes this a single start; without it the source would be started again as
      // soon as its clip had ended.
      if (target && !target->isPlaying() && Time::frameCount() == 2) target->Play();
    }
  };
  AudioSource* s = source("sfx/quarter");
  s->gameObject()->AddComponent<Starter>()->target = s;
  // Play() is called inside the second frame, so that frame adds nothing: the clock reads 0 after
  // it, 0.125 after the third, and the 0.25 s clip ends with the fourth.
  frames(2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
  frames(1);
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
  frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
  AudioSource* s = source("sfx/half", true);
  s->Play();
  // 5 x 0.125 = 0.625 s, which is one full pass of 0.5 s and 0.125 s into the next.
  frames(5);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndUnPauseResumes) {
  AudioSource* s = source("sfx/half");
  s->Play();
  frames(2);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // 1.25 s, longer than the whole clip, so a clock that ran on while paused would have ended it.
  frames(10);
  EXPECT_FLOAT_EQ(s->time(), 0.25f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  frames(1);
  EXPECT_FLOAT_EQ(s->time(), 0.375f);
  frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseOnAStoppedSourceDoesNothing) {
  AudioSource* s = source("sfx/half");
  s->Pause();
  // UnPause() resumes a paused clip but doesn't start one that was never played, and the pair
  // leaves nothing behind that would block the Play() below.
  s->UnPause();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopResets) {
  AudioSource* s = source("sfx/half");
  s->Play();
  frames(3);
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.f);
  // 0.375 s before the restart and 0.375 s after it; without the reset the total of 0.75 s would
  // have passed the end.
  frames(3);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesUnlessTheyIgnoreIt) {
  AudioSource* held = source("sfx/half");
  AudioSource* menu = source("sfx/half");
  menu->ignoreListenerPause = true;
  held->Play();
  menu->Play();
  frames(1);
  AudioListener::pause = true;
  frames(3);
  // Unlike Pause() on the source, the listener's pause leaves isPlaying() true and just holds the
  // clock. The other source ignores it and ends after 1 + 3 frames.
  EXPECT_TRUE(held->isPlaying());
  EXPECT_FLOAT_EQ(held->time(), 0.125f);
  EXPECT_FALSE(menu->isPlaying());
  AudioListener::pause = false;
  // The held clip goes on from 0.125 s, so three more frames bring it to 0.5 s.
  frames(3);
  EXPECT_FALSE(held->isPlaying());
}

TEST_F(AudioSourceTest, EngineResetRestoresListenerDefaults) {
  AudioListener::pause = true;
  AudioListener::volume = 0.2f;
  // The listener's fields are static, so without this a paused or quiet listener would carry over
  // into the next test.
  Engine::reset();
  EXPECT_FALSE(AudioListener::pause);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndEndByThemselves) {
  AudioSource* s = source("sfx/half");
  // The main clip never starts here: a one-shot alone makes isPlaying() true until its own 0.25 s
  // are over.
  s->PlayOneShot(Resources::loadAudio("sfx/quarter"), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  frames(2);
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  s->PlayOneShot(Resources::loadAudio("sfx/quarter"));
  frames(2);
  EXPECT_TRUE(s->isPlaying());  // the main clip is still going
  // Both the main clip and this new one-shot still have time left, so the check below proves that
  // Stop() ends the two together.
  s->PlayOneShot(Resources::loadAudio("sfx/half"));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
  auto* go = GameObject::create("music");
  // Inactive during set-up, so that the clip is in place when enabling the object starts it.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = Resources::loadAudio("sfx/half");
  s->loop = true;
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  frames(1);
  // On unless switched off, as the start above shows; with it off, enabling the object again stays
  // silent.
  s->playOnAwake = false;
  go->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipLogsOnceAndDoesNothing) {
  AudioSource* s = source("sfx/none");
  EXPECT_TRUE(Log::contains("audio clip 'sfx/none'"));
  Log::take();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Log::contains("has no clip"));
  Log::take();
  // The first Play() has already reported the missing clip, so a repeat adds no line, and neither
  // does a null one-shot.
  s->Play();
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(Log::take().empty());
  frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedWhilePlayingLeavesTheSystemClean) {
  // Looping, so it could not have ended by itself before its object is destroyed.
  AudioSource* a = source("sfx/half", true);
  AudioSource* b = source("sfx/half");
  a->Play();
  b->Play();
  Destroy(a->gameObject());
  frames(1);
  EXPECT_TRUE(b->isPlaying());
  EXPECT_FLOAT_EQ(b->time(), 0.125f);
}

TEST_F(AudioSourceTest, FieldsComeFromDataAndMessagesControlPlayback) {
  auto* go = GameObject::create("fromData");
  // Kept inactive until the fields are read, so that "playOnAwake" from the data decides what
  // happens on activation.
  go->SetActive(false);
  Component* c = TypeRegistry::get().addTo(*go, "AudioSource");
  ASSERT_NE(c, nullptr);
  LoadContext ctx;
  Json data = {{"clip", "sfx/half"}, {"volume", 0.25},       {"pitch", 1.5},
               {"loop", true},       {"playOnAwake", false}, {"mute", true}};
  TypeRegistry::get().readFields(*TypeRegistry::get().find("AudioSource"), *c, data, ctx);
  auto* s = dynamic_cast<AudioSource*>(c);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->clip);
  EXPECT_EQ(s->clip->path, "sfx/half");
  EXPECT_FLOAT_EQ(s->volume, 0.25f);
  EXPECT_FLOAT_EQ(s->pitch, 1.5f);
  EXPECT_TRUE(s->loop);
  EXPECT_FALSE(s->playOnAwake);
  EXPECT_TRUE(s->mute);
  go->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(SendMessage(go, "Play"));
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(SendMessage(go, "Pause"));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(SendMessage(go, "UnPause"));
  EXPECT_TRUE(SendMessage(go, "Stop"));
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlay) {
  AudioSource* s = source("sfx/half");
  s->setEnabled(false);
  // Refused with a log line, not remembered for when the source is enabled again.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Log::contains("can't play while disabled"));
}

}  // namespace
