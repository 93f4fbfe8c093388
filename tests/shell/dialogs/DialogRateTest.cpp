// The rate dialog: how many stars light, which ratings open the store, the feedback path and its mail link.
#include "shell/dialogs/DialogRate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"
#include "shell/links/Sevice.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
class DialogRateTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    gx::Platform::reset();
    gx::PlayerPrefs::DeleteAll();
    Sevice::resetForTests();
    Sevice::setPlatform({Sevice::RuntimePlatform::Android, "com.pelmora.gravenix", "1.0.0",
                         [](const std::string& url) { gx::Platform::OpenURL(url); }});
    Sevice::setFeedbackMail("feedback@pelmora.example");
    bus();
    uiRoot();
    DialogRate::Show();
    frame();
  }
  void TearDown() override {
    Sevice::resetForTests();
    KitScene::TearDown();
  }
  static DialogRate* dialog() {
    gx::GameObject* d = UIControl::root()->findChild(DialogRate::kName);
    return d && !d->isPendingDestroy() ? d->GetComponent<DialogRate>() : nullptr;
  }
  static int lit(DialogRate& d) {
    int n = 0;
    for (gx::Image* s : {d.star1.get(), d.star2.get(), d.star3.get(), d.star4.get(), d.star5.get()})
      n += s->sprite == d.star_Selected;
    return n;
  }
  // The decoded value of one query field of a link, or "<absent>".
  static std::string field(const std::string& link, const std::string& name) {
    size_t q = link.find('?');
    std::string query = q == std::string::npos ? "" : link.substr(q + 1);
    for (size_t at = 0; at <= query.size();) {
      size_t amp = query.find('&', at);
      std::string part = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
      if (part.rfind(name + "=", 0) == 0) {
        std::string v = part.substr(name.size() + 1), out;
        for (size_t i = 0; i < v.size(); ++i) {
          if (v[i] == '%' && i + 2 < v.size()) {
            out += static_cast<char>(std::stoi(v.substr(i + 1, 2), nullptr, 16));
            i += 2;
          } else {
            out += v[i];
          }
        }
        return out;
      }
      if (amp == std::string::npos) break;
      at = amp + 1;
    }
    return "<absent>";
  }
};
}  // namespace

TEST_F(DialogRateTest, StarsLightUpToTheRatingAndOnlyFourOrMoreOpenTheStore) {
  struct Case {
    int stars;
    int lit;
    bool storeOpened;
    bool close2Shown;
  };
  const std::vector<Case> cases = {
      {-1, 0, false, true}, {0, 0, false, true}, {1, 1, false, true}, {2, 2, false, true},
      {3, 3, false, true},  {4, 4, true, false}, {5, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    gx::Platform::reset();
    gx::PlayerPrefs::DeleteAll();
    DialogRate* d = dialog();
    ASSERT_TRUE(d);
    d->onRatePress(c.stars);
    EXPECT_EQ(lit(*d), c.lit);
    EXPECT_EQ(d->btnClose2->activeSelf(), c.close2Shown);
    EXPECT_EQ(gx::Platform::openedUrls(), c.storeOpened
                                              ? std::vector<std::string>{"market://details?id=com.pelmora.gravenix"}
                                              : std::vector<std::string>{});
    EXPECT_EQ(gx::PlayerPrefs::GetInt(DialogRate::kRated, 0), c.storeOpened ? 1 : 0);
    EXPECT_TRUE(d->panelRate->activeSelf()) << "pressing a star never leaves the star panel";
    frame();
    EXPECT_TRUE(dialog()) << "the dialog stays open";
  }
}

TEST_F(DialogRateTest, ALowRatingLeadsToFeedbackAndTheSecondRateItSendsAndCloses) {
  DialogRate* d = dialog();
  d->onRatePress(3);
  EXPECT_TRUE(gx::Platform::openedUrls().empty());
  d->RateIt();
  EXPECT_FALSE(d->panelRate->activeSelf());
  EXPECT_TRUE(d->panelFeedback->activeSelf());
  EXPECT_EQ(d->tvwRate->text, "Send to Developer");
  d->addTextToFeedback("Too hard");
  d->RateIt();
  ASSERT_EQ(gx::Platform::openedUrls().size(), 1u);
  EXPECT_EQ(gx::Platform::openedUrls()[0].rfind("mailto:feedback@pelmora.example?", 0), 0u);
  EXPECT_NE(field(gx::Platform::openedUrls()[0], "body").find(" - Too hard"), std::string::npos);
  frame();
  EXPECT_FALSE(dialog());
  EXPECT_EQ(gx::PlayerPrefs::GetInt(DialogRate::kRated, 0), 0);
}

TEST_F(DialogRateTest, TypedTextStaysInsideTheMailBody) {
  const std::vector<std::string> typed = {
      "plain words",
      "&cc=everyone@example.invalid",
      "?subject=Hacked",
      "line one\r\nBcc: everyone@example.invalid",
      "100% sure #fragment",
      "%0A%0D already escaped",
      "emoji \xF0\x9F\x98\x80 and accents \xC3\xA9",
      std::string("nul \0 byte", 10),
  };
  for (const std::string& t : typed) {
    SCOPED_TRACE(t);
    DialogRate* d = dialog();
    d->onRatePress(2);
    d->editText->setText(t);
    std::string link = d->feedbackLink();
    EXPECT_TRUE(gx::Platform::isAllowedUrl(link)) << link;
    EXPECT_EQ(link.rfind("mailto:feedback@pelmora.example?subject=", 0), 0u) << link;
    EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1) << link;
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1) << link;
    EXPECT_EQ(link.find('#'), std::string::npos) << link;
    EXPECT_EQ(field(link, "subject"), DialogRate::kMailSubject);
    std::string body = field(link, "body");
    EXPECT_EQ(body.substr(body.size() - t.size()), t);
    EXPECT_EQ(field(link, "cc"), "<absent>");
  }
}

TEST_F(DialogRateTest, WithoutAValidFeedbackAddressNothingIsOpened) {
  for (const char* address : {"", "not an address", "a@b@c.example", "x@example.invalid?cc=y@z.example"}) {
    SCOPED_TRACE(address);
    Sevice::setFeedbackMail(address);
    EXPECT_EQ(Sevice::GetMailLink("s", "b"), "");
  }
  dialog()->sendEmail();
  EXPECT_TRUE(gx::Platform::openedUrls().empty());
  frame();
  EXPECT_FALSE(dialog());
}
