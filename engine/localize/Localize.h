// The localization package: the app's supported languages and word identifiers, the chosen language
// (kept under "LanguageSaveFile") and the text of each word in it.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace gx {

struct LanguageInfo {
  int number = 0;    // its number in the package's language list
  std::string name;  // shown to the player as it stands ("English", "ChineseSimplified")
  // Device locale prefixes that choose it at first start ("zh_tw"), lower case with "_".
  std::vector<std::string> locales;
};

// The app's configuration is data: "localize/app" lists the word identifiers with their numbers, and each
// file "localize/languages/<number>" is one language: its name, its device locales and its texts by word
// name. A language is added by adding its file.
class Localize {
 public:
  static constexpr const char* saveKey = "LanguageSaveFile";
  static constexpr int english = 10;

  static const std::vector<LanguageInfo>& supportedLanguages();
  static const LanguageInfo& currentLanguage();
  // Stores the choice and refreshes every localized text; an unsupported number is logged and ignored.
  static void setCurrentLanguage(int number);
  static void setCurrentLanguage(std::string_view name);

  // The current language's text; English when the language lacks it; the word's name when no
  // language has it; "" with a log line for an unknown number.
  static std::string text(int wordId);
  static std::string text(std::string_view wordName);
  // before + text + after, for labels that frame a word ("- Login -").
  static std::string text(int wordId, std::string_view before, std::string_view after);
  // The word's text with "{0}", "{1}"... replaced by args, so each language puts them where it needs.
  static std::string format(std::string_view wordName, std::initializer_list<std::string_view> args);
  // A text of the data with its "{n}" filled.
  static std::string fill(std::string_view text, const std::vector<std::string>& args);
  // The number of a word name, or -1.
  static int wordNumber(std::string_view wordName);
  static const std::map<std::string, int, std::less<>>& words();

  // Runs callback on every language change while owner lives; the handle unsubscribes.
  static int subscribe(const Object& owner, std::function<void()> callback);
  static void unsubscribe(int handle);

  // Forgets what was loaded and chosen in memory, so the next use reads the data and the store again.
  static void reload();

 private:
  struct State;
  static State& state();
};

}  // namespace gx
