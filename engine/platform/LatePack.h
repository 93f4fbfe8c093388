// The platform's side of the late files (engine/core/LateFiles.h): which files are still coming, and
// telling the player that one is needed. The browser's page fetches them in its second data pack
// (LatePackBrowser.cpp); the desktop has every file from the start (LatePackDesktop.cpp).
#pragma once

#include <filesystem>
#include <vector>

namespace gx::LatePack {

std::vector<std::filesystem::path> expected();
void showNeeded(const std::filesystem::path& file);

}  // namespace gx::LatePack
