// The player's one music switch and one sound-effect switch, kept the same on every screen and across runs.
#pragma once

namespace gravenix {

// Two Parts each store the same choice: the main menu ("sound", "sfx": 1 = off, read into GameData) and the
// kit's settings dialog ("MusicBG", "SoundEffect": 1 = on, applied to the audio manager's buses). Every
// switch goes through here, so both keys, both records and both sound paths always say the same thing.
class SoundChoice {
 public:
  // Reads the four keys (off when either key of a pair says off), writes back a pair that disagrees,
  // and applies the result to GameData, the kit's flags and the buses. Safe before any audio manager runs.
  static void load();

  static bool musicOff();
  static bool sfxOff();
  // The one way a switch changes the choice: both keys, both flags, the bus, and the game's own audio
  // stopped when it goes off.
  static void setMusicOff(bool off);
  static void setSfxOff(bool off);

 private:
  // The settings dialog changed the kit's side; the game's side follows.
  static void followKit();
  static void mirror(bool musicOff, bool sfxOff);
};

}  // namespace gravenix
