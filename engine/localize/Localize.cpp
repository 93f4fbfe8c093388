// Loading the package's data, the language at first start, the stored choice and the refresh of texts.
#include "engine/localize/Localize.h"

#include <algorithm>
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

Table readTable(const std::string& language) {
  Table t;
  auto j = readJson(std::string("localize/") + language);
  if (!j) return t;
  for (auto& [k, v] : j->items()) {
    if (v.is_string())
      t[k] = v.get<std::string>();
    else
      Log::warning("Localize: " + language + " text of '" + k + "' is not a string; skipped");
  }
  return t;
}

// The language of the device, by its ISO code, at first start only.
int systemLanguage(const std::vector<LanguageInfo>& langs) {
  const char* env = std::getenv("LANGUAGE");
  if (!env || !*env) env = std::getenv("LC_ALL");
  if (!env || !*env) env = std::getenv("LANG");
  std::string code = env ? env : "";
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  struct Map {
    const char* prefix;
    int number;
  } maps[] = {{"zh_tw", 41}, {"zh_hk", 41}, {"zh", 40}, {"fr", 14}, {"de", 15}, {"id", 20},
              {"ja", 22},    {"ko", 23},    {"pt", 28}, {"ru", 30}, {"vi", 39}, {"en", 10}};
  for (const Map& m : maps)
    if (code.rfind(m.prefix, 0) == 0)
      for (auto& l : langs)
        if (l.number == m.number) return m.number;
  return Localize::english;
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
  if (auto j = readJson(kAppData)) {
    if (j->contains("languages") && (*j)["languages"].is_array()) {
      for (auto& l : (*j)["languages"]) {
        if (l.is_object() && l.value("name", Json()).is_string() && l.value("number", Json()).is_number_integer())
          languages.push_back({l["number"].get<int>(), l["name"].get<std::string>()});
        else
          Log::warning("Localize: a language entry of " + std::string(kAppData) + " is malformed; skipped");
      }
    }
    if (j->contains("words") && (*j)["words"].is_object()) {
      for (auto& [k, v] : (*j)["words"].items()) {
        if (!v.is_number_integer()) continue;
        words[k] = v.get<int>();
        names[v.get<int>()] = k;
      }
    }
  }
  // Without the app data the package still answers, in English.
  if (languages.empty()) languages.push_back({english, "English"});
  fallback = readTable("English");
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
  table = l && l->name != "English" ? readTable(l->name) : fallback;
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
