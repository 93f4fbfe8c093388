// The game's own audio: effect tracking, background tracks and their force flag, stops, off switches, bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/sound/musicScript.h"
#include "tests/engine/audio/WavFile.h"

using namespace gravenix;

namespace {

using gx::testing::writeWav;

// Plays short generated clips through a silent audio device and checks which sources GameManager
// starts, reuses, tracks and stops. Sources are components on one "music" object: effects get a
// new source for each play, while looped tracks look for an existing one with the same clip. The
// manager's own view of them lies in currentSFX and sfxdic for effects, and in bgMusic and
// musicName for the background track, and the tests compare that view with what the sources really
// do. The music object must exist before the manager is made, which withMusic() takes care of.
class GameManagerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::AudioDevice::get().openSilent();
    // The process id keeps two test runs on one machine from writing to and deleting the same
    // folder.
    dir_ = std::filesystem::temp_directory_path() / ("gravenix-game-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "sound");
    writeWav(dir_ / "sound/click.wav", 0.5f);
    writeWav(dir_ / "sound/bgloop.wav", 2.f);
    writeWav(dir_ / "sound/bgother.wav", 2.f);
    writeWav(dir_ / "sound/jingle.wav", 1.f);
    gx::Resources::setRoot(dir_);
    gx::PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    musicScript::loaded = false;
    musicScript::nTick = 0;
    gx::Log::take();
  }
  void TearDown() override {
    gx::Engine::reset();
    // The resource root is set back before the temporary folder is deleted, so later fixtures load
    // the real assets.
    gx::Resources::setRoot(GRAVENIX_ASSETS);
    std::filesystem::remove_all(dir_);
    musicScript::loaded = false;
  }
  // An eighth of a second is exact in binary, so play positions add up without rounding: four
  // frames give 0.5 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(0.125f);
  }
  // The start-up road: the music object starts, then the first screen asks for the manager.
  GameManager& withMusic() {
    // The order matters: the manager looks the object up when it is made, and a manager made
    // earlier would have no music.
    music_ = gx::GameObject::create("music");
    music_->AddComponent<musicScript>();
    frames(1);
    return GameManager::getInstance();
  }
  static std::vector<gx::AudioSource*> tracked(const GameManager& gm) {
    std::vector<gx::AudioSource*> out;
    for (auto& r : gm.currentSFX) out.push_back(r.get());
    return out;
  }
  std::filesystem::path dir_;
  gx::GameObject* music_ = nullptr;
};

}  // namespace

TEST_F(GameManagerAudioTest, TwoClicksBetweenStopsBothPlayButOnlyTheFirstIsTrackedAndStopped) {
  GameManager& gm = withMusic();
  gx::AudioSource* first = gm.playSfx("click");
  gx::AudioSource* second = gm.playSfx("click");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FALSE(first->loop);
  // The first play marks the name with 1 in sfxdic, so the second click gets a source of its own
  // but no entry in currentSFX. stopAllSFX() works from currentSFX, which is why the second click
  // plays on.
  EXPECT_EQ(tracked(gm), std::vector<gx::AudioSource*>{first});
  EXPECT_EQ(gm.sfxdic.at("click"), 1);

  gm.stopAllSFX();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(gm.currentSFX.empty());
  EXPECT_TRUE(gm.sfxdic.empty());

  // Tracked again after the stop.
  gx::AudioSource* third = gm.playSfx("click");
  EXPECT_EQ(tracked(gm), std::vector<gx::AudioSource*>{third});
  gm.stopAllSFX();
  EXPECT_FALSE(third->isPlaying());
}

TEST_F(GameManagerAudioTest, StopAllSfxToleratesSourcesAlreadyRecycled) {
  GameManager& gm = withMusic();
  gx::AudioSource* s = gm.playSfx("click");
  // The source is gone after the next step, but its entry stays in currentSFX and tests false.
  // stopAllSFX() has to skip such entries and still empty the list.
  gx::Destroy(s);
  frames(1);
  EXPECT_FALSE(gm.currentSFX[0]);
  gm.stopAllSFX();
  EXPECT_TRUE(gm.currentSFX.empty());
}

TEST_F(GameManagerAudioTest, NothingPlaysWithoutMusicObjectWithEffectsOffOrWithoutClip) {
  {
    GameManager& gm = GameManager::getInstance();  // no "music" object exists yet
    EXPECT_FALSE(gm.music);
    EXPECT_EQ(gm.playSfx("click"), nullptr);
    gm.playMusic("bgloop", false);
    gm.stopMusic("");
    gm.stopBGMusic();
    gm.stopAllSFX();
    EXPECT_FALSE(gm.bgMusic);
    EXPECT_EQ(gm.musicName, "");
  }
  // The manager made above bound no music object, so a new one is needed now that the object is
  // about to exist.
  GameManager::resetForTests();
  GameManager& gm = withMusic();
  // The switches are inverted: 1 means off, and 0, the start value, means on.
  GameData::getInstance().isSfxOn = 1;
  EXPECT_EQ(gm.playSfx("click"), nullptr);
  GameData::getInstance().isSoundOn = 1;
  gm.playMusic("bgloop", false);
  EXPECT_FALSE(gm.bgMusic);
  // A refused play must not leave an unused AudioSource on the music object either.
  EXPECT_EQ(music_->GetComponent<gx::AudioSource>(), nullptr);
  GameData::getInstance().isSfxOn = 0;
  EXPECT_EQ(gm.playSfx("nosuch"), nullptr);
  EXPECT_TRUE(gx::Log::contains("nosuch"));
  EXPECT_TRUE(gm.currentSFX.empty());
  EXPECT_TRUE(gm.sfxdic.empty());
}

