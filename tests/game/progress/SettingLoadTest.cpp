// The audio-manager bus settings: stored values applied by the settings loader, the setters, a mute kept for a later manager.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MasterAudio.h"
#include "engine/audio/PlaylistController.h"
#include "engine/audio/SoundVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/SettingLoad.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {

class CommonLib_ToastandDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::AudioDevice::get().openSilent();
    PlayerPrefs::DeleteAll();
    CommonLib_ToastandDialog::resetForTests();
    gx::Log::take();
  }
  void TearDown() override {
    gx::Engine::reset();
    PlayerPrefs::DeleteAll();
    CommonLib_ToastandDialog::resetForTests();
  }
  void frame() { gx::Engine::get().step(1.f / 60); }
  void soundSetUp() {
    gx::Prefab p;
    p.data = gx::Json{{"template", "gravenix/prefab/MasterAudio"}};
    gx::Instantiate(p);
    frame();
  }
  // A scene's settings loader starting.
  void settingLoad() {
    gx::GameObject::create("settings")->AddComponent<SettingLoad>();
    frame();
  }
};

void store(const char* key, std::optional<int> v) {
  if (v)
    PlayerPrefs::SetInt(key, *v);
  else
    PlayerPrefs::DeleteKey(key);
}

}  // namespace

TEST_F(CommonLib_ToastandDialogTest, StoredValuesSetTheFlagsAndTheBuses) {
  struct Case {
    std::optional<int> stored;
    bool before;   // flag and bus state ahead of the load
    bool musicOn;  // "MusicBG"
    bool soundOn;  // "SoundEffect"
  } cases[] = {
      // A value other than 0 and 1 is damage: it is read as the default, on (StoredRangesTest has the log line).
      {std::nullopt, false, true, true}, {1, false, true, true}, {0, true, false, false}, {7, true, true, true},
      {7, false, true, true},            {-1, false, true, true},
  };
  soundSetUp();
  for (const Case& c : cases) {
    std::string what = c.stored ? std::to_string(*c.stored) : "absent";
    CommonLib_ToastandDialog::setting_MusicBG = c.before;
    CommonLib_ToastandDialog::setting_SoundEffect = c.before;
    if (c.before) {
      gx::MasterAudio::UnmuteBus("BG");
      gx::MasterAudio::UnmuteBus("Sound");
    } else {
      gx::MasterAudio::MuteBus("BG");
      gx::MasterAudio::MuteBus("Sound");
    }
    store(CommonLib_ToastandDialog::kMusicBG, c.stored);
    store(CommonLib_ToastandDialog::kSoundEffect, c.stored);
    // The main menu's keys for the same choice say "on", so the kit's keys decide here.
    store("sound", std::nullopt);
    store("sfx", std::nullopt);
    settingLoad();
    EXPECT_EQ(CommonLib_ToastandDialog::setting_MusicBG, c.musicOn) << what;
    EXPECT_EQ(gx::MasterAudio::isBusMuted("BG"), !c.musicOn) << what;
    EXPECT_EQ(CommonLib_ToastandDialog::setting_SoundEffect, c.soundOn) << what;
    EXPECT_EQ(gx::MasterAudio::isBusMuted("Sound"), !c.soundOn) << what;
  }
}

TEST_F(CommonLib_ToastandDialogTest, MutedBusesSilenceWhatTheyCarry) {
  soundSetUp();
  PlayerPrefs::SetInt("MusicBG", 0);
  PlayerPrefs::SetInt("SoundEffect", 0);
  settingLoad();
  gx::MasterAudio::PlaySound("click");
  auto* bg = gx::MasterAudio::playlistController("BGGame");
  ASSERT_TRUE(bg && bg->currentVoice());
  EXPECT_TRUE(bg->currentVoice()->source()->mute);
  gx::Transform* pool = gx::MasterAudio::instance()->transform().Find("Group click");
  ASSERT_TRUE(pool);
  EXPECT_TRUE(pool->GetChild(0)->gameObject().GetComponent<gx::AudioSource>()->mute);
}

TEST_F(CommonLib_ToastandDialogTest, SettersStoreOneOrZeroAndSetTheBusesAtOnce) {
  soundSetUp();
  CommonLib_ToastandDialog::setMusicBGSetting(false);
  CommonLib_ToastandDialog::setSoundSetting(false);
  EXPECT_FALSE(CommonLib_ToastandDialog::setting_MusicBG);
  EXPECT_FALSE(CommonLib_ToastandDialog::setting_SoundEffect);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicBG", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundEffect", -1), 0);
  // Whichever screen calls them, the switch is heard at once.
  EXPECT_TRUE(gx::MasterAudio::isBusMuted("BG"));
  EXPECT_TRUE(gx::MasterAudio::isBusMuted("Sound"));
  CommonLib_ToastandDialog::setMusicBGSetting(true);
  CommonLib_ToastandDialog::setSoundSetting(true);
  EXPECT_TRUE(CommonLib_ToastandDialog::setting_MusicBG);
  EXPECT_TRUE(CommonLib_ToastandDialog::setting_SoundEffect);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicBG", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundEffect", -1), 1);
  EXPECT_FALSE(gx::MasterAudio::isBusMuted("BG"));
  EXPECT_FALSE(gx::MasterAudio::isBusMuted("Sound"));
}

TEST_F(CommonLib_ToastandDialogTest, AMuteLoadedBeforeTheAudioManagerHoldsWhenItStarts) {
  PlayerPrefs::SetInt("MusicBG", 0);
  PlayerPrefs::SetInt("SoundEffect", 0);
  CommonLib_ToastandDialog::LoadSetting();
  EXPECT_FALSE(CommonLib_ToastandDialog::setting_MusicBG);
  EXPECT_FALSE(CommonLib_ToastandDialog::setting_SoundEffect);
  EXPECT_TRUE(gx::Log::contains("bus 'BG' starts muted when one does"));
  // The manager arrives with a later scene and starts its playlist already silent.
  soundSetUp();
  EXPECT_TRUE(gx::MasterAudio::isBusMuted("BG"));
  EXPECT_TRUE(gx::MasterAudio::isBusMuted("Sound"));
  auto* bg = gx::MasterAudio::playlistController("BGGame");
  ASSERT_TRUE(bg && bg->currentVoice());
  EXPECT_TRUE(bg->currentVoice()->source()->mute);
}
