// The player's music and sound-effect choice, written to both Parts' keys and applied to both sound paths.
#include "game/progress/SoundChoice.h"

#include "engine/store/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

namespace gravenix {

namespace {
using Kit = CommonLib_ToastandDialog;
}  // namespace

bool SoundChoice::musicOff() { return GameData::getInstance().isSoundOn != 0 || !Kit::setting_MusicBG; }

bool SoundChoice::sfxOff() { return GameData::getInstance().isSfxOn != 0 || !Kit::setting_SoundEffect; }

void SoundChoice::load() {
  Kit::onChanged = &SoundChoice::followKit;
  // "MusicBG" acts only on 0 and 1 and "SoundEffect" mutes on anything but 1, as the kit reads them.
  const int music = GameManager::getSound(), bg = GameManager::getMusicBG();
  const int sfx = GameManager::getSfx(), effects = GameManager::getSoundEffect();
  const bool musicIsOff = music != 0 || bg == 0;
  const bool sfxIsOff = sfx != 0 || effects != 1;
  // A pair that disagrees (one switch used before both were kept together) is made to agree, so the kit's
  // reading below and the next run see the same; a pair that agrees is left as stored.
  if (musicIsOff && music == 0) GameManager::setSound(1);
  if (musicIsOff && bg != 0) GameManager::setMusicBG(0);
  if (sfxIsOff && sfx == 0) GameManager::setSfx(1);
  if (sfxIsOff && effects == 1) GameManager::setSoundEffect(0);
  mirror(musicIsOff, sfxIsOff);
  Kit::LoadSetting();
}

void SoundChoice::setMusicOff(bool off) {
  Kit::onChanged = &SoundChoice::followKit;
  GameData::getInstance().isSoundOn = off ? 1 : 0;
  GameManager::setSound(off ? 1 : 0);
  // Stores "MusicBG", sets the bus and calls followKit, which stops the game's own track when off.
  Kit::setMusicBGSetting(!off);
}

void SoundChoice::setSfxOff(bool off) {
  Kit::onChanged = &SoundChoice::followKit;
  GameData::getInstance().isSfxOn = off ? 1 : 0;
  GameManager::setSfx(off ? 1 : 0);
  Kit::setSoundSetting(!off);
}

void SoundChoice::followKit() {
  const bool musicIsOff = !Kit::setting_MusicBG, sfxIsOff = !Kit::setting_SoundEffect;
  GameData& gd = GameData::getInstance();
  if ((gd.isSoundOn != 0) != musicIsOff) GameManager::setSound(musicIsOff ? 1 : 0);
  if ((gd.isSfxOn != 0) != sfxIsOff) GameManager::setSfx(sfxIsOff ? 1 : 0);
  mirror(musicIsOff, sfxIsOff);
  if (musicIsOff) GameManager::getInstance().stopBGMusic();
  if (sfxIsOff) GameManager::getInstance().stopAllSFX();
}

void SoundChoice::mirror(bool musicIsOff, bool sfxIsOff) {
  GameData& gd = GameData::getInstance();
  gd.isSoundOn = musicIsOff ? 1 : 0;
  gd.isSfxOn = sfxIsOff ? 1 : 0;
}

}  // namespace gravenix