TEST_F(GameManagerAudioTest, PlayMusicTwiceKeepsTheTrackUnlessForcedWhichRestartsTheSameSource) {
  GameManager& gm = withMusic();
  gm.playMusic("bgloop", false);
  gx::AudioSource* bg = gm.bgMusic.get();
  ASSERT_TRUE(bg);
  EXPECT_TRUE(bg->loop);
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_EQ(gm.musicName, "bgloop");
  frames(4);
  EXPECT_FLOAT_EQ(bg->time(), 0.5f);

  gm.playMusic("bgloop", false);  // already playing: returns at once
  EXPECT_FLOAT_EQ(bg->time(), 0.5f);

  gm.playMusic("bgloop", true);  // stopped and found again by its clip's name
  EXPECT_EQ(gm.bgMusic.get(), bg);
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_FLOAT_EQ(bg->time(), 0);
  // Still one source: forcing restarts the existing component, so repeated calls don't pile up
  // sources on the object.
  EXPECT_EQ(music_->GetComponents<gx::AudioSource>(), std::vector<gx::AudioSource*>{bg});

  // Another "bg" track takes over the background role.
  gm.playMusic("bgother", false);
  EXPECT_FALSE(bg->isPlaying());
  ASSERT_TRUE(gm.bgMusic);
  EXPECT_NE(gm.bgMusic.get(), bg);
  EXPECT_EQ(gm.musicName, "bgother");
  gm.stopBGMusic();
  // stopBGMusic() clears the name but keeps the reference to the stopped source, so a set bgMusic
  // doesn't mean that music is playing.
  EXPECT_FALSE(gm.bgMusic->isPlaying());
  EXPECT_EQ(gm.musicName, "");
}

TEST_F(GameManagerAudioTest, ALoopedTrackNotNamedBgIsNotTheBackgroundTrack) {
  GameManager& gm = withMusic();
  gm.playMusic("bgloop", false);
  gx::AudioSource* bg = gm.bgMusic.get();
  gm.playMusic("jingle", false);
  EXPECT_FALSE(bg->isPlaying());  // the background track gives way
  // The looped jingle silences the track but takes over neither field, so bgMusic and musicName
  // still point to "bgloop" while it is stopped.
  EXPECT_EQ(gm.bgMusic.get(), bg);
  EXPECT_EQ(gm.musicName, "bgloop");
  gx::AudioSource* jingle = nullptr;
  for (gx::AudioSource* s : music_->GetComponents<gx::AudioSource>())
    if (s->clip && s->clip->path == "sound/jingle") jingle = s;
  ASSERT_TRUE(jingle);
  EXPECT_TRUE(jingle->loop);
  // This acts on the source in bgMusic, which is already silent here, so the jingle goes on
  // looping.
  gm.stopBGMusic();
  EXPECT_TRUE(jingle->isPlaying());
  EXPECT_EQ(gm.musicName, "");

  // The stopped background track starts again without the force flag.
  gm.playMusic("jingle", false);
  gm.playMusic("bgloop", false);
  EXPECT_TRUE(bg->isPlaying());
}

TEST_F(GameManagerAudioTest, LoopedPlaysNeverTakeOverAOneShotOfTheSameClip) {
  GameManager& gm = withMusic();
  // This one-shot carries the same clip as the track. A search by clip name alone would find it
  // and turn the effect into a loop, so the search has to look at the loop flag too.
  gx::AudioSource* shot = gm.playSfx("bgloop");
  gm.playMusic("bgloop", false);
  ASSERT_TRUE(gm.bgMusic);
  EXPECT_NE(gm.bgMusic.get(), shot);
  EXPECT_TRUE(gm.bgMusic->loop);
  EXPECT_FALSE(shot->loop);
}

TEST_F(GameManagerAudioTest, StopMusicStopsTheFirstSourceOrTheFirstOfThatNameAndUnmarksIt) {
  GameManager& gm = withMusic();
  gx::AudioSource* bg = nullptr;
  gm.playMusic("bgloop", false);
  bg = gm.bgMusic.get();
  gx::AudioSource* click = gm.playSfx("click");
  gx::AudioSource* click2 = gm.playSfx("click");

  // Two sources play this clip and the first one stops. Its mark in sfxdic drops from 1 to 0, but
  // its entry stays in currentSFX until stopAllSFX() clears the list.
  gm.stopMusic("click");
  EXPECT_FALSE(click->isPlaying());
  EXPECT_TRUE(click2->isPlaying());
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_EQ(gm.sfxdic.at("click"), 0);
  // Unmarked, so the next click is tracked beside the first.
  gx::AudioSource* click3 = gm.playSfx("click");
  EXPECT_EQ(tracked(gm), (std::vector<gx::AudioSource*>{click, click3}));

  // An empty name picks by position. The track was started before the clicks, so its source comes
  // first.
  gm.stopMusic("");  // the first source on the music object: the track
  EXPECT_FALSE(bg->isPlaying());
  EXPECT_TRUE(click2->isPlaying());

  gm.stopMusic("nothing");  // no source of that name: nothing changes
  EXPECT_TRUE(click2->isPlaying());
  // Unmarking must not create an entry for a name that was never played.
  EXPECT_EQ(gm.sfxdic.count("nothing"), 0u);
}
