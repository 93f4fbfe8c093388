// Rendered text blocks, kept by content, pixel size, wrap width, alignment and spacing. Glyphs are
// white so that one texture serves every colour and fade of the same text.
#pragma once

#include <map>
#include <string>
#include <tuple>

struct SDL_Texture;

namespace gx {

class TextCache {
 public:
  struct Block {
    SDL_Texture* tex = nullptr;  // null when nothing is drawn (empty text, no font)
    int width = 0, height = 0;
    // Aligned texts are laid out across the wrap width, but the texture holds only the columns with
    // lines in them: it starts `left` texels into a layout `layoutWidth` texels wide.
    int left = 0, layoutWidth = 0;
    long generation = 0;
    long binding = 0;  // the texture is destroyed here only while its renderer lives
    long lastUsed = 0;
  };
  static TextCache& get();
  // hAlign: 0 left, 1 centre, 2 right. wrapPx <= 0: no wrapping.
  const Block& block(const std::string& text, int pixelSize, int wrapPx, int hAlign, float lineSpacing);
  // A block block() gave for the same arguments, while it still holds (nothing let go since `epoch`, the same
  // pictures): counted as used, without a search by its text. Null: ask block() again.
  const Block* again(const Block* b, long epoch);
  // Moves on whenever blocks are let go, so a kept pointer to one is known to be stale.
  long epoch() const { return epoch_; }
  void clear();
  size_t size() const { return blocks_.size(); }

 private:
  using Key = std::tuple<std::string, int, int, int, int>;
  std::map<Key, Block> blocks_;
  long uses_ = 0;
  long epoch_ = 0;
};

}  // namespace gx
