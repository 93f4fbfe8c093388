// Store links on each platform, refused package names, the escaped developer name and opening links.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "shell/links/Sevice.h"

using namespace gravenix;
using P = Sevice::RuntimePlatform;

namespace {
// Checks how Sevice builds store links, filters configured addresses and opens the results. Its
// links and platform are static, so set-up installs known values and tear-down removes them. The
// installed platform has an opener that appends each address to a list, so no browser starts and
// the tests can compare what was opened. The last test drops this override and lets the engine's
// platform answer instead. Refused input gives an empty link, and an empty link is not opened.
class SeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    Sevice::resetForTests();
    gx::Log::take();
    Sevice::setLinks(
        {"https://maker.test", "https://maker.test/games", "https://apps.apple.com/app/gravenix", "Pelmora Games"});
    onPlatform(P::Android, "com.pelmora.gravenix");
  }
  void TearDown() override {
    // The installed opener holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed.
    Sevice::resetForTests();
    gx::Resources::clearCache();
  }
  // Replaces the whole platform description. The version stays fixed because one test reads it
  // back.
  void onPlatform(P kind, std::string package) {
    Sevice::setPlatform({kind, std::move(package), "1.4.2", [this](const std::string& u) { opened.push_back(u); }});
  }
  // Addresses in the order they were opened.
  std::vector<std::string> opened;
};
}  // namespace

TEST_F(SeviceTest, AppLinks) {
  struct Row {
    P platform;
    const char* package;
    bool native;
    const char* link;
  };
  // An empty package stands for the app's own, which is com.pelmora.gravenix here. On Android the
  // native flag chooses between the market scheme and the web page, while on other platforms
  // outside the phones both end at the configured site.
  const Row rows[] = {
      {P::Android, "", true, "market://details?id=com.pelmora.gravenix"},
      {P::Android, "", false, "https://play.google.com/store/apps/details?id=com.pelmora.gravenix"},
      {P::Android, "com.other.app_2", true, "market://details?id=com.other.app_2"},
      {P::Android, "com.other.app_2", false, "https://play.google.com/store/apps/details?id=com.other.app_2"},
      {P::IPhonePlayer, "", true, "itms-apps://itunes.apple.com/app/id"},
      {P::IPhonePlayer, "com.other.app", true, "itms-apps://itunes.apple.com/app/id"},
      {P::IPhonePlayer, "", false, "https://apps.apple.com/app/gravenix"},
      {P::Other, "", true, "https://maker.test"},
      {P::Other, "com.other.app", false, "https://maker.test"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.package) + (r.native ? " native" : " web") + " " + std::to_string(int(r.platform)));
    EXPECT_EQ(Sevice::GetAppLink(r.platform, r.package, r.native), r.link);
  }
}

TEST_F(SeviceTest, CurrentPlatformIsUsedWithoutOne) {
  EXPECT_EQ(Sevice::GetAppLink("", true), "market://details?id=com.pelmora.gravenix");
  // The platform is read at each call, so a change shows in the next link.
  onPlatform(P::Other, "");
  EXPECT_EQ(Sevice::GetAppLink("com.other.app", false), "https://maker.test");
}

TEST_F(SeviceTest, DeveloperLinksEscapeTheDevelopersName) {
  EXPECT_EQ(Sevice::GetDevLink(P::Android), "https://play.google.com/store/apps/developer?id=Pelmora%20Games");
  EXPECT_EQ(Sevice::GetDevLink(P::IPhonePlayer), "itms-apps://itunes.apple.com/app/idPelmora%20Games");
  EXPECT_EQ(Sevice::GetDevLink(P::Other), "https://maker.test/games");
  // Characters with a meaning in an address must be escaped, or the name could add a parameter or
  // a fragment: "A&id=evil#x" becomes "A%26id%3Devil%23x".
  Sevice::setLinks({"", "", "", "A&id=evil#x"});
  EXPECT_EQ(Sevice::GetDevLink(P::Android), "https://play.google.com/store/apps/developer?id=A%26id%3Devil%23x");
  Sevice::setLinks({"", "", "", ""});
  // Without a developer name there is nothing to point to, so the result is empty and not a link
  // with a blank id.
  EXPECT_EQ(Sevice::GetDevLink(P::Android), "");
}

