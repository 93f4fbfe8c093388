// The page's second data pack: the list of its files (Module.gravenixLate, app/web/loader.js), the page's
// call once they are in the file system, and the page's progress bar when the game needs one of them.
#include "engine/platform/LatePack.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/LateFiles.h"

namespace gx::LatePack {

std::vector<std::filesystem::path> expected() {
  // clang-format off
  int n = EM_ASM_INT({
    var l = Module.gravenixLate;
    if (!l || l.arrived || !Array.isArray(l.files)) return 0;
    return lengthBytesUTF8(l.files.join("\n")) + 1;
  });
  // clang-format on
  if (n <= 1) return {};
  std::string list(static_cast<size_t>(n), '\0');
  EM_ASM({ stringToUTF8(Module.gravenixLate.files.join("\n"), $0, $1); }, list.data(), n);
  if (size_t end = list.find('\0'); end != std::string::npos) list.resize(end);
  std::vector<std::filesystem::path> files;
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find('\n', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) files.emplace_back(list.substr(at, end - at));
    at = end + 1;
  }
  return files;
}

void showNeeded(const std::filesystem::path& file) {
  EM_ASM({ if (Module.gravenixNeedLate) Module.gravenixNeedLate(UTF8ToString($0)); }, file.string().c_str());
}

}  // namespace gx::LatePack

// The page calls this once the second pack's files are in the file system.
extern "C" EMSCRIPTEN_KEEPALIVE void gravenix_late_arrived() { gx::LateFiles::arrived(); }
