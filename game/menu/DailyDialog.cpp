// Filling the daily card from the store and starting the day's level in the game scene.
#include "game/menu/DailyDialog.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/platform/Calendar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Board.h"
#include "game/puzzle/Solver.h"
#include "game/common/SceneNames.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "shell/dialogs/DialogSteps.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusWalk.h"

namespace gravenix {

GX_REGISTER(DailyDialog) { t.method("play", &DailyDialog::play).method("Close", &DailyDialog::Close); }

namespace {
constexpr gx::Color kSolved{0.25f, 0.70f, 0.50f, 1};
constexpr gx::Color kMissed{0.80f, 0.85f, 0.90f, 1};
constexpr gx::Color kToday{0.95f, 0.66f, 0.23f, 1};
constexpr gx::Color kFuture{1, 1, 1, 0};
}  // namespace

void DailyDialog::Show() { DialogSteps::open(kTemplate, kName, DialogSteps::Place::RootOrigin, true); }

void DailyDialog::Start() {
  FocusWalk::setDefault(this, "bg/btnPlay");
  GameManager::getInstance().init();
  DialogSteps::fadeIn(gameObject());
  BackKey::push(this, &DailyDialog::Close);
  fill();
  languageSubscription_ = gx::Localize::subscribe(*this, [this] { fill(); });
}

void DailyDialog::OnDestroy() { gx::Localize::unsubscribe(languageSubscription_); }

void DailyDialog::fill() {
  gx::GameObject* root = gameObject();
  const int today = DailyPuzzle::today();
  DialogSteps::setText(root, "bg/date", gx::Calendar::format(today));
  // The par is worked out by our solver, so the card never shows a figure the level does not have; once
  // for the day the card opened on, not again at each change of language.
  if (!parKnown_ || parDay_ != today) {
    parKnown_ = true;
    parDay_ = today;
    par_ = 0;
    if (LevelCheck c = Board::checkNode(DailyPuzzle::levelFor(today)); c.ok())
      par_ = std::max(0, puzzle::Solver::optimalMoves(*c.level));
  }
  const std::string par = par_ > 0 ? gx::Localize::format("ParLine", {std::to_string(par_)}) : std::string();
  DialogSteps::setText(root, "bg/par", par);
  const int solved = DailyPuzzle::solvedMoves(today);
  DialogSteps::setText(root, "bg/solved", solved > 0 ? gx::Localize::format("DailySolvedIn", {std::to_string(solved)})
                                        : gx::Localize::text("DailyNotYet"));
  DialogSteps::setText(root, "bg/streak", gx::Localize::format("DailyStreak", {std::to_string(DailyPuzzle::streak(today))}));
  DialogSteps::setText(root, "bg/longest", gx::Localize::format("DailyLongest", {std::to_string(DailyPuzzle::longestStreak())}));
  // Weeks run Monday to Sunday; the last row holds today.
  const int first = today - gx::Calendar::weekday(today) - 7 * (kWeeks - 1);
  for (int i = 0; i < 7 * kWeeks; ++i) {
    const int day = first + i;
    gx::GameObject* cell = root->findChild("bg/calendar/cell" + std::to_string(i));
    if (!cell) continue;
    const bool future = day > today;
    if (auto* img = cell->GetComponent<gx::Image>())
      img->tint = future ? kFuture : day == today && DailyPuzzle::solvedMoves(day) == 0 ? kToday
                          : DailyPuzzle::solvedMoves(day) > 0                           ? kSolved
                                                                                         : kMissed;
    DialogSteps::setText(cell, "label", future ? std::string() : std::to_string(gx::Calendar::dayOfMonth(day)));
  }
}

void DailyDialog::play() {
  if (GameData::getInstance().isLock) return;
  if (DailyPuzzle::levelFor(DailyPuzzle::today()).is_null()) return;
  DailyPuzzle::start(DailyPuzzle::today());
  gx::Engine::get().loadScene(scenes::kGame, gx::LoadSceneMode::Single);
}

void DailyDialog::Close() { DialogSteps::closeOnce(gameObject(), closing_); }

}  // namespace gravenix
