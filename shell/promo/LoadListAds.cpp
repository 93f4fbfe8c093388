// Fetching, checking and shuffling the cross-promotion list, and downloading its icons once each.
#include "shell/promo/LoadListAds.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/web/WebRequest.h"
#include "shell/links/Sevice.h"

namespace gravenix {

GX_REGISTER(LoadListAds) {}

namespace {
constexpr const char* kFallbackHost = "https://www.pelmora.example/base/game1.txt";

// An integer as a JSON number or a string of decimal digits (the list's two forms).
bool readInt(const gx::Json& v, int& out) {
  if (v.is_number_integer()) {
    auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  if (s.empty() || s.size() > 10) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  long long n = std::strtoll(s.c_str(), nullptr, 10);
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(n);
  return true;
}

bool readText(const gx::Json& entry, const char* key, std::string& out) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

int dayOfMonth() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mday;
}

// Names are shown as they stand; control characters would only garble the label.
bool printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return !s.empty();
}
}  // namespace

std::string LoadListAds::defaultHostName(const std::string& resourcePath) {
  if (const char* env = std::getenv("GRAVENIX_PROMO_URL"); env && *env) return env;
  auto res = gx::Resources::loadText(resourcePath);
  auto cfg = res ? gx::parseJson(res->text) : std::nullopt;
  if (cfg && cfg->is_object())
    if (auto it = cfg->find("listUrl"); it != cfg->end() && it->is_string()) return it->get<std::string>();
  gx::Log::warning("Promotion: '" + resourcePath + "' has no \"listUrl\"; the built-in address is used");
  return kFallbackHost;
}

void LoadListAds::resetForTests() {
  hostName.clear();
  isListAppLoaded = false;
  instane = nullptr;
  limits = Limits{};
}

void LoadListAds::Awake() {
  if (instane) return;
  instane = this;
  gx::DontDestroyOnLoad(gameObject());
}

void LoadListAds::Start() {
  // Only the holder of the run fetches: a second holder in a later scene must not fetch the list again.
  if (instane.get() == this) fetch();
}

void LoadListAds::fetch() {
  if (fetching_) return;
  fetching_ = true;
  if (hostName.empty()) hostName = defaultHostName();
  gx::WebRequest::Options o;
  o.timeoutMs = limits.timeoutMs;
  o.maxBytes = limits.maxListBytes;
  gx::Ref<LoadListAds> self(this);
  gx::WebRequest::Get(
      hostName, *this,
      [self](const gx::WebResult& r) {
        LoadListAds* holder = self.get();
        if (!holder) return;
        if (!r.ok) {
          // No retry: the list is a nicety, and a dead server must not be asked again and again.
          gx::Log::warning("Promotion: the list could not be fetched (" + r.error + "); no apps are shown this run");
          return;
        }
        holder->Processjson(r.body);
      },
      o);
}

size_t LoadListAds::Processjson(const std::string& jsonString) {
  Appdata = std::make_shared<AppData>();
  Appdata->id = dayOfMonth();
  std::string err;
  auto doc = gx::parseJson(jsonString, &err);
  if (!doc) {
    gx::Log::warning("Promotion: the list is not JSON (" + err + "); no apps are shown");
    return 0;
  }
  const gx::Json* entries = nullptr;
  if (doc->is_object())
    if (auto it = doc->find("appsads"); it != doc->end() && it->is_array()) entries = &*it;
  if (!entries) {
    gx::Log::warning("Promotion: the list has no \"appsads\" array; no apps are shown");
    return 0;
  }
  const std::string own = Sevice::platform().packageName;
  size_t index = 0;
  for (const gx::Json& e : *entries) {
    const std::string at = "Promotion: entry " + std::to_string(index++);
    if (Appdata->listApp.size() >= limits.maxApps) {
      gx::Log::warning("Promotion: the list has more than " + std::to_string(limits.maxApps) +
                       " apps; the rest are ignored");
      break;
    }
    int id = 0, priority = 0;
    std::string name, package, icon;
    if (!e.is_object()) {
      gx::Log::warning(at + " is not an object; dropped");
      continue;
    }
    if (!e.contains("id") || !readInt(e["id"], id)) {
      gx::Log::warning(at + " has no integer \"id\"; dropped");
      continue;
    }
    if (!readText(e, "name1", name) || !printable(name) || name.size() > limits.maxNameBytes) {
      gx::Log::warning(at + " has no usable \"name1\"; dropped");
      continue;
    }
    if (!readText(e, "packageName", package) || !Sevice::isPackageName(package)) {
      gx::Log::warning(at + " has no valid \"packageName\"; dropped");
      continue;
    }
    if (!readText(e, "icon", icon) || !gx::WebRequest::isAllowedUrl(icon)) {
      gx::Log::warning(at + " has no http or https \"icon\" address; dropped");
      continue;
    }
    if (!e.contains("priority") || !readInt(e["priority"], priority)) {
      gx::Log::warning(at + " has no integer \"priority\"; dropped");
      continue;
    }
    if (package == own) continue;  // this app does not promote itself
    Appdata->listApp.emplace_back(id, name, package, icon, priority);
  }
  ShuffleListAPP();
  isListAppLoaded = true;
  return Appdata->listApp.size();
}

