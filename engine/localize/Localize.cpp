// Loading the package's data, the language at first start, the stored choice and the refresh of texts.
#include "engine/localize/Localize.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/PlayerPrefs.h"

namespace gx {

namespace {
const char* kAppData = "localize/app";
const char* kLanguageFolder = "localize/languages";

using Table = std::map<std::string, std::string, std::less<>>;

// The package's files are JSON resources ("localize/app" is assets/localize/app.json).
std::optional<Json> readJson(const std::string& path) {
  std::filesystem::path file = Resources::root() / (path + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::warning("Localize: resource '" + path + "' not found");
    return std::nullopt;
  }
  std::stringstream all;
  all << in.rdbuf();
  std::string error;
  auto j = parseJson(all.str(), &error);
  if (!j || !j->is_object()) {
    Log::warning("Localize: '" + path + "' is not a JSON object (" + error + "); its texts are not used");
    return std::nullopt;
  }
  return j;
}

Table readTable(const Json& words, const std::string& language) {
  Table t;
  if (!words.is_object()) {
    Log::warning("Localize: " + language + " has no \"words\" object; its texts are not used");
    return t;
  }
  for (auto& [k, v] : words.items()) {
    if (v.is_string())
      t[k] = v.get<std::string>();
    else
      Log::warning("Localize: " + language + " text of '" + k + "' is not a string; skipped");
  }
  return t;
}

// The number a language file is named by ("22" for languages/22.json), or -1.
int fileNumber(const std::filesystem::path& file) {
  std::string stem = file.stem().string();
  if (file.extension() != ".json" || stem.empty() || stem.size() > 4 ||
      !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
    return -1;
  return std::stoi(stem);
}

std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return c == '-' ? '_' : std::tolower(c); });
  return s;
}

// The language of the device at first start: the longest locale prefix that a language file claims.
int systemLanguage(const std::vector<LanguageInfo>& langs) {
  const char* env = std::getenv("LANGUAGE");
  if (!env || !*env) env = std::getenv("LC_ALL");
  if (!env || !*env) env = std::getenv("LANG");
  std::string code = lowered(env ? env : "");
  int best = Localize::english;
  size_t bestLength = 0;
  for (const LanguageInfo& l : langs)
    for (const std::string& prefix : l.locales)
      if (prefix.size() > bestLength && code.rfind(prefix, 0) == 0) {
        best = l.number;
        bestLength = prefix.size();
      }
  return best;
}
}  // namespace

struct Localize::State {
  bool loaded = false;
  std::vector<LanguageInfo> languages;
  std::map<std::string, int, std::less<>> words;
  std::map<int, std::string> names;  // number -> word name
  int current = english;
  Table table, fallback;
  std::set<std::string> warned;
  struct Subscriber {
    int handle;
    std::weak_ptr<const void> owner;
    std::function<void()> callback;
  };
  std::vector<Subscriber> subscribers;
  int nextHandle = 1;

  void load();
  void choose(int number);
  const LanguageInfo* find(int number) const {
    for (auto& l : languages)
      if (l.number == number) return &l;
    return nullptr;
  }
};

Localize::State& Localize::state() {
  static State s;
  if (!s.loaded) s.load();
  return s;
}

void Localize::State::load() {
  loaded = true;
  languages.clear();
  words.clear();
  names.clear();
  if (auto j = readJson(kAppData); j && j->contains("words") && (*j)["words"].is_object()) {
    for (auto& [k, v] : (*j)["words"].items()) {
      if (!v.is_number_integer()) continue;
      words[k] = v.get<int>();
      names[v.get<int>()] = k;
    }
  }
  // Each file of the folder is one language, named by its number in the package's language list.
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(Resources::root() / kLanguageFolder, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (ec) Log::warning("Localize: no language folder " + std::string(kLanguageFolder) + " (" + ec.message() + ")");
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return fileNumber(a) < fileNumber(b); });
  for (const auto& file : files) {
    int number = fileNumber(file);
    if (number < 0) {
      Log::warning("Localize: " + file.filename().string() + " is not named by a language number; skipped");
      continue;
    }
    auto j = readJson(std::string(kLanguageFolder) + "/" + file.stem().string());
    if (!j) continue;
    const Json name = j->value("name", Json());
    if (!name.is_string() || name.get<std::string>().empty() ||
        std::any_of(languages.begin(), languages.end(), [&](auto& l) { return l.name == name.get<std::string>(); })) {
      Log::warning("Localize: language " + std::to_string(number) + " has no name of its own; skipped");
      continue;
    }
    LanguageInfo info{number, name.get<std::string>(), {}};
    if (const Json locales = j->value("locales", Json()); locales.is_array())
      for (auto& l : locales)
        if (l.is_string() && !l.get<std::string>().empty()) info.locales.push_back(lowered(l.get<std::string>()));
    if (number == english) fallback = readTable(j->value("words", Json()), info.name);
    languages.push_back(std::move(info));
  }
  // Without the data the package still answers, with the words' names.
  if (languages.empty()) languages.push_back({english, "English", {"en"}});
  int stored = PlayerPrefs::GetInt(saveKey, -1);
  int start = stored;
  if (stored == -1) {
    start = systemLanguage(languages);
  } else if (!find(stored)) {
    Log::warning("Localize: stored language " + std::to_string(stored) + " is not supported; using English");
    start = english;
  }
  if (!find(start)) start = languages.front().number;
  choose(start);
}