TEST_F(SeviceTest, Escaping) {
  // Letters, digits and - . _ ~ stay as they are; everything else is escaped byte by byte. The two
  // UTF-8 bytes C3 A9 therefore give two escapes.
  const std::pair<const char*, const char*> rows[] = {
      {"Pelmora Games", "Pelmora%20Games"},
      {"a-b.c_d~e", "a-b.c_d~e"},
      {"a+b/c?d", "a%2Bb%2Fc%3Fd"},
      {"\xC3\xA9", "%C3%A9"},
      {"", ""},
  };
  for (auto [in, out] : rows) EXPECT_EQ(Sevice::escape(in), out) << in;
}

TEST_F(SeviceTest, MalformedPackageNamesGiveNoLink) {
  // A name needs at least two parts separated by dots, each starting with an ASCII letter and
  // going on with letters, digits or underscores. These break one rule each, by a missing or empty
  // part, a bad first character or a character outside the set.
  const char* refused[] = {"gravenix",     "com..app",  ".com.app",     "com.app.",     "1com.app",
                           "com.1app",     "com._app",  "com.app&x=1",  "com.app/../x", "com.app id",
                           "com.app?id=x", "com.app\n", "com.app#frag", "com.app%20",   "com.äpp"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Sevice::isPackageName(name));
    // Both link forms must refuse the name, since either would place it in the address unescaped.
    EXPECT_EQ(Sevice::GetAppLink(P::Android, name, true), "");
    EXPECT_EQ(Sevice::GetAppLink(P::Android, name, false), "");
  }
  for (const char* name : {"com.app", "a.b", "com.Pelmora.game_2", "x1.y_"})
    EXPECT_TRUE(Sevice::isPackageName(name)) << name;
  // The app's own package name passes through the same check as one given by the caller.
  onPlatform(P::Android, "not a package");
  EXPECT_EQ(Sevice::GetAppLink("", true), "");
  EXPECT_TRUE(gx::Log::contains("is not a store package name"));
}

TEST_F(SeviceTest, ButtonsOpenNonEmptyLinksOnly) {
  auto* s = gx::GameObject::create("service")->AddComponent<Sevice>();
  s->RateIt();
  // The method is reached by its name in text, as a button set up in scene data would call it; an
  // unknown name gives false, as the last line shows.
  EXPECT_TRUE(gx::SendMessage(s->gameObject(), "MoreGameClick"));
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.pelmora.gravenix",
                                              "https://play.google.com/store/apps/developer?id=Pelmora%20Games"}));
  opened.clear();
  // First the package name is missing, then the configured links as well. In both cases the link
  // comes out empty and the opener must not be called.
  onPlatform(P::Android, "");
  s->RateIt();
  Sevice::setLinks({});
  onPlatform(P::Other, "");
  s->RateIt();
  s->MoreGameClick();
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(gx::SendMessage(s->gameObject(), "Unknown"));
}

TEST_F(SeviceTest, WithoutAWayToOpenLinksNothingIsOpened) {
  // A null opener must lead to a log line, not to a call through an empty function.
  Sevice::setPlatform({P::Android, "com.pelmora.gravenix", "1.0", nullptr});
  gx::GameObject::create("service")->AddComponent<Sevice>()->RateIt();
  EXPECT_TRUE(gx::Log::contains("cannot open links"));
}

TEST_F(SeviceTest, VersionAndImpactForce) {
  EXPECT_EQ(Sevice::getVetsionName(), "1.4.2");
  struct Contact {
    // ImpactForce accepts these local types, so it relies only on a contacts list whose entries
    // have a normalImpulse.
    float normalImpulse;
  };
  struct Collision {
    std::vector<Contact> contacts;
  };
  // The impulses are added up: 1.5 + 2 + 0.25 = 3.75. No contacts give 0.
  EXPECT_FLOAT_EQ(Sevice::ImpactForce(Collision{{{1.5f}, {2.f}, {0.25f}}}), 3.75f);
  EXPECT_FLOAT_EQ(Sevice::ImpactForce(Collision{}), 0.f);
}

