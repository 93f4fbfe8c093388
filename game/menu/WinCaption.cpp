// The win caption's word: the localization package's, in the language the player chose.
#include "game/menu/WinCaption.h"

#include "shell/language/WordId.h"

namespace gravenix {

namespace {
std::function<std::string()>& provider() {
  static std::function<std::string()> p;
  return p;
}
}  // namespace

std::string youArePassLevelText() {
  std::string w = provider() ? provider()() : word(WordId::Youarepasslevel);
  // A package without the word (it answers the word's name) must not leave the pop-up saying only a number.
  if (w.empty() || w == "Youarepasslevel") return "You passed level";
  return w;
}

void setYouArePassLevelProvider(std::function<std::string()> p) { provider() = std::move(p); }

}  // namespace gravenix
