// The leaderboard dialog: three board buttons that open the provider's screen, asking for a sign-in first.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace gravenix {

class DialogRanking : public gx::Component {
 public:
  static constexpr const char* kTemplate = "Pelmora/DialogRanking";
  static constexpr const char* kParent = "UI";

  // The three boards' ids ("boards" in assets/config/services.json).
  struct Boards {
    std::string easy, medium, hard;
  };
  static const Boards& boards();
  static void setBoards(Boards b);
  static Boards loadBoards(const std::string& resourcePath = "config/services.json");
  static void resetForTests();

  bool canDestroy = true;
  std::string anim_Show = "ShowPopup_Zoom";
  std::string anim_Hide = "HidePopup_AlphaHide";

  static void ShowDialog();
  static void reportScore(const std::string& id, std::int64_t score);
  static void unlockAchievements(const std::string& id);

  void Start() override;
  void CloseClick();
  void showLevelEasy();
  void showLevelMedium();
  void showLevelHard();
  void showAchievement();
  void showBoard(const std::string& name);

 private:
  // Plays a clip of the template, or the kit's zoom / fade when it has none.
  void play(const std::string& clip, bool showing);
  gx::Routine hideLater();
  // Destroys the dialog after its hide, on real time: over the pause, game time stands still.
  gx::Routine destroyLater();
  bool closing_ = false;
};

}  // namespace gravenix
