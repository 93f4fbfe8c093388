// The scenes the game's code loads or asks about, by the names their scene files carry.
#pragma once

namespace gravenix::scenes {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelMenu = "LevelMenu";
inline constexpr const char* kGame = "Game";
// The first music object loads the main menu by this older path; the engine resolves it to MainMenu.
inline constexpr const char* kMainMenuPath = "gravenix/GameLevel/MainMenu";

// Every scene name above, for the data check that each resolves to a scene file.
inline constexpr const char* kAll[] = {kMainMenu, kLevelMenu, kGame, kMainMenuPath};

}  // namespace gravenix::scenes
