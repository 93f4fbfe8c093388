// Pictures kept ready-stretched to the size the software renderer keeps drawing them at.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace gx {

// SDL's software renderer stretches a scaled copy afresh on every draw, into a scratch picture that
// it then blends one to one. Kept here, that stretched picture is made once, and a copy drawn from it
// comes out the same pixel for pixel, also when cut to a part of the screen (a cut scaled copy would
// be sampled differently). Copies are made between frames, for pictures asked for two frames running,
// so a picture that changes size every frame costs nothing extra.
class ScaledCopies {
 public:
  static ScaledCopies& get();

  // Only the software renderer gains from it; off, find() always answers null.
  void bind(SDL_Renderer* r);
  // The source rectangle src of tex stretched to w x h, or null (noted, and made later if asked again).
  SDL_Texture* find(SDL_Texture* tex, const SDL_Rect& src, int w, int h);
  // Whether find would answer a stretched picture now; asks for nothing.
  bool has(SDL_Texture* tex, const SDL_Rect& src, int w, int h) const;
  // Makes what was asked for and drops what was not used for a while; call with no render target set.
  void endFrame();
  long made() const { return made_; }
  size_t bytes() const { return bytes_; }
  // An id for the texture that a texture made later at the same address never shares.
  uintptr_t idOf(SDL_Texture* tex);

 private:
  struct Key {
    uintptr_t id;
    int x, y, w, h, dw, dh;
    auto tie() const { return std::tie(id, x, y, w, h, dw, dh); }
    bool operator<(const Key& o) const { return tie() < o.tie(); }
  };
  struct Entry {
    SDL_Texture* tex = nullptr;
    long lastUsed = 0;
    size_t bytes = 0;
  };
  struct Ask {
    SDL_Texture* source;
    Key key;
  };
  SDL_Texture* make(SDL_Texture* source, const Key& k);
  void drop(std::map<Key, Entry>::iterator it);
  SDL_Renderer* renderer_ = nullptr;
  std::map<Key, Entry> entries_;
  std::map<Key, long> askedAt_;
  std::vector<Ask> toMake_;
  uintptr_t nextId_ = 1;
  long frame_ = 0;
  long made_ = 0;
  size_t bytes_ = 0;
};

}  // namespace gx
