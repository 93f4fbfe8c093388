// Packing opaque pictures into runs along their rows, and filling those runs back into frames.
#include "engine/render/RunPicture.h"

#include <algorithm>
#include <unordered_map>

namespace gx {

// Turns each row of a four-byte picture into runs of one colour and paints those runs back. pack
// builds a palette and, for each run, its end column and palette index, giving up as soon as the
// total passes one byte a pixel. copyTo clips the wanted part and fills its runs into a target,
// with pixel values from colours, which converts the palette when the layouts differ. unpack
// rebuilds the whole surface. After packing, only the converted palette changes.
std::unique_ptr<RunPicture> RunPicture::pack(SDL_Surface* s) {
  if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || s->w <= 0 || s->h <= 0 || s->w > 65535) return {};
  std::unique_ptr<RunPicture> p(new RunPicture());
  p->w_ = s->w;
  p->h_ = s->h;
  p->format_ = s->format->format;
  const size_t budget = static_cast<size_t>(s->w) * static_cast<size_t>(s->h);  // a quarter of 4 bytes a pixel
  std::unordered_map<Uint32, uint16_t> index;
  p->rowRuns_.reserve(static_cast<size_t>(s->h) + 1);
  for (int y = 0; y < s->h; ++y) {
    p->rowRuns_.push_back(static_cast<uint32_t>(p->runEnd_.size()));
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w;) {
      Uint32 c = row[x];
      int end = x + 1;
      while (end < s->w && row[end] == c) ++end;
      // The index is the palette's size before the push, which is the slot a new colour is about
      // to fill.
      auto [it, added] = index.try_emplace(c, static_cast<uint16_t>(p->palette_.size()));
      if (added) {
        // Indices have 16 bits, so a 65537th colour would wrap to index 0; the picture is refused
        // instead.
        if (p->palette_.size() == 65536) return {};
        p->palette_.push_back(c);
      }
      p->runEnd_.push_back(static_cast<uint16_t>(end));
      p->runColour_.push_back(it->second);
      if (p->bytes() > budget) return {};
      x = end;
    }
  }
  // Closing entry, so that row y ends at rowRuns_[y + 1] for the last row too.
  p->rowRuns_.push_back(static_cast<uint32_t>(p->runEnd_.size()));
  p->palette_.shrink_to_fit();
  p->runEnd_.shrink_to_fit();
  p->runColour_.shrink_to_fit();
  return p;
}

size_t RunPicture::bytes() const {
  return palette_.size() * sizeof(Uint32) + rowRuns_.size() * sizeof(uint32_t) +
         runEnd_.size() * (sizeof(uint16_t) + sizeof(uint16_t));
}

const std::vector<Uint32>* RunPicture::colours(const SDL_PixelFormat* target) const {
  if (target->format == format_) return &palette_;
  // Only one converted palette is kept, so drawing to targets of alternating layouts converts
  // again at each switch.
  if (convertedFor_ != target->format) {
    // Converted as one row of pixels, by the same code that converts a copy between the two layouts.
    converted_.assign(palette_.size(), 0);
    int n = static_cast<int>(palette_.size());
    if (SDL_ConvertPixels(n, 1, format_, palette_.data(), n * 4, target->format, converted_.data(), n * 4) != 0)
      return nullptr;
    convertedFor_ = target->format;
  }
  return &converted_;
}

bool RunPicture::copyTo(SDL_Surface* target, const SDL_Rect& src, int dx, int dy, const SDL_Rect& cut) const {
  if (!target || target->format->BytesPerPixel != 4) return false;
  const std::vector<Uint32>* pal = colours(target->format);
  if (!pal) return false;
  // Where the part lands, within the picture, the cut and the target.
  SDL_Rect part{std::max(src.x, 0), std::max(src.y, 0), 0, 0};
  part.w = std::min(src.x + src.w, w_) - part.x;
  part.h = std::min(src.y + src.h, h_) - part.y;
  // Columns cut off the left of src shift the landing place by as much: src.x -5 with width 20
  // leaves up to 15 columns, landing at dx + 5.
  SDL_Rect area{dx + (part.x - src.x), dy + (part.y - src.y), part.w, part.h};
  SDL_Rect bounds{0, 0, target->w, target->h}, inCut{}, out{};
  // Nothing left to draw counts as success, not as a target that cannot take the picture.
  if (part.w <= 0 || part.h <= 0 || !SDL_IntersectRect(&area, &cut, &inCut) ||
      !SDL_IntersectRect(&inCut, &bounds, &out))
    return true;
  bool locked = SDL_MUSTLOCK(target);
  if (locked && SDL_LockSurface(target) != 0) return false;
  const Uint32* colour = pal->data();
  for (int y = out.y; y < out.y + out.h; ++y) {
    int sy = part.y + (y - area.y);
    int sx = part.x + (out.x - area.x);
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + out.x;
    const uint16_t* first = runEnd_.data() + rowRuns_[static_cast<size_t>(sy)];
    const uint16_t* last = runEnd_.data() + rowRuns_[static_cast<size_t>(sy) + 1];
    // Finds the run holding column sx, the first whose end lies beyond it. With ends 3, 10, 12 and
    // sx 3 that is the run ending at 10, and the first fill is at most 7 pixels.
    const uint16_t* run = std::upper_bound(first, last, static_cast<uint16_t>(sx));
    for (int left = out.w; left > 0 && run != last; ++run) {
      int n = std::min(static_cast<int>(*run) - sx, left);
      std::fill_n(row, n, colour[runColour_[static_cast<size_t>(run - runEnd_.data())]]);
      row += n;
      sx += n;
      left -= n;
    }
  }
  if (locked) SDL_UnlockSurface(target);
  return true;
}

SDL_Surface* RunPicture::unpack() const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, format_);
  if (!s) return nullptr;
  for (int y = 0; y < h_; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    int x = 0;
    for (uint32_t k = rowRuns_[static_cast<size_t>(y)]; k < rowRuns_[static_cast<size_t>(y) + 1]; ++k) {
      // Runs store only their ends, so x carries the previous end along as the next start.
      std::fill(row + x, row + runEnd_[k], palette_[runColour_[k]]);
      x = runEnd_[k];
    }
  }
  return s;
}

}  // namespace gx
