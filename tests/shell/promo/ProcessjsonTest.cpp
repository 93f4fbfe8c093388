// The promotion list as outside input: good, partial and hostile lists, and the shuffle.
#include "shell/promo/LoadListAds.h"

#include <algorithm>
#include <set>

#include "tests/shell/promo/PromoScene.h"

using namespace gravenix;

namespace {
// List texts go into Processjson, and the tests compare what comes out: the returned count, the
// apps in Appdata and the isListAppLoaded flag. A bad entry costs only itself, while a text whose
// outer shape is wrong yields no apps and leaves the flag false. The kept apps are shuffled, so
// names() sorts them before they are compared, and the shuffle itself is tested over many calls.
class ProcessjsonTest : public PromoScene {};

std::vector<std::string> names(const LoadListAds& h) {
  std::vector<std::string> out;
  if (h.Appdata)
    for (const App& a : h.Appdata->listApp) out.push_back(a.Name());
  // The expected names in the table therefore have to be in sorted order, as "Good" and "Other"
  // are.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST_F(ProcessjsonTest, GoodPartialAndHostileListsKeepOnlyWellFormedEntries) {
  // This entry sits beside the bad ones in most mixed lists, to show that a neighbour's fault does
  // not remove it.
  const std::string ok = entry(1, "Good", "com.pelmora.good");
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> kept;
    // True means that the outer list could be read, even if no entry was kept, as in the last
    // case.
    bool loaded;
  };
  // Numbers may also come as digit strings, so "7" passes as an id, but "2x" does not. A priority
  // of 1.5 is not whole, and the id 99999999999 is beyond the 32-bit maximum of 2147483647.
  // Entries with these values are dropped, not rounded or cut to fit.
  const std::vector<Case> cases = {
      {"good list", list({ok, entry(2, "Other", "com.pelmora.other")}), {"Good", "Other"}, true},
      {"this app's own entry is dropped", list({ok, entry(3, "Me", "com.pelmora.gravenix")}), {"Good"}, true},
      {"id and priority as digit strings",
       list(
           {R"({"id":"7","name1":"Digits","packageName":"com.pelmora.d","icon":"https://x.example/i.png","priority":"2"})"}),
       {"Digits"},
       true},
      {"missing member",
       list({ok, R"({"id":2,"name1":"NoIcon","packageName":"com.pelmora.n","priority":1})"}),
       {"Good"},
       true},
      {"mistyped members",
       list(
           {ok, R"({"id":"2x","name1":"BadId","packageName":"com.pelmora.b","icon":"http://x.example/i","priority":1})",
            R"({"id":2,"name1":5,"packageName":"com.pelmora.c","icon":"http://x.example/i","priority":1})",
            R"({"id":2,"name1":"Float","packageName":"com.pelmora.f","icon":"http://x.example/i","priority":1.5})",
            R"({"id":99999999999,"name1":"Huge","packageName":"com.pelmora.h","icon":"http://x.example/i","priority":1})",
            R"("just a string")"}),
       {"Good"},
       true},
      {"package names the store link refuses",
       list({ok, entry(2, "Space", "com.pelmora.a b"), entry(3, "Query", "com.x&id=evil"),
             entry(4, "Slash", "../../etc"), entry(5, "One", "single")}),
       {"Good"},
       true},
      {"icon addresses that are not web addresses",
       list({ok, entry(2, "File", "com.pelmora.f", "file:///etc/passwd"),
             entry(3, "Js", "com.pelmora.j", "javascript:x"), entry(4, "Blank", "com.pelmora.b", "")}),
       {"Good"},
       true},
      {"names with control characters or too long",
       list({ok, entry(2, std::string(200, 'n'), "com.pelmora.long"), entry(3, "bad\\u0007bell", "com.pelmora.bell")}),
       {"Good"},
       true},
      {"not JSON", "<html>oops</html>", {}, false},
      {"empty body", "", {}, false},
      {"an array instead of an object", "[" + ok + "]", {}, false},
      {"appsads is not an array", R"({"appsads":{"a":1}})", {}, false},
      {"no appsads", R"({"apps":[]})", {}, false},
      {"every entry dropped", list({entry(1, "Me", "com.pelmora.gravenix")}), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::Engine::reset();
    LoadListAds::resetForTests();
    LoadListAds* h = holder();
    // Empties the log, so that lines from the previous case or from making the holder cannot
    // satisfy the check at the end.
    gx::Log::take();
    size_t kept = h->Processjson(c.text);
    EXPECT_EQ(names(*h), c.kept);
    EXPECT_EQ(kept, c.kept.size());
    EXPECT_EQ(LoadListAds::isListAppLoaded, c.loaded);
    // Appdata exists even after an unreadable text, with an empty list, and its id stays within 1
    // to 31 in that case too.
    ASSERT_TRUE(h->Appdata);
    EXPECT_GE(h->Appdata->id, 1);
    EXPECT_LE(h->Appdata->id, 31);
    // This app's own entry is left out quietly; everything else that is dropped says so.
    const std::set<std::string> quiet = {"good list", "this app's own entry is dropped",
                                         "id and priority as digit strings", "every entry dropped"};
    if (!quiet.count(c.name)) EXPECT_FALSE(gx::Log::take().empty()) << "a dropped entry or list is logged";
  }
}

TEST_F(ProcessjsonTest, AVeryLongListIsCutAtTheLimit) {
  LoadListAds* h = holder();
  // The return value counts apps after the cut, so 500 well-formed entries give exactly the limit.
  EXPECT_EQ(h->Processjson(apps(500)), LoadListAds::limits.maxApps);
}

TEST_F(ProcessjsonTest, TheShuffleReachesEveryOrderOfThreeApps) {
  LoadListAds* h = holder();
  std::set<std::string> orders;
  // Three apps have 3 × 2 × 1 = 6 orders. If they are equally likely, the odds that 200 shuffles
  // miss one are about 1 in 10^15, so the test needs no fixed seed.
  for (int i = 0; i < 200; ++i) {
    h->Processjson(apps(3));
    std::string order;
    // The last character of "App 0" to "App 2" is enough to name an app, giving strings such as
    // "201".
    for (const App& a : h->Appdata->listApp) order += a.Name().back();
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 6u);
}
