// The list of the game's behaviour types, registered by one explicit call; a type is one line.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/ShellTypes.h"

namespace Vennick_gravenix {
// The decor types that keep the namespace they were written in are listed from inside it.
static void registerDecorTypes() {
  GX_TYPE(flashRed);
  GX_TYPE(Explosion);
}
}  // namespace Vennick_gravenix

namespace gravenix {

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerShellTypes();
  GX_TYPE(BlockOnMouseDrag);
  GX_TYPE(BlockSkin);
  GX_TYPE(EditorTest);
  GX_TYPE(TestGame);
  GX_TYPE(gravenix);
  GX_TYPE(BuyHintPanel);
  GX_TYPE(MainScript);
  GX_TYPE(TipCount);
  GX_TYPE(TipPanel);
  GX_TYPE(MovePanel);
  GX_TYPE(PlayTally);
  GX_TYPE(DailyDialog);
  GX_TYPE(StatsDialog);
  GX_TYPE(KeyboardPlay);
  GX_TYPE(SolutionShow);
  GX_TYPE(EngineDemo);
  GX_TYPE(SettingLoad);
  GX_TYPE(musicScript);
  GX_TYPE(Localization);
  GX_TYPE(TextLocalizer);
  GX_TYPE(LevelEditor);
  GX_TYPE(DragInEditor);
  GX_TYPE(CameraControls);
  GX_TYPE(SolverVerdict);
  GX_TYPE(RandomEvent);
  GX_TYPE(RandomCar);
  GX_TYPE(Head);
  GX_TYPE(Tether);
  Vennick_gravenix::registerDecorTypes();
  GX_TYPE(LevelMenu);
  GX_TYPE(PanelMain);
  GX_TYPE(StartSplash);
  GX_TYPE(WinPopup);
}

}  // namespace gravenix
