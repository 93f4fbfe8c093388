// Loading of the stored progress into the game record, the hint reward and the stored-settings keys.
#include "game/progress/GameManager.h"

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/social/Social.h"
#include "engine/store/PlayerPrefs.h"
#include "game/common/ObjectNames.h"
#include "game/progress/Const.h"
#include "game/progress/GameData.h"
#include "game/progress/SoundChoice.h"
#include "game/sound/musicScript.h"
#include "game/text/Localization.h"
#include "shell/ads/Ad_Popup.h"
#include "shell/settings/StoredInt.h"
#include "shell/toasts/Toast.h"

namespace gravenix {

using gx::PlayerPrefs;

GameManager::GameManager() : music(gx::GameObject::Find(objects::kMusic)) {}

GameManager& GameManager::getInstance() {
  if (!instance) {
    instance.reset(new GameManager());
    musicScript::stopEffects = [] { getInstance().stopAllSFX(); };
  }
  return *instance;
}

void GameManager::resetForTests() {
  instance.reset();
  inited = false;
}

void GameManager::init() {
  if (inited) return;
  initLocalize();
  GameData& gd = GameData::getInstance();
  int count = 0;
  gd.levelStates.clear();
  for (int d = 0; d < GameData::difficultyCount(); ++d) {
    auto& states = gd.levelStates.emplace_back();
    states.reserve(static_cast<size_t>(GameData::totalLevel[d]));
    for (int i = 0; i < GameData::totalLevel[d]; ++i) {
      int v = getLevelState(d, i);
      states.push_back(v);
      if (v == 1) ++count;
    }
  }
  gd.levelPass.clear();
  for (int d = 0; d < GameData::difficultyCount(); ++d) gd.levelPass.push_back(getLevelPassed(d));
  gd.bestScore = count;
  gx::Log::info("bestScore is:" + std::to_string(count));
  // "sound" and "sfx", read together with the kit's keys for the same choice.
  SoundChoice::load();
  gd.tipRemain = getTipRemain();
  inited = true;
  // The progress above came from a file this run cannot write (a read-only folder, a full disk): the
  // player sees it, and is told once that what they do now will not be kept.
  if (PlayerPrefs::isReadOnly()) {
    gx::Log::warning("Progress is shown but cannot be saved this run");
    Toast::show(gx::Localize::text(kCannotSaveToast));
  }
  initGameCenter();  // game services: one sign-in per run, once progress is loaded for the score it submits
}

void GameManager::initLocalize() {
  if (Localization* loc = Localization::Instance()) loc->SetLanguage(GameData::getInstance().GetSystemLaguage());
}

void GameManager::makeReward() { giveHints(2); }

void GameManager::giveHints(int count) {
  if (count <= 0) return;
  // Adding to a record that was never loaded would overwrite the stored stock with the count.
  init();
  GameData& gd = GameData::getInstance();
  // Kept within what the next start reads back, so a reward is never read as a damaged value.
  gd.tipRemain = gd.tipRemain > kMaxTipRemain - count ? kMaxTipRemain : gd.tipRemain + count;
  setTipRemain(gd.tipRemain);
  if (gx::Component* main = gd.main.get()) gx::SendMessage(main->gameObject(), "refreshView");
  PlayerPrefs::Save();
}

void GameManager::initAds() {}

bool GameManager::showInterestitial() {
  if (!GameData::isAds || musicScript::nTick != 0) return false;
  musicScript::nTick = kInterstitialCoolDown;
  return true;
}

void GameManager::continueAfterWin() {
  if (winsThisRun >= kInterstitialFromWin) GameData::isAds = true;
  if (!showInterestitial()) return;
  if (Ad_Popup* ad = gx::GameObject::FindObjectOfType<Ad_Popup>()) ad->ShowAd({}, {});
}

std::string GameManager::levelKey(int difficulty, int level) {
  return "gravenix_" + std::to_string(difficulty) + "_" + std::to_string(level);
}

std::string GameManager::levelPassedKey(int difficulty) { return "levelPassed" + std::to_string(difficulty); }

int GameManager::getLevelState(int difficulty, int level) {
  if (!GameData::isValidLevel(difficulty, level)) {
    gx::Log::warning("Level " + std::to_string(level) + " of difficulty " + std::to_string(difficulty) +
                     " does not exist; read as unsolved");
    return 0;
  }
  return StoredInt::read(levelKey(difficulty, level), 0, 0, 1);
}

void GameManager::setLevelState(int difficulty, int level, int value) {
  if (!GameData::isValidLevel(difficulty, level)) {
    gx::Log::warning("Level " + std::to_string(level) + " of difficulty " + std::to_string(difficulty) +
                     " does not exist; its solved flag is not stored");
    return;
  }
  PlayerPrefs::SetInt(levelKey(difficulty, level), value);
}

int GameManager::getLevelPassed(int difficulty) {
  if (!GameData::isValidDifficulty(difficulty)) {
    gx::Log::warning("Difficulty " + std::to_string(difficulty) + " does not exist; no level passed");
    return 0;
  }
  return StoredInt::read(levelPassedKey(difficulty), 0, 0, GameData::totalLevel[difficulty]);
}

void GameManager::setLevelPassed(int difficulty, int value) {
  if (!GameData::isValidDifficulty(difficulty)) {
    gx::Log::warning("Difficulty " + std::to_string(difficulty) + " does not exist; its counter is not stored");
    return;
  }
  PlayerPrefs::SetInt(levelPassedKey(difficulty), value);
}

int GameManager::getTipRemain() { return StoredInt::read(kTipRemain, 3, 0, kMaxTipRemain); }
void GameManager::setTipRemain(int value) { PlayerPrefs::SetInt(kTipRemain, value); }
int GameManager::getSound() { return StoredInt::read(kSound, 0, 0, 1); }
void GameManager::setSound(int value) { PlayerPrefs::SetInt(kSound, value); }
int GameManager::getSfx() { return StoredInt::read(kSfx, 0, 0, 1); }
void GameManager::setSfx(int value) { PlayerPrefs::SetInt(kSfx, value); }
int GameManager::getMusicBG() { return StoredInt::read(kMusicBG, 1, 0, 1); }
void GameManager::setMusicBG(int value) { PlayerPrefs::SetInt(kMusicBG, value); }
int GameManager::getSoundEffect() { return StoredInt::read(kSoundEffect, 1, 0, 1); }
void GameManager::setSoundEffect(int value) { PlayerPrefs::SetInt(kSoundEffect, value); }
int GameManager::getFristStartAds() { return StoredInt::read(kFristStartAds, 0, 0, 1); }
void GameManager::setFristStartAds(int value) { PlayerPrefs::SetInt(kFristStartAds, value); }
bool GameManager::hasRated() { return PlayerPrefs::HasKey(kRated); }
void GameManager::setRated(int value) { PlayerPrefs::SetInt(kRated, value); }
int GameManager::getLanguageSaveFile(int defaultValue) { return PlayerPrefs::GetInt(kLanguageSaveFile, defaultValue); }
void GameManager::setLanguageSaveFile(int value) { PlayerPrefs::SetInt(kLanguageSaveFile, value); }

// ---- The game's own audio ----

namespace {
musicScript* musicOf(gx::GameObject* music, const std::string& name) {
  musicScript* ms = music->GetComponent<musicScript>();
  if (!ms) gx::Log::warning("GameManager: the music object has no musicScript; '" + name + "' is not played");
  return ms;
}
}  // namespace

gx::AudioSource* GameManager::playSfx(const std::string& str) {
  gx::GameObject* m = music.get();
  if (!m) return nullptr;
  auto clip = gx::Resources::loadAudio("sound/" + str);
  if (GameData::getInstance().isSfxOn != 0) return nullptr;
  musicScript* ms = musicOf(m, str);
  gx::AudioSource* source = ms ? ms->PlayAudioClip(clip, false) : nullptr;
  if (source) {
    auto it = sfxdic.find(str);
    if (it == sfxdic.end() || it->second != 1) {
      currentSFX.emplace_back(source);
      sfxdic[str] = 1;
    }
  }
  return source;
}

void GameManager::playMusic(const std::string& str, bool isforce) {
  // Only a track that really still plays counts as playing already: one stopped by a looped clip of
  // another name would otherwise never start again without isforce.
  if (!isforce && bgMusic && bgMusic->isPlaying() && musicName == str) return;
  gx::GameObject* m = music.get();
  if (!m) return;
  auto clip = gx::Resources::loadAudio("sound/" + str);
  if (GameData::getInstance().isSoundOn != 0) return;
  if (gx::AudioSource* bg = bgMusic.get()) bg->Stop();
  musicScript* ms = musicOf(m, str);
  gx::AudioSource* source = ms ? ms->PlayAudioClip(clip, true) : nullptr;
  if (str.rfind("bg", 0) == 0) {
    bgMusic = source;
    musicName = str;
  }
}

void GameManager::stopBGMusic() {
  if (gx::AudioSource* bg = bgMusic.get()) {
    bg->Stop();
    musicName = "";
  }
}

void GameManager::stopAllSFX() {
  for (auto& s : currentSFX)
    if (gx::AudioSource* src = s.get()) src->Stop();
  currentSFX.clear();
  sfxdic.clear();
}

void GameManager::stopMusic(const std::string& musicName) {
  gx::GameObject* m = music.get();
  if (!m) return;
  std::vector<gx::AudioSource*> sources;
  m->GetComponentsInChildren(sources);
  for (gx::AudioSource* s : sources) {
    if (!s) continue;
    if (musicName.empty()) {
      s->Stop();
      return;
    }
    if (s->clip && musicScript::clipName(*s->clip) == musicName) {
      s->Stop();
      if (auto it = sfxdic.find(musicName); it != sfxdic.end()) it->second = 0;
      return;
    }
  }
}

// ---- Game services ----

void GameManager::initGameCenter() {
  gx::Social::authenticateLocalUser(
      servicesLifetime, [this](bool success) { HandleAuthenticated(success); }, gx::SignInMode::Silent);
}

void GameManager::HandleAuthenticated(bool success) {
  if (success) {
    gx::Social::loadFriends(servicesLifetime, [this](bool ok) { HandleFriendsLoaded(ok); });
    gx::Social::loadAchievements(servicesLifetime,
                                 [this](std::vector<gx::SocialAchievement> a) { HandleAchievementsLoaded(a); });
    gx::Social::loadAchievementDescriptions(servicesLifetime, [this](std::vector<gx::SocialAchievementDescription> d) {
      HandleAchievementDescriptionsLoaded(d);
    });
    isAuthored = true;
    submitGameCenter();
  }
  Toast::show(success ? "True" : "False", gx::Color{0, 1, 0, 1});
}

void GameManager::HandleFriendsLoaded(bool) {}
void GameManager::HandleAchievementsLoaded(const std::vector<gx::SocialAchievement>&) {}
void GameManager::HandleAchievementDescriptionsLoaded(const std::vector<gx::SocialAchievementDescription>&) {}
void GameManager::HandleProgressReported(bool) {}
void GameManager::HandleScoreReported(bool) {}

void GameManager::ReportProgress(const std::string& achievementId, double progress) {
  if (!gx::Social::localUserAuthenticated()) return;
  gx::Social::reportProgress(achievementId, progress, servicesLifetime,
                             [this](bool ok) { HandleProgressReported(ok); });
}

void GameManager::ShowAchievements() {
  if (gx::Social::localUserAuthenticated()) gx::Social::showAchievementsUI();
}

void GameManager::ReportScore(const std::string& leaderboardId, std::int64_t score) {
  gx::Log::info("submitting score to GC...");
  if (!gx::Social::localUserAuthenticated()) return;
  gx::Social::reportScore(score, leaderboardId, servicesLifetime, [this](bool ok) { HandleScoreReported(ok); });
}

void GameManager::ShowLeaderboard() {
  gx::Log::info("showLeaderboard");
  if (gx::Social::localUserAuthenticated()) gx::Social::showLeaderboardUI();
}

void GameManager::submitGameCenter() {
  if (!isAuthored) return;
  gx::Log::info("submitting score...");
  // A record never loaded reads as no level passed rather than failing the report.
  const std::vector<int>& passed = GameData::getInstance().levelPass;
  ReportScore(Const::LEADER_BOARD_ID(), passed.empty() ? 0 : passed[0]);
}

// ---- end of game services ----

}  // namespace gravenix
