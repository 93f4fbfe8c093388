// The list of the game's behaviour types, registered by one explicit call.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/BlockSkin.h"
#include "game/board/EditorTest.h"
#include "game/board/TestGame.h"
#include "game/board/gravenix.h"
#include "game/decor/Explosion.h"
#include "game/decor/Head.h"
#include "game/decor/RandomCar.h"
#include "game/decor/RandomEvent.h"
#include "game/decor/Tether.h"
#include "game/decor/flashRed.h"
#include "game/editor/CameraControls.h"
#include "game/editor/DragInEditor.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/SolverVerdict.h"
#include "game/menu/LevelMenu.h"
#include "game/menu/PanelMain.h"
#include "game/menu/StartSplash.h"
#include "game/menu/WinPopup.h"
#include "game/play/BuyHintPanel.h"
#include "game/play/MainScript.h"
#include "game/play/MovePanel.h"
#include "game/play/PlayTally.h"
#include "game/menu/DailyDialog.h"
#include "game/menu/StatsDialog.h"
#include "game/play/TipCount.h"
#include "game/play/TipPanel.h"
#include "game/screens/EngineDemo.h"
#include "game/sound/SettingLoad.h"
#include "game/sound/musicScript.h"
#include "game/text/Localization.h"
#include "game/text/TextLocalizer.h"
#include "shell/ShellTypes.h"

namespace Vennick_gravenix {
GX_REGISTER(flashRed);
GX_REGISTER(Explosion);
}  // namespace Vennick_gravenix

namespace gravenix {

GX_REGISTER(BlockOnMouseDrag);
GX_REGISTER(BlockSkin);
GX_REGISTER(EditorTest);
GX_REGISTER(TestGame);
GX_REGISTER(gravenix);
GX_REGISTER(BuyHintPanel);
GX_REGISTER(MainScript);
GX_REGISTER(TipCount);
GX_REGISTER(TipPanel);
GX_REGISTER(MovePanel);
GX_REGISTER(PlayTally);
GX_REGISTER(DailyDialog);
GX_REGISTER(StatsDialog);
GX_REGISTER(EngineDemo);
GX_REGISTER(SettingLoad);
GX_REGISTER(musicScript);
GX_REGISTER(Localization);
GX_REGISTER(TextLocalizer);
GX_REGISTER(LevelEditor);
GX_REGISTER(DragInEditor);
GX_REGISTER(CameraControls);
GX_REGISTER(SolverVerdict);
GX_REGISTER(RandomEvent);
GX_REGISTER(RandomCar);
GX_REGISTER(Head);
GX_REGISTER(Tether);
GX_REGISTER(LevelMenu);
GX_REGISTER(PanelMain);
GX_REGISTER(StartSplash);
GX_REGISTER(WinPopup);

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerShellTypes();
  gx::registerType<BlockOnMouseDrag>("BlockOnMouseDrag");
  gx::registerType<BlockSkin>("BlockSkin");
  gx::registerType<EditorTest>("EditorTest");
  gx::registerType<TestGame>("TestGame");
  gx::registerType<gravenix>("gravenix");
  gx::registerType<BuyHintPanel>("BuyHintPanel");
  gx::registerType<MainScript>("MainScript");
  gx::registerType<TipCount>("TipCount");
  gx::registerType<TipPanel>("TipPanel");
  gx::registerType<MovePanel>("MovePanel");
  gx::registerType<PlayTally>("PlayTally");
  gx::registerType<DailyDialog>("DailyDialog");
  gx::registerType<StatsDialog>("StatsDialog");
  gx::registerType<EngineDemo>("EngineDemo");
  gx::registerType<SettingLoad>("SettingLoad");
  gx::registerType<musicScript>("musicScript");
  gx::registerType<Localization>("Localization");
  gx::registerType<TextLocalizer>("TextLocalizer");
  gx::registerType<LevelEditor>("LevelEditor");
  gx::registerType<DragInEditor>("DragInEditor");
  gx::registerType<CameraControls>("CameraControls");
  gx::registerType<SolverVerdict>("SolverVerdict");
  gx::registerType<RandomEvent>("RandomEvent");
  gx::registerType<RandomCar>("RandomCar");
  gx::registerType<Head>("Head");
  gx::registerType<Tether>("Tether");
  gx::registerType<Vennick_gravenix::flashRed>("flashRed");
  gx::registerType<Vennick_gravenix::Explosion>("Explosion");
  gx::registerType<LevelMenu>("LevelMenu");
  gx::registerType<PanelMain>("PanelMain");
  gx::registerType<StartSplash>("StartSplash");
  gx::registerType<WinPopup>("WinPopup");
}

}  // namespace gravenix
