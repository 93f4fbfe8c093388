// Store and developer page links, and the flag with which a dialog claims the back key.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace gravenix {

class Sevice : public gx::Component {
 public:
  enum class RuntimePlatform { Android, IPhonePlayer, Other };

  // What the running platform says about itself: the engine's platform services unless a test
  // has put its own in place.
  struct PlatformInfo {
    RuntimePlatform kind = RuntimePlatform::Other;
    std::string packageName;
    std::string version;
    std::function<void(const std::string& url)> openURL;
  };

  // The configured addresses (assets/config/links.json).
  struct Links {
    std::string webSite;        // the maker's site, the store link on other platforms
    std::string moreGamesSite;  // the maker's second site, the developer page on other platforms
    std::string appStoreWeb;    // the App Store's web address for this app
    std::string developerId;    // the developer's name as the Android store knows it
  };

  static inline bool isDialogRateShow = false;
  static inline bool isDialogRankingShow = false;
  static constexpr const char* ios_AppID = "";

  static std::string GetAppLink(std::string_view packageName, bool native);
  static std::string GetAppLink(RuntimePlatform platform, std::string_view packageName, bool native);
  static std::string GetDevLink(RuntimePlatform platform);
  static std::string getVetsionName();
  // A mail link to the feedback address with subject and body percent-escaped, so no typed text can add
  // recipients, headers or parts to the link; empty when no valid address is configured.
  static std::string GetMailLink(std::string_view subject, std::string_view body);
  // local@domain with letters, digits and . _ + - only, the domain in at least two parts.
  static bool isMailAddress(std::string_view address);
  // Where the rate dialog's feedback goes ("feedbackMail" of the link configuration); empty when not valid.
  static const std::string& feedbackMail();
  static void setFeedbackMail(std::string address);

  // Sum of the normal impulses of a 2D collision's contact points (anything with `contacts`
  // whose elements have `normalImpulse`).
  template <class Collision>
  static float ImpactForce(const Collision& collision) {
    float sum = 0;
    for (const auto& contact : collision.contacts) sum += contact.normalImpulse;
    return sum;
  }

  // Button handlers.
  void RateIt();
  void MoreGameClick();

  static void setPlatform(PlatformInfo info);
  static PlatformInfo platform();
  // Read from the configuration on first use; tests may set their own.
  static const Links& links();
  static void setLinks(Links l);
  static Links loadLinks(const std::string& resourcePath = "config/links.json");
  static void resetForTests();

  // Letters, digits and underscores in at least two dot-separated parts, each starting with a letter.
  static bool isPackageName(std::string_view name);
  // Percent-encoding of everything but the unreserved characters, for a query value or path part.
  static std::string escape(std::string_view text);

 private:
  static void open(const std::string& url);
  static std::optional<PlatformInfo>& platformState();
  static std::optional<Links>& linksState();
  static std::optional<std::string>& mailState();
};

}  // namespace gravenix
