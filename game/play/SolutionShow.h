// Shows the best solution of the level just won: the board from its start, the solver's moves one by one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/puzzle/Move.h"

namespace gravenix {

class Board;

class SolutionShow : public gx::Component {
 public:
  // Long enough to follow one slide before the next begins; the slide itself is the drag's 0.2 s.
  static constexpr float kStepSeconds = 0.6f;
  // The last board stays in view this long before the win card returns.
  static constexpr float kEndSeconds = 1.2f;

  // Offered after a win above par or after a hint; in the editor's test play after any win, as the
  // designer's own level is what is to be learnt. Only where our solver has a par.
  static bool offered(const Board& board, bool isWin, bool testing);
  // While a solution plays its moves are no play of the player's: the tally and the kept play skip them.
  static bool watching() { return Watching; }

  // The bar with the Stop button and the step line, shown while a solution plays; the win card's contents,
  // hidden meanwhile (none in the editor); the button that offers the show.
  gx::Ref<gx::GameObject> bar;
  gx::Ref<gx::GameObject> card;
  gx::Ref<gx::GameObject> offer;

  // A play that begins again begins without the offer.
  void OnEnable() override { showOffer(false); }
  void OnDisable() override;
  // Shows the offer after a win that earns it, hides it otherwise. Also by message ("offerSolution",
  // arg "false" to hide), so the editor's test hook need not know this class.
  void showOffer(bool on);

  // The win card's button: rebuilds the level from its start and plays the solution.
  void showSolution();
  // The Stop button and the back key: the board stays where the solution got to, the win card returns.
  void stopSolution();
  bool showing() const { return routine_ != 0; }
  // Moves shown so far and in all.
  int shown() const { return shown_; }
  int total() const { return static_cast<int>(moves_.size()); }

 private:
  gx::Routine play(int generation);
  void playMove(const puzzle::Move& m);
  void showStepLabel();
  // The win pop-up's contents hidden or shown again; the pop-up itself stays on, so its sound, effect
  // and review request do not come a second time.
  void showCard(bool on);
  void end();

  std::vector<puzzle::Move> moves_;
  int shown_ = 0;
  int routine_ = 0;
  static inline bool Watching = false;
};

}  // namespace gravenix
