// The win caption's word: English by default, or whatever the installed provider answers.
#include "game/menu/WinCaption.h"

namespace gravenix {

namespace {
std::function<std::string()>& provider() {
  static std::function<std::string()> p;
  return p;
}
}  // namespace

std::string youArePassLevelText() {
  if (auto& p = provider()) {
    std::string word = p();
    // A package without the word must not leave the pop-up saying only a number.
    if (!word.empty()) return word;
  }
  return "You passed level";
}

void setYouArePassLevelProvider(std::function<std::string()> p) { provider() = std::move(p); }

}  // namespace gravenix
