// The win pop-up's caption word, from the localization package.
#pragma once

#include <functional>
#include <string>

namespace gravenix {

// The text of the word `Youarepasslevel` in the chosen language (tests may put a provider in its place).
std::string youArePassLevelText();
// Points the caption at another source; an empty function restores the package's word.
void setYouArePassLevelProvider(std::function<std::string()> provider);

}  // namespace gravenix
