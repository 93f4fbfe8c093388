// Builds the per-language tables and answers text look-ups by key.
#include "game/text/Localization.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(Localization) { t.field("languages", &Localization::languages); }

namespace {
std::string trim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  auto b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}
}  // namespace

std::string Localization::resourceName(const gx::TextAsset& asset) {
  auto slash = asset.path.find_last_of('/');
  return slash == std::string::npos ? asset.path : asset.path.substr(slash + 1);
}

Localization::Table Localization::parse(const std::string& text, const std::string& name) {
  Table table;
  std::string_view all = text;
  // Editors on some systems start the file with a byte-order mark, which would stick to the first key.
  if (all.starts_with("\xEF\xBB\xBF")) all.remove_prefix(3);
  size_t pos = 0;
  while (pos <= all.size()) {
    size_t end = all.find('\n', pos);
    if (end == std::string_view::npos) end = all.size();
    std::string line(all.substr(pos, end - pos));
    pos = end + 1;
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    for (auto at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
      value.replace(at, 2, "\n");
    if (!table.emplace(key, std::move(value)).second)
      gx::Log::warning("Text table '" + name + "' defines '" + key + "' twice; the first text is kept");
  }
  return table;
}

void Localization::Generate() {
  data.emplace();
  for (size_t i = 0; i < languages.size(); ++i) {
    const auto& res = languages[i];
    if (!res) {
      gx::Log::warning("Localization: language " + std::to_string(i) + " has no text resource");
      continue;
    }
    std::string name = resourceName(*res);
    if (data->contains(name)) {
      gx::Log::warning("Localization: text resource '" + name + "' is listed twice; the first is kept");
      continue;
    }
    data->emplace(name, parse(res->text, name));
  }
}

void Localization::SetLanguage(int id) {
  if (!data) Generate();
  if (id < 0 || static_cast<size_t>(id) >= languages.size()) {
    if (id < 0) gx::Log::warning("Localization: language " + std::to_string(id) + " does not exist");
    return;
  }
  const auto& res = languages[static_cast<size_t>(id)];
  auto it = res ? data->find(resourceName(*res)) : data->end();
  if (it == data->end()) {
    gx::Log::warning("Localization: language " + std::to_string(id) + " has no table");
    return;
  }
  CurrentData = it->second;
  notify();
}

std::string Localization::GetString(const std::string& key) {
  if (!CurrentData && !languages.empty()) SetLanguage(0);
  if (CurrentData)
    if (auto it = CurrentData->find(key); it != CurrentData->end()) return it->second;
  return key;
}

std::string Localization::Get(const std::string& key) {
  Localization* loc = Instance();
  return loc ? loc->GetString(key) : key;
}

int Localization::Subscribe(const gx::Object& owner, std::function<void()> callback) {
  int handle = nextHandle_++;
  onLocalize.push_back({handle, owner.lifetime(), std::move(callback)});
  return handle;
}

void Localization::Unsubscribe(int handle) {
  std::erase_if(onLocalize, [&](const Subscriber& s) { return s.handle == handle; });
}

void Localization::notify() {
  std::erase_if(onLocalize, [](const Subscriber& s) { return s.owner.expired(); });
  // Callbacks may subscribe, unsubscribe or tear this object down; work from a copy and re-check.
  auto snapshot = onLocalize;
  gx::Ref<Localization> self(this);
  for (auto& s : snapshot) {
    if (!self) return;
    bool still =
        std::any_of(onLocalize.begin(), onLocalize.end(), [&](const Subscriber& o) { return o.handle == s.handle; });
    if (still && !s.owner.expired() && s.callback) s.callback();
  }
}

}  // namespace gravenix
