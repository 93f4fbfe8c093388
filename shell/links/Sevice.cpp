// Building store links from the platform, the configured addresses and package names from outside.
#include "shell/links/Sevice.h"

#include <cctype>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"

namespace gravenix {

GX_REGISTER(Sevice) { t.method("RateIt", &Sevice::RateIt).method("MoreGameClick", &Sevice::MoreGameClick); }

namespace {
constexpr const char* kStoreWeb = "https://play.google.com";
constexpr const char* kAppStoreApp = "itms-apps://itunes.apple.com/app/id";

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Configured addresses are opened as they stand, so only plain web addresses are accepted.
std::string webAddress(const gx::Json& cfg, const char* key) {
  auto it = cfg.find(key);
  if (it == cfg.end() || !it->is_string()) {
    gx::Log::warning(std::string("Link configuration has no \"") + key + "\"; that link stays empty");
    return "";
  }
  std::string url = it->get<std::string>();
  bool web = url.starts_with("https://") || url.starts_with("http://");
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) web = false;
  if (!web) {
    gx::Log::warning(std::string("Link configuration \"") + key + "\" is not a web address; that link stays empty");
    return "";
  }
  return url;
}
}  // namespace

bool Sevice::isPackageName(std::string_view name) {
  int parts = 0;
  size_t start = 0;
  for (;;) {
    size_t dot = name.find('.', start);
    std::string_view part = name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty() || !isAlpha(part.front())) return false;
    for (char c : part)
      if (!isAlpha(c) && !isDigit(c) && c != '_') return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

std::string Sevice::escape(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (isAlpha(static_cast<char>(c)) || isDigit(static_cast<char>(c)) || c == '-' || c == '.' || c == '_' ||
        c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool Sevice::isMailAddress(std::string_view address) {
  size_t at = address.find('@');
  if (at == 0 || at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
  std::string_view domain = address.substr(at + 1);
  if (domain.empty() || domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.')
    return false;
  for (char c : address)
    if (!isAlpha(c) && !isDigit(c) && c != '.' && c != '_' && c != '+' && c != '-' && c != '@') return false;
  return address.find("..") == std::string_view::npos;
}

std::optional<std::string>& Sevice::mailState() {
  static std::optional<std::string> address;
  return address;
}

const std::string& Sevice::feedbackMail() {
  std::optional<std::string>& a = mailState();
  if (!a) {
    a = "";
    auto res = gx::Resources::loadText("config/links.json");
    auto cfg = res ? gx::parseJson(res->text) : std::nullopt;
    const gx::Json* v = nullptr;
    if (cfg && cfg->is_object())
      if (auto it = cfg->find("feedbackMail"); it != cfg->end() && it->is_string()) v = &*it;
    if (v && isMailAddress(v->get<std::string>()))
      *a = v->get<std::string>();
    else
      gx::Log::warning("Link configuration has no valid \"feedbackMail\"; feedback cannot be mailed");
  }
  return *a;
}

void Sevice::setFeedbackMail(std::string address) { mailState() = std::move(address); }

std::string Sevice::GetMailLink(std::string_view subject, std::string_view body) {
  const std::string& to = feedbackMail();
  if (!isMailAddress(to)) return "";
  return "mailto:" + to + "?subject=" + escape(subject) + "&body=" + escape(body);
}

std::string Sevice::GetAppLink(std::string_view packageName, bool native) {
  return GetAppLink(platform().kind, packageName, native);
}

std::string Sevice::GetAppLink(RuntimePlatform platform, std::string_view packageName, bool native) {
  switch (platform) {
    case RuntimePlatform::Android: {
      std::string package(packageName.empty() ? Sevice::platform().packageName : std::string(packageName));
      // Package names can come from a downloaded list; anything else could change what the link does.
      if (!isPackageName(package)) {
        gx::Log::warning("\"" + package + "\" is not a store package name; no store link");
        return "";
      }
      if (native) return "market://details?id=" + package;
      return std::string(kStoreWeb) + "/store/apps/details?id=" + package;
    }
    case RuntimePlatform::IPhonePlayer:
      return native ? std::string(kAppStoreApp) + ios_AppID : links().appStoreWeb;
    case RuntimePlatform::Other:
      break;
  }
  return links().webSite;
}

std::string Sevice::GetDevLink(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android: {
      const std::string& id = links().developerId;
      if (id.empty()) {
        gx::Log::warning("No developer identifier is configured; no developer page link");
        return "";
      }
      if (platform == RuntimePlatform::IPhonePlayer) return std::string(kAppStoreApp) + escape(id);
      return std::string(kStoreWeb) + "/store/apps/developer?id=" + escape(id);
    }
    case RuntimePlatform::Other:
      break;
  }
  return links().moreGamesSite;
}

std::string Sevice::getVetsionName() { return platform().version; }

void Sevice::open(const std::string& url) {
  if (url.empty()) return;
  const auto p = platform();
  if (!p.openURL) {
    gx::Log::warning("This platform cannot open links; \"" + url + "\" is not opened");
    return;
  }
  p.openURL(url);
}

void Sevice::RateIt() { open(GetAppLink("", true)); }

void Sevice::MoreGameClick() { open(GetDevLink(platform().kind)); }

std::optional<Sevice::PlatformInfo>& Sevice::platformState() {
  static std::optional<PlatformInfo> info;
  return info;
}

std::optional<Sevice::Links>& Sevice::linksState() {
  static std::optional<Links> links;
  return links;
}

void Sevice::setPlatform(PlatformInfo info) { platformState() = std::move(info); }

Sevice::PlatformInfo Sevice::platform() {
  if (const auto& set = platformState()) return *set;
  PlatformInfo info;
  switch (gx::Platform::kind()) {
    case gx::Platform::Kind::Android:
      info.kind = RuntimePlatform::Android;
      break;
    case gx::Platform::Kind::IPhone:
      info.kind = RuntimePlatform::IPhonePlayer;
      break;
    case gx::Platform::Kind::Other:
      info.kind = RuntimePlatform::Other;
      break;
  }
  info.packageName = gx::Platform::packageName();
  info.version = gx::Platform::version();
  info.openURL = [](const std::string& url) { gx::Platform::OpenURL(url); };
  return info;
}

const Sevice::Links& Sevice::links() {
  auto& l = linksState();
  if (!l) l = loadLinks();
  return *l;
}

void Sevice::setLinks(Links l) { linksState() = std::move(l); }

Sevice::Links Sevice::loadLinks(const std::string& resourcePath) {
  Links l;
  auto res = gx::Resources::loadText(resourcePath);
  if (!res) {
    gx::Log::warning("Link configuration '" + resourcePath + "' is missing; store links to the maker stay empty");
    return l;
  }
  std::string err;
  auto cfg = gx::parseJson(res->text, &err);
  if (!cfg || !cfg->is_object()) {
    gx::Log::warning("Link configuration '" + resourcePath +
                     "' is not a JSON object; store links to the maker stay empty");
    return l;
  }
  l.webSite = webAddress(*cfg, "webSite");
  l.moreGamesSite = webAddress(*cfg, "moreGamesSite");
  l.appStoreWeb = webAddress(*cfg, "appStoreWeb");
  if (auto it = cfg->find("developerId"); it != cfg->end() && it->is_string()) {
    l.developerId = it->get<std::string>();
  } else {
    gx::Log::warning("Link configuration has no \"developerId\"; the developer page link stays empty");
  }
  return l;
}

void Sevice::resetForTests() {
  platformState().reset();
  linksState().reset();
  mailState().reset();
  isDialogRateShow = false;
  isDialogRankingShow = false;
}

}  // namespace gravenix
