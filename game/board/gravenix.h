// The board builder: turns the current level line into block objects on the board frame.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "game/board/Board.h"
#include "game/board/LevelEntity.h"

namespace gravenix {

class gravenix : public gx::Component {
 public:
  gx::Json levelData;
  // Cells across a block of type 1..5.
  std::array<int, 5> myGridWidth{2, 2, 1, 3, 1};
  gx::Ref<gx::GameObject> gridContainer;
  gx::Ref<gx::GameObject> blockframe;

  void Awake() override;

  // Clears what an earlier board left and builds the current level after this frame. A level the
  // validator refuses is logged and the board stays as it was.
  void init();
  gx::Routine initGame();
  // Destroys the built board at once; with restart, builds again (unless the level is refused, as for init).
  void clear(bool restart);
  LevelEntity getPuzzle(int levelNo);
  // The level the next build makes, read and validated: the editor's test level during a test play,
  // else the current level line.
  static LevelCheck nextLevel();

 private:
  void build();
  // Logs why the next level cannot be built; true when it can.
  static bool admit();
  void startBuild();
  int buildRoutine_ = 0;
};

}  // namespace gravenix
