// GPU-side copies of sprites and generated images for the current SDL renderer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace gx {

class RunPicture;
struct Sprite;

class TextureCache {
 public:
  static TextureCache& get();

  // Textures belong to one renderer; binding another (or none) forgets every texture made before.
  void bind(SDL_Renderer* r);
  SDL_Renderer* renderer() const { return renderer_; }
  // Changes with the renderer and when pictures must be loaded again for another window size: a texture
  // of an earlier generation is stale.
  long generation() const { return generation_; }
  // Changes with the renderer only: a texture made under the current binding is still the renderer's
  // to destroy, a texture of an earlier one went with its renderer.
  long binding() const { return binding_; }

  // A 1x1 white texture for plain colours; null when no renderer is bound.
  SDL_Texture* white();
  // The sprite's pixels, loaded on first use into the sprite's cache slot. Sprites without a file,
  // or whose file cannot be read (logged once), draw as white.
  SDL_Texture* of(const Sprite* s);
  // A blended texture made from a surface (text lines); the caller owns it.
  SDL_Texture* fromSurface(SDL_Surface* s);

  // With the software renderer a large opaque picture whose rows repeat their pixels is kept as runs
  // (RunPicture), and of() answers a one-pixel stand-in texture for it. Painting code asks runs() for the
  // picture (null for any other texture); a plain copy fills the runs into the frame, any other draw takes
  // full(), the whole picture made once on demand (the texture itself for any other).
  const RunPicture* runs(SDL_Texture* tex) const;
  SDL_Texture* full(SDL_Texture* tex);
  // Switched off, pictures load as plain textures again (to compare the two in tests).
  void setPacking(bool on) { packing_ = on; }
  // Bytes held in runs, and in whole pictures made from them.
  size_t packedBytes() const;
  // Called when the sprite holding a stand-in lets it go.
  void dropPacked(SDL_Texture* standIn);
  // Counts every texture made for the current renderer. A freed texture's address can come back
  // holding other pixels, so a frame that names the same textures may still look different unless
  // this count is the same too.
  long texturesMade() const { return made_; }

  // The fraction of a picture's pixels kept when it is loaded, from the window's size.
  static float loadScale();
  // Called when the window changes size.
  void screenResized();

 private:
  // fullW x fullH: the picture's own size, of which a shipped half-size copy has half.
  SDL_Surface* loadForScreen(const std::filesystem::path& file, int fullW, int fullH, bool nineSlice);
  SDL_Surface* shrinkForScreen(SDL_Surface* surf, int fullW, int fullH, float scale);
  float loadedAt_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  SDL_Texture* white_ = nullptr;
  struct Packed;
  std::unordered_map<SDL_Texture*, std::unique_ptr<Packed>> packed_;
  bool packing_ = true;
  long generation_ = 0;
  long binding_ = 0;
  long made_ = 0;
};

}  // namespace gx
