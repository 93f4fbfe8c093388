// The win pop-up's caption word, behind one function so the localization package can supply it.
#pragma once

#include <functional>
#include <string>

namespace gravenix {

// The text of the word `Youarepasslevel`: English until a provider is set.
std::string youArePassLevelText();
// Points the caption at another source (the localization package); an empty function restores English.
void setYouArePassLevelProvider(std::function<std::string()> provider);

}  // namespace gravenix
