// The game panel's move counter, par and difficulty labels, and its undo and redo buttons.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gravenix {

class MovePanel : public gx::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Takes back the last move; a slide in progress, a locked board or a won level refuse it.
  // Returns whether a move was taken back.
  bool undo();
  // Why an undo would do nothing now, or empty when it would take a move back.
  static std::string undoRefusal();
  // Makes again the move last taken back, by the same rules as undo. Returns whether a move was made.
  bool redo();
  static std::string redoRefusal();

  // The difficulty's name in the player's language ("Easy", "かんたん"); empty out of range.
  static std::string difficultyName(int difficulty);
  // The words of the refusals worth telling the player, or empty.
  static std::string refusalWord(const std::string& why);

 private:
  // Undo (false) or redo (true): the same refusals, sound and picture slide.
  bool takeOrBring(bool again);
  int shownMoves_ = -1;
  int shownPar_ = -2;
  int shownGeneration_ = -1;
  int shownDifficulty_ = -1;
  int languageSubscription_ = 0;
};

}  // namespace gravenix
