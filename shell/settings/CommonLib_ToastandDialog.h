// The app-shell library's class-level switches: stored bus settings, build-time ad switches, dialog timing.
#pragma once

namespace gravenix {

class CommonLib_ToastandDialog {
 public:
  // Build-time switches: test ad units, and no full-screen ads.
  static inline bool Debuging = false;
  static inline bool removeAd = false;

  // Seconds of the kit's dialog animations.
  static constexpr float durationAnimDialog = 0.3f;

  // Bus "BG" (music) on; mirrors the stored "MusicBG".
  static inline bool setting_MusicBG = true;
  // Bus "Sound" (effects) on; mirrors the stored "SoundEffect".
  static inline bool setting_SoundEffect = true;

  static constexpr const char* kMusicBG = "MusicBG";
  static constexpr const char* kSoundEffect = "SoundEffect";

  // Applies the stored "MusicBG" and "SoundEffect" to the two flags and to the buses "BG" and "Sound".
  static void LoadSetting();
  // Flag, store and bus at once, then onChanged: whichever screen's switch is used, it is heard at once.
  static void setMusicBGSetting(bool value);
  static void setSoundSetting(bool value);
  // Set by the game, which keeps its own copy of the same choice; process-wide, like the flags.
  static inline void (*onChanged)() = nullptr;

  // The start values of a run.
  static void resetForTests();
};

}  // namespace gravenix
