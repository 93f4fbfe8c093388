// An opaque picture held as runs of equal pixels along its rows, copied straight into a software frame.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gx {

// A backdrop the size of the window is the largest picture a screen holds, and its smooth art repeats each
// pixel dozens of times along a row: a few hundred kilobytes of runs instead of megabytes of pixels. Drawn
// one to one it fills the runs into the frame, the same bytes SDL's copy would write.
class RunPicture {
 public:
  // Null unless the picture (four bytes a pixel, not locked) packs into at most a quarter of its bytes.
  static std::unique_ptr<RunPicture> pack(SDL_Surface* s);

  int width() const { return w_; }
  int height() const { return h_; }
  Uint32 format() const { return format_; }
  size_t bytes() const;

  // Copies the part src of the picture with its corner at (dx, dy) of target, cut to cut and to the target.
  // A target of another layout gets each colour converted as SDL converts it. False when the target
  // cannot take it (not four bytes a pixel), having copied nothing.
  bool copyTo(SDL_Surface* target, const SDL_Rect& src, int dx, int dy, const SDL_Rect& cut) const;
  // The whole picture as a surface of its own layout, for draws other than a plain copy; the caller owns it.
  SDL_Surface* unpack() const;

 private:
  RunPicture() = default;
  const std::vector<Uint32>* colours(const SDL_PixelFormat* target) const;
  int w_ = 0, h_ = 0;
  Uint32 format_ = 0;
  std::vector<Uint32> palette_;    // distinct pixels, in the picture's layout
  std::vector<uint32_t> rowRuns_;  // first run of each row, then the end of the last row's runs
  std::vector<uint16_t> runEnd_;   // the column after each run's last pixel
  std::vector<uint16_t> runColour_;
  // The palette converted for the last target layout that differed from the picture's.
  mutable Uint32 convertedFor_ = 0;
  mutable std::vector<Uint32> converted_;
};

}  // namespace gx
