// Loading and storing the audio-manager bus settings of the app-shell library.
#include "shell/settings/CommonLib_ToastandDialog.h"

#include "engine/audio/MasterAudio.h"
#include "engine/store/PlayerPrefs.h"
#include "shell/settings/StoredInt.h"

namespace gravenix {

void CommonLib_ToastandDialog::LoadSetting() {
  // A value other than 0 or 1 is logged and read as the default, 1.
  int m = StoredInt::read(kMusicBG, 1, 0, 1);
  if (m == 1) {
    setting_MusicBG = true;
    gx::MasterAudio::UnmuteBus("BG");
  } else if (m == 0) {
    setting_MusicBG = false;
    gx::MasterAudio::MuteBus("BG");
  }
  int s = StoredInt::read(kSoundEffect, 1, 0, 1);
  if (s == 1) {
    setting_SoundEffect = true;
    gx::MasterAudio::UnmuteBus("Sound");
  } else {
    setting_SoundEffect = false;
    gx::MasterAudio::MuteBus("Sound");
  }
}

void CommonLib_ToastandDialog::setMusicBGSetting(bool value) {
  setting_MusicBG = value;
  gx::PlayerPrefs::SetInt(kMusicBG, value ? 1 : 0);
  if (value)
    gx::MasterAudio::UnmuteBus("BG");
  else
    gx::MasterAudio::MuteBus("BG");
  if (onChanged) onChanged();
}

void CommonLib_ToastandDialog::setSoundSetting(bool value) {
  setting_SoundEffect = value;
  gx::PlayerPrefs::SetInt(kSoundEffect, value ? 1 : 0);
  if (value)
    gx::MasterAudio::UnmuteBus("Sound");
  else
    gx::MasterAudio::MuteBus("Sound");
  if (onChanged) onChanged();
}

void CommonLib_ToastandDialog::resetForTests() {
  Debuging = false;
  removeAd = false;
  setting_MusicBG = true;
  setting_SoundEffect = true;
}

}  // namespace gravenix
