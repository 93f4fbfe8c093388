// One sound choice, whichever switch sets it: what the mixer plays on every screen and after a relaunch.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/audio/MasterAudio.h"
#include "engine/audio/MixApi.h"
#include "engine/ui/Toggle.h"
#include "game/progress/SoundChoice.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/settings/CommonLib_ToastandDialog.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

class SoundChoiceTest : public gravenix::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!gx::AudioDevice::get().open(16)) GTEST_SKIP() << "SDL has no dummy audio driver here";
    CommonLib_ToastandDialog::resetForTests();
  }
  void TearDown() override {
    MenuFixture::TearDown();
    gx::AudioDevice::get().openSilent();
    ::unsetenv("SDL_AUDIODRIVER");
    CommonLib_ToastandDialog::resetForTests();
  }
  // A launch from the normal start, as after the app was closed: only the store is kept.
  void launch() {
    forRealLaunch();
    GameData::resetForTests();
    GameManager::resetForTests();
    CommonLib_ToastandDialog::resetForTests();
    open("Start");
    // The level chooser adds the game scene, which brings the audio manager and its playlist.
    frames(20);
    ASSERT_EQ(active(), "MainMenu");
    ASSERT_TRUE(gx::MasterAudio::isReady());
  }
  // What the player hears: the mixer's music stream and channels that play at a volume above 0.
  static bool musicHeard() {
    const gx::MixApi& mix = *gx::mixApi();
    return mix.PlayingMusic() && !mix.PausedMusic() && mix.VolumeMusic(-1) > 0;
  }
  static int channelsHeard() {
    const gx::MixApi& mix = *gx::mixApi();
    int n = 0;
    for (int ch = 0; ch < mix.AllocateChannels(-1); ++ch)
      if (mix.Playing(ch) && !mix.Paused(ch) && mix.Volume(ch, -1) > 0) ++n;
    return n;
  }
  // Both sound paths' effects: the game's own click and the audio manager's win.
  int effectsHeard() {
    frames(2);
    const int before = channelsHeard();  // a car's engine or the like may already sound
    GameManager::getInstance().playSfx("click");
    AudioMasterManager::Shot("win");
    frames(2);
    return channelsHeard() - before;
  }
  static bool isOn(const std::string& path) {
    gx::GameObject* g = find(path);
    auto* t = g ? g->GetComponent<gx::Toggle>() : nullptr;
    EXPECT_TRUE(t) << path;
    return t && t->isOn;
  }
  // Flips a switch as a tap would: the handler bound in the scene runs.
  static void flip(const std::string& path, bool on) {
    gx::GameObject* g = find(path);
    ASSERT_TRUE(g) << path;
    g->GetComponent<gx::Toggle>()->setIsOn(on);
  }
 public:
  void openSettings() {
    DialogSetting::Show();
    frames(3);
  }
  void closeSettings() {
    if (gx::GameObject* d = find("DialogSetting")) d->GetComponent<DialogSetting>()->Close();
    frames(30);
  }
 protected:
  // Every switch of every screen: main menu (on = off) and settings dialog (on = on).
  void expectSwitchesShow(bool musicOff, bool sfxOff) {
    EXPECT_EQ(isOn("ToggleMusic"), musicOff);
    EXPECT_EQ(isOn("ToggleSfx"), sfxOff);
    openSettings();
    EXPECT_EQ(isOn("DialogSetting/bg/toggleMusic"), !musicOff);
    EXPECT_EQ(isOn("DialogSetting/bg/toggleSoundEffect"), !sfxOff);
    closeSettings();
  }
};

TEST_F(SoundChoiceTest, EverySwitchSilencesWhatItNamesOnEveryScreenAndAfterARelaunch) {
  struct Case {
    const char* name;
    std::function<void(SoundChoiceTest&)> off;
    bool music;  // the switch is the music one, else the effects one
  };
  const Case cases[] = {
      {"main menu music", [](SoundChoiceTest&) { flip("ToggleMusic", true); }, true},
      {"main menu sound", [](SoundChoiceTest&) { flip("ToggleSfx", true); }, false},
      {"settings music",
       [](SoundChoiceTest& t) {
         t.openSettings();
         flip("DialogSetting/bg/toggleMusic", false);
         t.closeSettings();
       },
       true},
      {"settings sound",
       [](SoundChoiceTest& t) {
         t.openSettings();
         flip("DialogSetting/bg/toggleSoundEffect", false);
         t.closeSettings();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::PlayerPrefs::DeleteAll();
    launch();
    ASSERT_TRUE(musicHeard()) << "a fresh start plays the music";
    ASSERT_EQ(effectsHeard(), 2);
    c.off(*this);
    frames(2);
    EXPECT_EQ(musicHeard(), !c.music);
    EXPECT_EQ(effectsHeard(), c.music ? 2 : 0);
    expectSwitchesShow(c.music, !c.music);
    // Both Parts' keys hold the same choice.
    EXPECT_EQ(gx::PlayerPrefs::GetInt(c.music ? "sound" : "sfx", -1), 1);
    EXPECT_EQ(gx::PlayerPrefs::GetInt(c.music ? "MusicBG" : "SoundEffect", -1), 0);

    launch();
    EXPECT_EQ(musicHeard(), !c.music) << "the choice holds from the first frame of the next run";
    EXPECT_EQ(effectsHeard(), c.music ? 2 : 0);
    expectSwitchesShow(c.music, !c.music);
    EXPECT_FALSE(gx::Log::contains("MuteBus ignored"));

    // Switched back on from the other screen, it is heard again.
    flip(c.music ? "ToggleMusic" : "ToggleSfx", false);
    frames(2);
    EXPECT_TRUE(musicHeard());
    EXPECT_EQ(effectsHeard(), 2);
    expectSwitchesShow(false, false);
  }
}

TEST_F(SoundChoiceTest, KeysLeftDisagreeingByAnEarlierVersionAgreeOnOff) {
  struct Case {
    int sound, musicBG, sfx, soundEffect;
    bool musicOff, sfxOff;
  } cases[] = {
      {0, 0, 0, 1, true, false},  // the settings dialog's music off, the menu's key untouched
      {1, 1, 0, 1, true, false},  // the menu's music off, the kit's key untouched
      {0, 1, 1, 1, false, true},
      {0, 1, 0, 0, false, true},
      {0, 1, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.musicBG) + std::to_string(c.sfx) +
                 std::to_string(c.soundEffect));
    gx::PlayerPrefs::DeleteAll();
    gx::PlayerPrefs::SetInt("sound", c.sound);
    gx::PlayerPrefs::SetInt("MusicBG", c.musicBG);
    gx::PlayerPrefs::SetInt("sfx", c.sfx);
    gx::PlayerPrefs::SetInt("SoundEffect", c.soundEffect);
    launch();
    EXPECT_EQ(musicHeard(), !c.musicOff);
    EXPECT_EQ(effectsHeard(), c.sfxOff ? 0 : 2);
    EXPECT_EQ(SoundChoice::musicOff(), c.musicOff);
    EXPECT_EQ(SoundChoice::sfxOff(), c.sfxOff);
    EXPECT_EQ(gx::PlayerPrefs::GetInt("sound", -1), c.musicOff ? 1 : 0);
    EXPECT_EQ(gx::PlayerPrefs::GetInt("MusicBG", -1), c.musicOff ? 0 : 1);
    EXPECT_EQ(gx::PlayerPrefs::GetInt("sfx", -1), c.sfxOff ? 1 : 0);
    EXPECT_EQ(gx::PlayerPrefs::GetInt("SoundEffect", -1), c.sfxOff ? 0 : 1);
  }
}

}  // namespace