void LoadListAds::ShuffleListAPP() {
  if (!Appdata) return;
  auto& list = Appdata->listApp;
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    int j = gx::Random::Range(i, n);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
}

void LoadListAds::icon(const std::string& url, gx::Component* owner,
                       std::function<void(std::shared_ptr<const gx::Sprite>)> done) {
  if (!owner || !done) return;
  auto [it, fresh] = icons_.try_emplace(url);
  IconSlot& slot = it->second;
  if (slot.state == IconSlot::State::Ready) {
    done(slot.sprite);
    return;
  }
  if (slot.state == IconSlot::State::Failed) return;
  slot.waiting.emplace_back(gx::Ref<gx::Component>(owner), std::move(done));
  if (!fresh) return;
  gx::WebRequest::Options o;
  o.timeoutMs = limits.timeoutMs;
  o.maxBytes = limits.maxIconBytes;
  o.maxImageSide = static_cast<uint32_t>(std::max(limits.maxIconSide, 0));
  gx::Ref<LoadListAds> self(this);
  gx::WebRequest::GetTexture(
      url, *this,
      [self, url](const gx::WebResult& r) {
        if (LoadListAds* holder = self.get()) holder->iconArrived(url, r);
      },
      o);
}

void LoadListAds::iconArrived(const std::string& url, const gx::WebResult& r) {
  auto it = icons_.find(url);
  if (it == icons_.end()) return;
  IconSlot& slot = it->second;
  const int side = limits.maxIconSide;
  if (!r.ok) {
    gx::Log::warning("Promotion: icon " + url + " dropped: " + r.error);
    slot.state = IconSlot::State::Failed;
  } else if (r.width <= 0 || r.height <= 0 || r.width > side || r.height > side) {
    gx::Log::warning("Promotion: icon " + url + " dropped: " + std::to_string(r.width) + "x" +
                     std::to_string(r.height) + " pixels is larger than " + std::to_string(side) + "x" +
                     std::to_string(side));
    slot.state = IconSlot::State::Failed;
  } else {
    auto sprite = std::make_shared<gx::Sprite>();
    sprite->path = url;
    sprite->pixelWidth = r.width;
    sprite->pixelHeight = r.height;
    sprite->pixels = std::make_shared<const std::vector<unsigned char>>(r.pixels.begin(), r.pixels.end());
    slot.sprite = sprite;
    slot.state = IconSlot::State::Ready;
  }
  auto waiting = std::move(slot.waiting);
  slot.waiting.clear();
  if (slot.state != IconSlot::State::Ready) return;
  auto sprite = slot.sprite;
  for (auto& [owner, fn] : waiting)
    if (owner) fn(sprite);  // each waiter re-checks its own objects; a dead one is skipped here
}

size_t LoadListAds::iconsPending() const {
  size_t n = 0;
  for (auto& [url, slot] : icons_) n += slot.state == IconSlot::State::Loading;
  return n;
}

}  // namespace gravenix
