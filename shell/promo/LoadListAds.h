// The persistent holder of the cross-promotion list: one fetch per run, checked, shuffled, with its icons.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/web/WebResult.h"
#include "shell/promo/models/AppData.h"

namespace gravenix {

// What the list and its icons may weigh, how long a request may take, and how much of a list is kept.
struct PromoLimits {
  size_t maxListBytes = 256 * 1024;
  size_t maxIconBytes = 512 * 1024;
  int maxIconSide = 512;  // pixels
  int timeoutMs = 8000;
  size_t maxApps = 60;
  size_t maxNameBytes = 64;
};

class LoadListAds : public gx::Component {
 public:
  using Limits = PromoLimits;

  // The list address: "listUrl" of assets/config/promo.json, or GRAVENIX_PROMO_URL when set.
  static inline std::string hostName;
  static inline bool isListAppLoaded = false;
  static inline gx::Ref<LoadListAds> instane;
  static inline Limits limits;

  std::shared_ptr<AppData> Appdata;

  static std::string defaultHostName(const std::string& resourcePath = "config/promo.json");
  static void resetForTests();

  void Awake() override;
  void Start() override;

  // Parses and stores the list; entries that are malformed, this app's own, or carry a package name or
  // icon address that cannot be used are dropped with a log line. Returns the number kept.
  size_t Processjson(const std::string& jsonString);
  void ShuffleListAPP();

  // The icon at url as a sprite for `owner`: at once when it has arrived, after the download otherwise,
  // never when it could not be used (logged once) or once owner is gone. One download per address per run.
  void icon(const std::string& url, gx::Component* owner, std::function<void(std::shared_ptr<const gx::Sprite>)> done);
  // Icons asked for and not yet answered.
  size_t iconsPending() const;

 private:
  struct IconSlot {
    enum class State { Loading, Ready, Failed } state = State::Loading;
    std::shared_ptr<const gx::Sprite> sprite;
    std::vector<std::pair<gx::Ref<gx::Component>, std::function<void(std::shared_ptr<const gx::Sprite>)>>> waiting;
  };
  void fetch();
  void iconArrived(const std::string& url, const gx::WebResult& r);
  std::map<std::string, IconSlot> icons_;
  bool fetching_ = false;
};

}  // namespace gravenix
