// The scene objects and templates the game's code finds by name; the data must name them so.
#pragma once

namespace gravenix::objects {

// The board builder and what it builds on.
inline constexpr const char* kBuilder = "gravenix";
inline constexpr const char* kContainerOriginal = "gridContainerori";
inline constexpr const char* kContainer = "gridContainer";
inline constexpr const char* kFrame = "chessboard";
inline constexpr const char* kFrameSprite = "Roundsquare";
inline constexpr const char* kTestCube = "testCube";
inline constexpr const char* kTestCaption = "testCaption";

// The game panel and its controls.
inline constexpr const char* kGamePanel = "all_game";
inline constexpr const char* kLevelPanel = "all_level";
inline constexpr const char* kLevelLabel = "lb_level";
inline constexpr const char* kInstructionLabel = "lb_ins";
inline constexpr const char* kHintButton = "btnTip";
inline constexpr const char* kRetryButton = "btnRetry";
inline constexpr const char* kMainButton = "btnMain";
inline constexpr const char* kMenuButton = "btnMenu";
inline constexpr const char* kMovesLabel = "lb_moves";
inline constexpr const char* kParLabel = "lb_par";
inline constexpr const char* kDifficultyLabel = "lb_difficulty";
inline constexpr const char* kUndoButton = "btnUndo";

// The hint panel's parts.
inline constexpr const char* kHintSlide = "bg";
inline constexpr const char* kHintStockLabel = "bg/lb_notip";
inline constexpr const char* kHintTitle = "tipTitle";
inline constexpr const char* kYesButton = "btnYes";
inline constexpr const char* kNoButton = "btnNo";
inline constexpr const char* kTipPanel = "TipPanel";
// Under the sliding part: takes every press while the panel is up.
inline constexpr const char* kHintShield = "shield";

// The win panel's parts, under it.
inline constexpr const char* kWinStars[] = {"stars/s1", "stars/s2", "stars/s3"};
inline constexpr const char* kWinMovesLabel = "card/lb_winMoves";

// Scene flow.
inline constexpr const char* kFadePanel = "PanelFade";
inline constexpr const char* kMusic = "music";

// The main menu panel and its controls.
inline constexpr const char* kMainMenuPanel = "all_mainMenu";
inline constexpr const char* kStartButton = "btnStart";
inline constexpr const char* kRankButton = "btnGC";
inline constexpr const char* kMoreButton = "btnMore";
inline constexpr const char* kDailyButton = "btnDaily";
inline constexpr const char* kStatsButton = "btnStats";
inline constexpr const char* kLanguageButton = "btnLanguage";
inline constexpr const char* kMusicSwitch = "ToggleMusic";
inline constexpr const char* kSfxSwitch = "ToggleSfx";

// The level chooser's parts; a level button's number and lock are children of each button.
inline constexpr const char* kDifficultyPanel = "middle";
inline constexpr const char* kLevelContainer = "mainContainer";
inline constexpr const char* kChooserTitle = "txttitle";
inline constexpr const char* kContinueButton = "confirm";
inline constexpr const char* kLevelNumber = "Text";
inline constexpr const char* kLevelLock = "lock";
inline constexpr const char* kLevelButtonPrefix = "level";

// The level editor's parts. A palette piece placed on the board is copied under kPlacedPrefix + its name;
// the key piece is the one the exit is drawn beside.
inline constexpr const char* kEditorCanvas = "Canvas";
inline constexpr const char* kEditorContainer = "container";
inline constexpr const char* kEditorBoard = "editorBoard";
inline constexpr const char* kEditorCamera = "gameCam";
inline constexpr const char* kPlaceRect = "placeRect";
inline constexpr const char* kSizeLabel = "txtSize";
inline constexpr const char* kLevelLineField = "JsonField";
inline constexpr const char* kKeyPiece = "blocks1";
inline constexpr const char* kPlacedPrefix = "new_";

// The engine demo's parts.
inline constexpr const char* kDemoCounter = "counter";
inline constexpr const char* kDemoBurst = "burst";
inline constexpr const char* kDemoGlass = "glassPanel";

// The names above that shipped scenes or templates must give an object. The rest are made by code
// (kContainer, the level buttons, the editor's placed pieces), optional (kFrameSprite) or not shipped yet
// (kFadePanel: the exit dialog).
inline constexpr const char* kInData[] = {
    kBuilder,          kContainerOriginal, kFrame,           kTestCube,       kGamePanel,   kLevelLabel,
    kInstructionLabel, kHintButton,        kRetryButton,     kMainButton,     kMenuButton,  kHintSlide,
    kHintTitle,        kYesButton,         kNoButton,        kMusic,          kLevelPanel,  kMainMenuPanel,
    kStartButton,      kRankButton,        kMoreButton,      kLanguageButton, kMusicSwitch, kSfxSwitch,
    kDifficultyPanel,  kLevelContainer,    kChooserTitle,    kContinueButton, kLevelNumber, kLevelLock,
    kMovesLabel,       kParLabel,          kDifficultyLabel, kUndoButton,     kTipPanel,    kEditorCanvas,
    kEditorContainer,  kEditorBoard,       kEditorCamera,    kPlaceRect,      kSizeLabel,   kLevelLineField,
    kKeyPiece,         kDemoCounter,       kDemoBurst,       kDemoGlass,
};

}  // namespace gravenix::objects

namespace gravenix::templates {

// A block's template is this path followed by its kind's digit, 1 to 5.
inline constexpr const char* kBlockPrefix = "gravenix/sprite/blocks";
inline constexpr const char* kExitArea = "gravenix/sprite/exitarea";

}  // namespace gravenix::templates
