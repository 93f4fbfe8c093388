// The process-wide record of progress and play state that every screen reads and writes.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace gravenix {

class GameData {
 public:
  int levelPassed = 0;
  int cLevel = 0;
  int bestScore = 0;
  // Despite the names these are "off" flags: 1 mutes the game's own music / effects.
  int isSoundOn = 0;
  int isSfxOn = 0;
  int tipRemain = 0;
  // The running play controller; it answers the message "refreshView". A weak handle, so a
  // controller destroyed with its scene is never called.
  gx::Ref<gx::Component> main;
  static constexpr std::array<int, 5> totalLevel{250, 50, 50, 50, 50};
  std::vector<std::vector<int>> levelStates;
  static inline int difficulty = 0;
  bool isTesting = false;
  gx::Json testData;  // null until the level editor hands over a level
  std::vector<int> levelPass;
  bool isWin = false;
  bool isOver = false;
  bool isLock = false;
  int blockSizex = 6;
  int blockSizey = 6;
  float tileWidth = 0;
  gx::Vec3 startPos;
  gx::Vec3 exitPos;
  gx::Vec3 cameraOffset;
  static inline bool isAds = false;

  static GameData& getInstance();
  // Back to the start values of a new run, keeping the same object so held references stay valid.
  static void resetForTests();

  void resetData();
  int GetSystemLaguage() const;

  // Number of difficulties; the record's per-difficulty lists have this many entries after init.
  static constexpr int difficultyCount() { return static_cast<int>(totalLevel.size()); }
  static bool isValidDifficulty(int d) { return d >= 0 && d < difficultyCount(); }
  static bool isValidLevel(int d, int i) { return isValidDifficulty(d) && i >= 0 && i < totalLevel[d]; }

 private:
  static inline std::unique_ptr<GameData> instance;
};

}  // namespace gravenix
