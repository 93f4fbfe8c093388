// Filling the statistics card from the store each time it opens.
#include "game/menu/StatsDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/ui/Text.h"
#include "game/play/MovePanel.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/Statistics.h"
#include "shell/dialogs/DialogSteps.h"
#include "shell/ui/BackKey.h"
#include "shell/ui/FocusWalk.h"

namespace gravenix {

GX_REGISTER(StatsDialog) { t.method("Close", &StatsDialog::Close); }

namespace {
std::string outOf(int n, int of) { return std::to_string(n) + " / " + std::to_string(of); }
}  // namespace

void StatsDialog::Show() { DialogSteps::open(kTemplate, kName, DialogSteps::Place::RootOrigin, true); }

void StatsDialog::Start() {
  FocusWalk::setDefault(this, "bg/btnClose");
  GameManager::getInstance().init();
  DialogSteps::fadeIn(gameObject());
  BackKey::push(this, &StatsDialog::Close);
  fill();
  languageSubscription_ = gx::Localize::subscribe(*this, [this] { fill(); });
}

void StatsDialog::OnDestroy() { gx::Localize::unsubscribe(languageSubscription_); }

void StatsDialog::fill() {
  gx::GameObject* root = gameObject();
  const Figures f = Statistics::read();
  for (int d = 0; d < GameData::difficultyCount(); ++d) {
    const std::string row = "bg/row" + std::to_string(d) + "/";
    const int total = GameData::totalLevel[static_cast<std::size_t>(d)];
    DialogSteps::setText(root, row + "name", MovePanel::difficultyName(d));
    DialogSteps::setText(root, row + "solved", outOf(f.solved[static_cast<std::size_t>(d)], total));
    DialogSteps::setText(root, row + "stars", outOf(f.stars[static_cast<std::size_t>(d)], 3 * total));
  }
  DialogSteps::setText(root, "bg/perfect/value", std::to_string(f.perfect));
  DialogSteps::setText(root, "bg/hints/value", std::to_string(f.hintsUsed));
  DialogSteps::setText(root, "bg/moves/value", std::to_string(f.movesMade));
  DialogSteps::setText(root, "bg/streak/value", std::to_string(f.longestStreak));
  DialogSteps::setText(root, "bg/time/value", Statistics::playTime(f.secondsPlayed));
}

void StatsDialog::Close() { DialogSteps::closeOnce(gameObject(), closing_); }

}  // namespace gravenix