// Configured addresses are opened as they stand: only plain web addresses of either scheme get through.
TEST_F(SeviceTest, ConfiguredAddressesAreKeptOnlyWhenTheyArePlainWebAddresses) {
  struct Row {
    const char* address;
    bool kept;
  };
  // Only http and https pass, and a space, tab or delete character anywhere in the address refuses
  // it. An address without a scheme is refused too.
  const Row rows[] = {
      {"https://a.test", true},
      {"http://a.test/games", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"market://details?id=x", false},
      {"https://b.test/x y", false},
      {"https://b.test/\tx", false},
      {"https://b.test/\x7f", false},
      {"a.test", false},
      {"", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.address);
    gx::Resources::clearCache();
    // The same address goes into all three fields, so each of them is shown to pass through the
    // filter.
    gx::Json cfg = {
        {"webSite", r.address}, {"moreGamesSite", r.address}, {"appStoreWeb", r.address}, {"developerId", "Dev Name"}};
    gx::Resources::addText("t/links.json", gx::writeCompact(cfg));
    // Cleared for each row, because the last check needs to know whether this load logged a
    // refusal.
    gx::Log::take();
    auto l = Sevice::loadLinks("t/links.json");
    const std::string expect = r.kept ? r.address : "";
    EXPECT_EQ(l.webSite, expect);
    EXPECT_EQ(l.moreGamesSite, expect);
    EXPECT_EQ(l.appStoreWeb, expect);
    // The developer name is not an address, so it is kept even with a space in it and even when
    // the addresses are refused.
    EXPECT_EQ(l.developerId, "Dev Name");
    // A refusal is logged exactly when the address is dropped; an empty one counts as refused as
    // well.
    EXPECT_EQ(gx::Log::contains("is not a web address"), !r.kept);
  }
}

TEST_F(SeviceTest, MissingOrBrokenConfigurationLeavesTheLinksEmptyButTheShippedOneIsComplete) {
  // Text that cannot be parsed and a path that does not exist both give empty links instead of an
  // exception.
  gx::Resources::addText("t/bad.json", "not json");
  EXPECT_EQ(Sevice::loadLinks("t/bad.json").webSite, "");
  EXPECT_EQ(Sevice::loadLinks("t/missing.json").developerId, "");
  // A number where text is expected is treated like an absent field, and the log says so by naming
  // the field.
  gx::Resources::addText("t/partial.json", R"({"webSite":5})");
  auto partial = Sevice::loadLinks("t/partial.json");
  EXPECT_EQ(partial.webSite, "");
  EXPECT_EQ(partial.developerId, "");
  EXPECT_TRUE(gx::Log::contains("has no \"webSite\""));
  // Called without a path it reads the configuration delivered with the program, which must fill
  // all four fields.
  auto shipped = Sevice::loadLinks();
  EXPECT_TRUE(shipped.webSite.starts_with("https://")) << shipped.webSite;
  EXPECT_TRUE(shipped.moreGamesSite.starts_with("https://")) << shipped.moreGamesSite;
  EXPECT_TRUE(shipped.appStoreWeb.starts_with("https://")) << shipped.appStoreWeb;
  EXPECT_FALSE(shipped.developerId.empty());
}

TEST_F(SeviceTest, WithoutOverrideTheEnginesPlatformAnswers) {
  // Set-up installed a platform override that would answer first, so it is removed before the
  // engine's platform is tried.
  Sevice::resetForTests();
  Sevice::setLinks({"https://maker.test", "https://maker.test/games", "", "Pelmora Games"});
  gx::Platform::reset();
  gx::Platform::setHeadless(true);  // record instead of starting a browser
  gx::Platform::setKind(gx::Platform::Kind::Android);
  // Read from the engine and not written out, so the test holds for whatever package name the
  // build carries.
  const std::string own = gx::Platform::packageName();
  ASSERT_TRUE(Sevice::isPackageName(own)) << own;
  EXPECT_EQ(Sevice::GetAppLink("", true), "market://details?id=" + own);
  EXPECT_EQ(Sevice::getVetsionName(), gx::Platform::version());
  gx::GameObject::create("service")->AddComponent<Sevice>()->RateIt();
  EXPECT_EQ(gx::Platform::openedUrls(), std::vector<std::string>{"market://details?id=" + own});
  gx::Platform::setKind(gx::Platform::Kind::Other);
  EXPECT_EQ(Sevice::GetAppLink("com.other.app", true), "https://maker.test");
  // The engine's platform is shared static state, so the headless mode, the kind and the recorded
  // addresses are undone for later tests.
  gx::Platform::reset();
}
