// The board builder: turns the current level line into block objects on the board frame.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/board/Board.h"
#include "game/board/LevelEntity.h"
#include "game/puzzle/Level.h"

namespace gravenix {

class gravenix : public gx::Component {
 public:
  // The level of the board built last, as read and checked once; the board model, the grid and the
  // pieces are views of it.
  puzzle::Level levelData;
  // Cells across a block of type 1..5.
  std::array<int, 5> myGridWidth{2, 2, 1, 3, 1};
  gx::Ref<gx::GameObject> gridContainer;
  gx::Ref<gx::GameObject> blockframe;

  void Awake() override;

  // Reads and checks the current level and builds it after this frame. A level the validator refuses,
  // or a scene or template the build would miss, is logged and the board stays as it was.
  void init();
  gx::Routine initGame();
  // Without restart, destroys the built board at once. With restart, builds the level again as init
  // does; the old board goes only when the new one is complete.
  void clear(bool restart);
  // The pieces of level levelNo of the current difficulty (the editor's level during a test play),
  // publishing its size and exit in the game record; no pieces, the record left, when it is not playable.
  LevelEntity getPuzzle(int levelNo);

 private:
  // Which level a read was of: a build whose wait saw any of these change reads again.
  struct ReadOf {
    bool testing = false;
    int difficulty = 0;
    int level = 0;
    bool operator==(const ReadOf&) const = default;
  };
  struct Reading {
    ReadOf of;
    LevelCheck check;
  };
  static ReadOf readOf(int levelNo);
  // Reads the current level and checks that the scene and templates can build it; logs why not.
  bool admit();
  void startBuild();
  // Builds the whole board in a new container and only then puts it in place of the old one, or
  // builds nothing at all and shows the old one again.
  void build();
  bool assemble();
  // Puts every block picture of the container where the level has its block.
  static void placeBlocks(gx::GameObject& container, const puzzle::Level& level);
  static void keepOnScreen(gx::GameObject* exit);
  // Why the build cannot go ahead, logged, with the board left as it was.
  void refuse(const std::string& why) const;

  std::optional<Reading> read_;
  int buildRoutine_ = 0;
};

}  // namespace gravenix
