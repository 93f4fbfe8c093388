// Text block rendering with SDL2_ttf and the cache's eviction.
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

namespace gx {

namespace {
// Checked before each insert, so the map never holds more than this many blocks.
constexpr size_t kMaxBlocks = 600;
}

TextCache& TextCache::get() {
  static TextCache c;
  return c;
}

const TextCache::Block* TextCache::again(const Block* b, long epoch) {
  // The epoch is compared before b is read, since after an eviction or clear() the pointer may
  // dangle. The generation needs its own test because a window resize can move it while the epoch
  // stays.
  if (!b || epoch != epoch_ || b->generation != TextureCache::get().generation()) return nullptr;
  // The pointer is into blocks_, which hands out const references only to keep callers from changing them.
  const_cast<Block*>(b)->lastUsed = ++uses_;
  return b;
}

void TextCache::clear() {
  ++epoch_;
  for (auto& [k, b] : blocks_)
    if (b.tex && b.binding == TextureCache::get().binding()) SDL_DestroyTexture(b.tex);
  blocks_.clear();
}

const TextCache::Block& TextCache::block(const std::string& text, int px, int wrapPx, int hAlign, float spacing) {
  ++uses_;
  long gen = TextureCache::get().generation();
  long binding = TextureCache::get().binding();
  // Spacing is keyed in whole hundredths, so 1.2 and 1.204 both give 120 and share one block.
  Key key{text, px, wrapPx, hAlign, static_cast<int>(std::lround(spacing * 100))};
  auto it = blocks_.find(key);
  if (it != blocks_.end() && it->second.generation == gen) {
    it->second.lastUsed = uses_;
    return it->second;
  }
  if (blocks_.size() >= kMaxBlocks) {
    // Blocks handed out earlier may be erased below, so pointers kept from before must stop
    // passing again().
    ++epoch_;
    // Drop the older half: texts that changed (score counters) leave their old blocks behind.
    std::vector<long> ages;
    for (auto& [k, b] : blocks_) ages.push_back(b.lastUsed);
    std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
    // Each use gets its own count, so with 600 blocks the cut is the 301st oldest: 301 go and 299
    // stay.
    long cut = ages[ages.size() / 2];
    for (auto i = blocks_.begin(); i != blocks_.end();) {
      if (i->second.lastUsed <= cut) {
        if (i->second.tex && i->second.binding == binding) SDL_DestroyTexture(i->second.tex);
        i = blocks_.erase(i);
      } else {
        ++i;
      }
    }
  }
  // Looked up afresh because the eviction may have erased the entry. One left from an older
  // generation is rebuilt in place, its old texture destroyed first if the renderer is still the
  // same.
  Block& b = blocks_[key];
  if (b.tex && b.binding == binding) SDL_DestroyTexture(b.tex);
  b = Block{};
  b.generation = gen;
  b.binding = binding;
  b.lastUsed = uses_;
  TTF_Font* font = FontLibrary::get().fontFor(text, px);
  // The empty block stays cached too, so asking again costs only the lookup until the generation
  // changes.
  if (!font || text.empty() || !TextureCache::get().renderer()) return b;

  auto lines = TextLayout::wrap(text, static_cast<float>(wrapPx), font, static_cast<float>(px));
  FontLibrary::get().use(font, px);
  int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * spacing));
  int fontH = TTF_FontHeight(font);
  int w = 1;
  for (auto& l : lines) w = std::max(w, static_cast<int>(std::ceil(l.width)));
  // The layout keeps each line where the full wrap width would put it; the texture is cut to the widest line.
  int layoutW = wrapPx > 0 && hAlign != 0 ? std::max(w, wrapPx) : w;
  // With a wrap width of 400 and a widest line of 250, centred text gets 75 and right-aligned text
  // 150.
  int left = hAlign == 0 ? 0 : hAlign == 1 ? (layoutW - w) / 2 : layoutW - w;
  // The last line takes the full font height: three lines with a skip of 30 and a height of 36
  // need 96.
  int h = std::max(1, skip * static_cast<int>(lines.size() - 1) + fontH);
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!all) return b;
  SDL_SetSurfaceBlendMode(all, SDL_BLENDMODE_NONE);
  SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
  for (size_t i = 0; i < lines.size(); ++i) {
    // A blank line draws nothing but keeps its row, as each row's place comes from i.
    if (lines[i].text.empty()) continue;
    SDL_Surface* ls = TTF_RenderUTF8_Blended(font, lines[i].text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!ls) continue;
    // Without blending, the glyphs' alpha is copied unchanged into the see-through block.
    SDL_SetSurfaceBlendMode(ls, SDL_BLENDMODE_NONE);
    int x = (hAlign == 0 ? 0 : hAlign == 1 ? (layoutW - ls->w) / 2 : layoutW - ls->w) - left;
    SDL_Rect dst{x, static_cast<int>(i) * skip, ls->w, ls->h};
    SDL_BlitSurface(ls, nullptr, all, &dst);
    SDL_FreeSurface(ls);
  }
  b.tex = TextureCache::get().fromSurface(all);
  b.width = w;
  b.height = h;
  b.left = left;
  b.layoutWidth = layoutW;
  SDL_FreeSurface(all);
  return b;
}

}  // namespace gx
