// The level editor's board: its size, the placed pieces' occupancy, the level line it writes and test play.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"

namespace gx {
class Image;
class InputField;
class SpriteRenderer;
class Text;
}  // namespace gx

namespace gravenix {

class SolverVerdict;

class LevelEditor : public gx::Component {
 public:
  static constexpr int kMinSize = 5;
  static constexpr int kMaxSize = 20;
  static constexpr const char* kRefused = "level map is empty or without the startBlock";
  // The words of the copy button's captions.
  static constexpr const char* kCopyCaption = "CopyLine";
  static constexpr const char* kCopiedCaption = "Copied";

  gx::Ref<gx::Text> txtSize;
  gx::Ref<gx::GameObject> container;
  int gridSizeX = 5;
  int gridSizeY = 5;
  float frameWidth = 0;
  float frameHeight = 0;
  gx::Ref<gx::GameObject> chessBoard;
  gx::Ref<gx::InputField> jsonField;
  gx::Ref<gx::GameObject> editorScene;
  gx::Ref<gx::GameObject> testScene;
  bool isTesting = true;
  gx::Ref<gx::Text> playText;
  std::vector<std::vector<int>> occupied;
  gx::Ref<gx::GameObject> newPickUp;
  gx::Json tempLevel;  // null when there is no valid level

  // Art that follows the board size: the editing board's cells and the test board's cells.
  std::string gridArtPrefix = "gravenix/sprite/editor_grid";
  gx::Ref<gx::Image> testGridArt;
  gx::Ref<SolverVerdict> verdict;
  gx::Ref<gx::Text> copyText;

  void Start() override;
  void OnDestroy() override;

  void plus();
  void Minus();
  void clearAll();
  void play();
  void save() {}
  void load() {}
  void recordData(bool isForce);
  // Puts the last valid level line on the clipboard; nothing is copied while the board is refused.
  void copyLevel();

  // The size label read as a number; a label that is not one reads as the smallest size, with a log line.
  int sizeText() const;
  // gridSizeX, gridSizeY and a new free grid from the size label, and the board art to match.
  void applySize();
  void newGrid();
  // The cells of a piece of the named kind at anchor (x, y); empty for a name that is not a piece.
  static std::vector<std::pair<int, int>> cellsOf(const std::string& pieceName, int x, int y);
  // Size in cells (w by h) from a placed piece's name ("new_blocks1".."new_blocks5"); 0 by 0 otherwise.
  static void sizeOf(const std::string& pieceName, int& w, int& h);
  static LevelEditor* find();

 private:
  void setField(const std::string& text);
  void setSizeText(int n);
};

}  // namespace gravenix
