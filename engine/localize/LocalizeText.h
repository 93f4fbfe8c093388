// A UI text that shows one word of the localization package and follows every language change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace gx {

class LocalizeText : public Component {
 public:
  // The word's name in the package ("Play", "Youarepasslevel").
  std::string word;
  // Framing around the word's text ("- ", " -"); empty by default.
  std::string before, after;
  // Put in place of "{0}", "{1}"... of the word's text ("250" for "{0} levels").
  std::vector<std::string> args;
  Ref<Text> text;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Shows the word's text in the current language now.
  void refresh();

 private:
  int subscription_ = 0;
};

}  // namespace gx
