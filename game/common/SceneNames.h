// The scenes the game's code loads or asks about, by the names their scene files carry.
#pragma once

namespace gravenix::scenes {

// Start-up: the persistent music object and the start behaviour; reached only at launch.
inline constexpr const char* kStart = "Start";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelMenu = "LevelMenu";
inline constexpr const char* kGame = "Game";
// The first music object loads the main menu by this older path; the engine resolves it to MainMenu.
inline constexpr const char* kMainMenuPath = "gravenix/GameLevel/MainMenu";
// The start behaviour asks for the main menu by this path.
inline constexpr const char* kStartSplashPath = "/gravenix/MainMenu";

// Every scene name above, for the data check that each resolves to a scene file.
inline constexpr const char* kAll[] = {kStart, kMainMenu, kLevelMenu, kGame, kMainMenuPath, kStartSplashPath};

}  // namespace gravenix::scenes