void Localize::State::choose(int number) {
  current = number;
  const LanguageInfo* l = find(number);
  if (!l || number == english) {
    table = fallback;
    return;
  }
  auto j = readJson(std::string(kLanguageFolder) + "/" + std::to_string(number));
  table = j ? readTable(j->value("words", Json()), l->name) : Table{};
}

const std::vector<LanguageInfo>& Localize::supportedLanguages() { return state().languages; }

const LanguageInfo& Localize::currentLanguage() {
  State& s = state();
  return *s.find(s.current);
}

void Localize::setCurrentLanguage(int number) {
  State& s = state();
  if (!s.find(number)) {
    Log::warning("Localize: language " + std::to_string(number) + " is not supported; the choice is unchanged");
    return;
  }
  PlayerPrefs::SetInt(saveKey, number);
  s.choose(number);
  // A snapshot: a refreshed text may destroy or create others.
  auto now = s.subscribers;
  for (auto& sub : now) {
    if (sub.owner.expired()) continue;
    if (std::none_of(s.subscribers.begin(), s.subscribers.end(), [&](auto& x) { return x.handle == sub.handle; }))
      continue;
    sub.callback();
  }
  std::erase_if(s.subscribers, [](auto& x) { return x.owner.expired(); });
}

void Localize::setCurrentLanguage(std::string_view name) {
  for (auto& l : supportedLanguages())
    if (l.name == name) return setCurrentLanguage(l.number);
  Log::warning("Localize: no language named '" + std::string(name) + "'; the choice is unchanged");
}

std::string Localize::text(std::string_view wordName) {
  State& s = state();
  if (auto it = s.table.find(wordName); it != s.table.end()) return it->second;
  if (auto it = s.fallback.find(wordName); it != s.fallback.end()) return it->second;
  std::string key(wordName);
  if (s.warned.insert(key).second) Log::warning("Localize: no text for the word '" + key + "'");
  return key;
}

std::string Localize::text(int wordId) {
  State& s = state();
  auto it = s.names.find(wordId);
  if (it == s.names.end()) {
    Log::warning("Localize: no word with the number " + std::to_string(wordId));
    return "";
  }
  return text(it->second);
}

std::string Localize::text(int wordId, std::string_view before, std::string_view after) {
  return std::string(before) + text(wordId) + std::string(after);
}

std::string Localize::fill(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "{n}" with a single digit; any other brace stays as it is.
    if (text[i] == '{' && i + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
        text[i + 2] == '}') {
      size_t n = static_cast<size_t>(text[i + 1] - '0');
      if (n < args.size()) {
        out += args[n];
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Localize::format(std::string_view wordName, std::initializer_list<std::string_view> args) {
  return fill(text(wordName), std::vector<std::string>(args.begin(), args.end()));
}

int Localize::wordNumber(std::string_view wordName) {
  auto& w = state().words;
  auto it = w.find(wordName);
  return it == w.end() ? -1 : it->second;
}

const std::map<std::string, int, std::less<>>& Localize::words() { return state().words; }

int Localize::subscribe(const Object& owner, std::function<void()> callback) {
  State& s = state();
  s.subscribers.push_back({s.nextHandle, owner.lifetime(), std::move(callback)});
  return s.nextHandle++;
}

void Localize::unsubscribe(int handle) {
  std::erase_if(state().subscribers, [handle](auto& x) { return x.handle == handle; });
}

void Localize::reload() {
  static_assert(std::is_default_constructible_v<State>);
  State& s = state();
  auto subs = std::move(s.subscribers);
  int next = s.nextHandle;
  s = State{};
  s.subscribers = std::move(subs);
  s.nextHandle = next;
}

}  // namespace gx
