// The process-wide service object: loads progress into the game record once per run and grants rewards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/social/SocialPlatform.h"

namespace gravenix {

class GameManager {
 public:
  // The persistent music object, bound when this object is made.
  gx::Ref<gx::GameObject> music;

  // The game's own audio: effects and looped tracks played on the music object.
  // Effect sources a stop of all effects stops: at most one per sound name between two stops.
  std::vector<gx::Ref<gx::AudioSource>> currentSFX;
  // 1 for each name that has a source in currentSFX; stopMusic sets an entry to 0.
  std::map<std::string, int> sfxdic;
  // The background track's source; empty until a track whose name begins with "bg" plays.
  gx::Ref<gx::AudioSource> bgMusic;
  std::string musicName;

  // Shown once, when progress is loaded from a store that cannot be written.
  static constexpr const char* kCannotSaveToast = "CannotSave";  // its word

  static inline bool inited = false;
  bool isAuthored = false;

  static GameManager& getInstance();
  // A fresh object and a fresh run for the next test; the store is left to the test.
  static void resetForTests();

  void init();
  void initLocalize();
  void makeReward();
  // Hints added to the stock, stored and flushed at once (the hint reward gives 2, a menu bonus its number).
  void giveHints(int count);

  // ---- Ads ----
  // Interstitials show on continuing after a win from this win of the run on, at most once per cool-down.
  static constexpr int kInterstitialFromWin = 6;
  static constexpr int kInterstitialCoolDown = 30;  // seconds, counted down by the music object
  int winsThisRun = 0;
  // Start-up hook of the ad layer; nothing to do, the ad components load themselves.
  void initAds();
  // Arms the cool-down when GameData.isAds is set and it has run out; true when it armed it.
  bool showInterestitial();
  // After a won level is continued: counts towards the pacing and shows the scene's interstitial when due.
  void continueAfterWin();
  // ---- end of ads ----

  // ---- Game services: sign-in, scores, achievements and screens through the engine's social interface ----
  // Answers are bound to this token, which dies with the manager, so none reaches a destroyed one.
  std::shared_ptr<const void> servicesLifetime = std::make_shared<char>(0);
  // Signs the local user in (silently: start-up must not block on a prompt) with HandleAuthenticated.
  void initGameCenter();
  void HandleAuthenticated(bool success);
  void HandleFriendsLoaded(bool success);
  void HandleAchievementsLoaded(const std::vector<gx::SocialAchievement>& achievements);
  void HandleAchievementDescriptionsLoaded(
      const std::vector<gx::SocialAchievementDescription>& achievementDescriptions);
  // progress 100.0 means complete; nothing happens while nobody is signed in.
  void ReportProgress(const std::string& achievementId, double progress);
  void HandleProgressReported(bool success);
  void ShowAchievements();
  void ReportScore(const std::string& leaderboardId, std::int64_t score);
  void HandleScoreReported(bool success);
  void ShowLeaderboard();
  // After every won level: the first difficulty's counter goes to the one leaderboard, once isAuthored.
  void submitGameCenter();
  // ---- end of game services ----

  // The game's own audio, from the resources "sound/" + name; silent without the music object.
  void playMusic(const std::string& str, bool isforce);
  gx::AudioSource* playSfx(const std::string& str);
  void stopBGMusic();
  void stopAllSFX();
  void stopMusic(const std::string& musicName);

  // Stored-settings keys: one entry per fact, written the moment it changes.
  static std::string levelKey(int difficulty, int level);  // "gravenix_<d>_<i>"
  static std::string levelPassedKey(int difficulty);       // "levelPassed<d>"
  static constexpr const char* kTipRemain = "tipRemain";
  // The most hints a player can hold; a reward stops here, and a larger stored stock reads as damaged.
  static constexpr int kMaxTipRemain = 9999;
  static constexpr const char* kSound = "sound";
  static constexpr const char* kSfx = "sfx";
  static constexpr const char* kMusicBG = "MusicBG";
  static constexpr const char* kSoundEffect = "SoundEffect";
  static constexpr const char* kFristStartAds = "friststartads";
  static constexpr const char* kRated = "Rated";
  static constexpr const char* kLanguageSaveFile = "LanguageSaveFile";

  // Readers give the value used when the key is absent; a difficulty or level outside the game
  // reads as unsolved / zero and is never written. Each key has a range (a flag 0 or 1, a counter up
  // to its difficulty's levels, hints up to kMaxTipRemain): a stored value outside it is logged and
  // read as the value for an absent key.
  static int getLevelState(int difficulty, int level);
  static void setLevelState(int difficulty, int level, int value);
  static int getLevelPassed(int difficulty);
  static void setLevelPassed(int difficulty, int value);
  static int getTipRemain();
  static void setTipRemain(int value);
  static int getSound();
  static void setSound(int value);
  static int getSfx();
  static void setSfx(int value);
  static int getMusicBG();
  static void setMusicBG(int value);
  static int getSoundEffect();
  static void setSoundEffect(int value);
  static int getFristStartAds();
  static void setFristStartAds(int value);
  static bool hasRated();
  static void setRated(int value);
  // The localization package decides what an absent choice means, so it passes its own default.
  static int getLanguageSaveFile(int defaultValue);
  static void setLanguageSaveFile(int value);

 private:
  GameManager();
  static inline std::unique_ptr<GameManager> instance;
};

}  // namespace gravenix
