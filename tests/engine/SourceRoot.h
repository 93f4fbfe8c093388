// Lets a test binary run from any folder: tests read assets/ and tests/ by paths relative to the checkout.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace gxtest {

// The build names the checkout it was configured from; a moved or deleted checkout is said plainly rather
// than showing up later as a crash in whichever test first misses a file.
inline void enterSourceRoot() {
#ifdef GRAVENIX_SOURCE_ROOT
  const char* root = GRAVENIX_SOURCE_ROOT;
#else
  const char* root = ".";
#endif
  if (const char* over = std::getenv("GRAVENIX_SOURCE_ROOT"); over && *over) root = over;
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::path(root) / "assets", ec) || ::chdir(root) != 0) {
    std::fprintf(stderr, "tests: no checkout with assets/ at %s (set GRAVENIX_SOURCE_ROOT to the checkout)\n", root);
    std::exit(2);
  }
}

}  // namespace gxtest
