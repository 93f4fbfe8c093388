// Writing a picture to a PNG file, with every failure of the write reported (a full disk, a closed folder).
#pragma once

#include <string>

struct SDL_Surface;

namespace gx {

class PngFile {
 public:
  // The whole picture is encoded before the file is touched, then written and closed with each step
  // checked; on failure error says why, and a partly written regular file is removed.
  static bool write(SDL_Surface* picture, const std::string& path, std::string& error);
};

}  // namespace gx
