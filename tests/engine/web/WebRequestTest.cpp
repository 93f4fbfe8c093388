// Web requests against a loopback server started by each test: replies, failures, limits, images and owners.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WakeTime.h"
#include "engine/web/WebRequest.h"
#include "tests/engine/web/LoopbackServer.h"
#include "tests/engine/web/TestPictures.h"

using namespace gx;
using gx::test::LoopbackServer;
using gx::test::kTinyPng;

namespace {


LoopbackServer::Reply route(const std::string& path) {
  LoopbackServer::Reply r;
  if (path == "/text") {
    r.body = "hello from the loopback";
  } else if (path == "/slow") {
    r.delayMs = 3000;
    r.body = "late";
  } else if (path == "/brief") {
    r.delayMs = 300;
    r.body = "soon";
  } else if (path == "/big") {
    r.body = std::string(64 * 1024, 'x');
  } else if (path == "/big-unsized") {
    // No declared size, in pieces each well under the request's limit of 1024: only their sum is over it.
    r.body = std::string(4096, 'x');
    r.sendLength = false;
    r.dripMs = 10;
    r.pieceBytes = 256;
  } else if (path == "/image.png") {
    r.contentType = "image/png";
    r.body = kTinyPng;
  } else if (path == "/to-text") {
    r.status = 302;
    r.headers = "Location: /text\r\n";
  } else if (path == "/to-file") {
    r.status = 302;
    r.headers = "Location: file:///etc/passwd\r\n";
  } else if (path == "/loop") {
    r.status = 302;
    r.headers = "Location: /loop\r\n";
  } else if (path == "/error") {
    r.status = 500;
    r.body = "broken";
  } else {
    r.status = 404;
    r.body = "no such page";
  }
  return r;
}

// Has no behaviour; requests just need a component whose lifetime decides whether their callback
// may still run.
class Owner : public Component {};

// Destroys an object in Update, which runs before answers are delivered in the same frame.
class Executioner : public Component {
 public:
  Ref<GameObject> victim;
  void Update() override {
    if (GameObject* v = victim.get()) Destroy(v);
  }
};

// Gives each test a fresh engine, an owner and a server of its own. The server is a member, so it
// is built before SetUp and destroyed after TearDown, once the transfers have been shut down.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    owner_ = GameObject::create("net")->AddComponent<Owner>();
  }
  void TearDown() override {
    WebRequest::shutdown();
    Engine::reset();
  }
  // Runs frames until pred holds or a generous bound passes; the bound only guards against a hang.
  bool pump(const std::function<bool()>& pred, int boundMs = 8000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (std::chrono::steady_clock::now() < until) {
      // The frame comes before the check, because answers are delivered only inside a frame. The
      // short sleep below leaves time for the server threads and the helper process.
      Engine::get().step(1.f / 60);
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Starts a request and runs frames until its callback has stored a result. It returns nothing if
  // the bound in pump passes first, so callers assert on the result before they read it.
  std::optional<WebResult> fetch(const std::string& url, WebRequest::Options o = {}, bool image = false) {
    std::optional<WebResult> got;
    auto cb = [&](const WebResult& r) { got = r; };
    if (image)
      WebRequest::GetTexture(url, *owner_, cb, o);
    else
      WebRequest::Get(url, *owner_, cb, o);
    pump([&] { return got.has_value(); });
    return got;
  }
  // Runs with the default lifetime of 20 seconds, so a test has to be done with its server within
  // that time.
  LoopbackServer server_{route};
  Owner* owner_ = nullptr;
};

TEST_F(WebRequestTest, TextReplyArrivesOnTheMainThreadDuringAFrame) {
  std::optional<WebResult> got;
  std::thread::id calledOn;
  WebRequest::Get(server_.url("/text"), *owner_, [&](const WebResult& r) {
    got = r;
    calledOn = std::this_thread::get_id();
  });
  // However long the reply takes, nothing is delivered outside a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // At least 100 ms have passed but no frame has run, so the callback cannot have been called.
  EXPECT_FALSE(got);
  ASSERT_TRUE(pump([&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "hello from the loopback");
  EXPECT_EQ(got->error, "");
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(WebRequest::pending(), 0u);
}

TEST_F(WebRequestTest, AnAnswerWakesAStillLoopFromTheWorkersThread) {
  // A still screen's loop may sleep a second; an answer landing must end that sleep, not wait it out.
  static std::atomic<int> wakes{0};
  static std::thread::id wokenOn;
  wakes = 0;
  WakeTime::setWaker([] {
    wokenOn = std::this_thread::get_id();
    ++wakes;
  });
  std::optional<WebResult> got;
  WebRequest::Get(server_.url("/text"), *owner_, [&](const WebResult& r) { got = r; });
  for (int i = 0; i < 500 && wakes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  WakeTime::setWaker(nullptr);
  EXPECT_EQ(wakes.load(), 1);
  EXPECT_NE(wokenOn, std::this_thread::get_id());
  EXPECT_FALSE(got);  // the wake comes before the frame that hands the answer over
  ASSERT_TRUE(pump([&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok);
}

TEST_F(WebRequestTest, RedirectsWithinHttpAreFollowed) {
  auto r = fetch(server_.url("/to-text"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok);
  // This is the body of /text, which shows that the redirect was followed and not reported as the
  // result.
  EXPECT_EQ(r->body, "hello from the loopback");
}

TEST_F(WebRequestTest, FailuresCarryStatusAndAnErrorToLog) {
  struct Case {
    const char* path;
    WebRequest::Options options;
    long status;
    const char* error;  // a fragment
    const char* body;
  };
  // The options are a timeout in milliseconds and a size cap in bytes: 300 ms against a reply held
  // for 3000, and 1024 bytes against a body of 65536. The status is 0 when no reply came, and
  // otherwise that of the last reply received, even if its body was too large or its redirect was
  // not followed. HTTP errors keep their body; the other failures leave it empty.
  const std::vector<Case> cases = {
      {"/missing", {}, 404, "HTTP 404", "no such page"},
      {"/error", {}, 500, "HTTP 500", "broken"},
      {"/slow", {300, 2 * 1024 * 1024}, 0, "timed out", ""},
      {"/big", {10'000, 1024}, 200, "response too large", ""},
      {"/big-unsized", {10'000, 1024}, 200, "response too large", ""},
      {"/to-file", {}, 302, "file", ""},
      {"/loop", {}, 302, "redirect", ""},
  };
  for (const Case& c : cases) {
    auto r = fetch(server_.url(c.path), c.options);
    ASSERT_TRUE(r) << c.path;
    EXPECT_FALSE(r->ok) << c.path;
    EXPECT_EQ(r->status, c.status) << c.path;
    EXPECT_NE(r->error.find(c.error), std::string::npos) << c.path << ": " << r->error;
    EXPECT_EQ(r->body, c.body) << c.path;
  }
}

TEST_F(WebRequestTest, RefusedConnectionIsReported) {
  // Bound but not listening, so the port is certain to refuse.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind picks a free one and getsockname reads it back for the address.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // The socket stays open until the fetch is over, so no other process can take the port and
  // answer on it.
  auto r = fetch("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
  ::close(fd);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(WebRequestTest, OtherSchemesAreRefusedWithoutNetworkActivity) {
  const std::string port = std::to_string(server_.port());
  // Covers other schemes, a missing host, a missing scheme, and blanks or control characters
  // inside an otherwise good address. A raw line break matters most, as it could end the request
  // line early and add a header.
  const std::vector<std::string> refused = {"file:///etc/passwd",
                                            "ftp://127.0.0.1:" + port + "/text",
                                            "gopher://127.0.0.1:" + port + "/",
                                            "javascript:alert(1)",
                                            "",
                                            "http://",
                                            "https:///path",
                                            "127.0.0.1:" + port + "/text",
                                            "http://127.0.0.1:" + port + "/a b",
                                            "http://127.0.0.1:" + port + "/text\r\nX: y",
                                            "http://127.0.0.1:" + port + "/\t"};
  for (const std::string& url : refused) {
    EXPECT_FALSE(WebRequest::isAllowedUrl(url)) << url;
    // A refused address still gets its answer through the callback, with status 0 and a fixed
    // message, so callers have one path for all failures.
    auto r = fetch(url);
    ASSERT_TRUE(r) << url;
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_EQ(r->error, "only http and https addresses are allowed");
  }
  // Most of the addresses name this server's live port, so an attempt to connect to it would show
  // in the count.
  EXPECT_EQ(server_.connections(), 0);
  EXPECT_TRUE(Log::contains("Web request refused"));
  // Schemes match in any letter case. These addresses are only checked, never requested.
  for (const char* url : {"http://example.invalid/", "https://a.b/c?d=e#f", "HTTP://127.0.0.1/", "HttpS://x"})
    EXPECT_TRUE(WebRequest::isAllowedUrl(url)) << url;
}

TEST_F(WebRequestTest, ImagesDecodeToRgbaPixels) {
  auto r = fetch(server_.url("/image.png"), {}, true);
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->ok) << r->error;
  EXPECT_EQ(r->width, 2);
  EXPECT_EQ(r->height, 2);
  // Four bytes a pixel in RGBA order, upper row first: 2 * 2 * 4 = 16 values, the last one being
  // the alpha of 128.
  EXPECT_EQ(r->pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));

  auto text = fetch(server_.url("/text"), {}, true);
  ASSERT_TRUE(text);
  EXPECT_FALSE(text->ok);
  // The transfer itself succeeded, so the status stays 200 although the result is not ok; the
  // failure lies in the decoding.
  EXPECT_EQ(text->status, 200);
  EXPECT_NE(text->error.find("not an image"), std::string::npos);
  EXPECT_TRUE(text->pixels.empty());
}

TEST_F(WebRequestTest, AnImageOverTheRequestsSideLimitIsRefused) {
  // The 2x2 picture against a limit of one pixel a side: refused without pixels, with its reason.
  WebRequest::Options small;
  small.maxImageSide = 1;
  auto r = fetch(server_.url("/image.png"), small, true);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->error, "image too large: the PNG header declares 2x2 pixels, more than 1x1");
  EXPECT_TRUE(r->pixels.empty());
}

TEST_F(WebRequestTest, DestroyedOwnerIsNeverCalledBack) {
  bool dropped = false;
  std::optional<WebResult> other;
  // The second owner lives on and asks for the same path, so its answer proves that replies were
  // being delivered while the first one was dropped.
  auto* other_owner = GameObject::create("alive")->AddComponent<Owner>();
  WebRequest::Get(server_.url("/brief"), *owner_, [&](const WebResult&) { dropped = true; });
  WebRequest::Get(server_.url("/brief"), *other_owner, [&](const WebResult& r) { other = r; });
  // The server holds the reply back for 300 ms, so the owner goes while its request is still under
  // way.
  Destroy(owner_->gameObject());
  // The dropped request has to leave the pending count as well, or this wait would run into its
  // bound.
  ASSERT_TRUE(pump([&] { return WebRequest::pending() == 0; }));
  // One more frame, in case a callback were to come late.
  Engine::get().step(1.f / 60);
  EXPECT_FALSE(dropped);
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->ok);
}

TEST_F(WebRequestTest, AnOwnerDestroyedEarlierInTheFrameHearsNothing) {
  // A refused address is answered on the next frame without the network, so the answer is certainly
  // waiting when the owner's object is destroyed in that frame's Update.
  struct Case {
    const char* what;
    bool parent;  // the owner's parent is destroyed rather than its own object
  };
  for (Case c : {Case{"its object", false}, Case{"its parent", true}}) {
    SCOPED_TRACE(c.what);
    Engine::reset();
    GameObject* parent = GameObject::create("screen");
    auto* owner = GameObject::create("net", parent)->AddComponent<Owner>();
    bool called = false;
    WebRequest::Get("ftp://example.org/x", *owner, [&](const WebResult&) { called = true; });
    // In the second case the owner's object goes only because its parent does, which must silence
    // the callback just the same.
    GameObject::create("executioner")->AddComponent<Executioner>()->victim = c.parent ? parent : owner->gameObject();
    Engine::get().step(1.f / 60);
    EXPECT_FALSE(called);
    // The answer is used up in that one frame even though nobody hears it.
    EXPECT_EQ(WebRequest::pending(), 0u);
  }
}

TEST_F(WebRequestTest, EngineResetDropsAnswersNotYetDelivered) {
  bool called = false;
  WebRequest::Get(server_.url("/text"), *owner_, [&](const WebResult&) { called = true; });
  // Wait for the reply to be ready without running a frame that would deliver it.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  // The connection count shows that the request has reached the server without running a frame;
  // the sleep after the loop gives the reply time to travel back.
  while (server_.connections() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Engine::reset();
  for (int i = 0; i < 5; ++i) Engine::get().step(1.f / 60);
  EXPECT_FALSE(called);

  std::optional<WebResult> later;
  // The reset took the old owner with the rest of the scene, so the later request needs a new one.
  owner_ = GameObject::create("net")->AddComponent<Owner>();
  WebRequest::Get(server_.url("/text"), *owner_, [&](const WebResult& r) { later = r; });
  ASSERT_TRUE(pump([&] { return later.has_value(); }));
  EXPECT_TRUE(later->ok);
}

TEST_F(WebRequestTest, ShutdownAbandonsTransfersInFlightAndLaterRequestsStillWork) {
  bool called = false;
  WebRequest::Get(server_.url("/slow"), *owner_, [&](const WebResult&) { called = true; });
  // Gives the request time to get going; its reply is held for 3 seconds, so it cannot be complete
  // yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  WebRequest::shutdown();
  // Checked before any frame runs: shutdown itself empties the count.
  EXPECT_EQ(WebRequest::pending(), 0u);
  for (int i = 0; i < 5; ++i) Engine::get().step(1.f / 60);
  EXPECT_FALSE(called);

  // The engine was not reset here, so the owner from SetUp still serves for the new request.
  auto r = fetch(server_.url("/text"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok);
}

TEST_F(WebRequestTest, BadLimitsFallBackToDefaultsWithALogLine) {
  // Taken literally, a limit of 0 ms and 0 bytes would let no reply through, so success shows that
  // the defaults were used.
  auto r = fetch(server_.url("/text"), {0, 0});
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok);
  EXPECT_TRUE(Log::contains("timeout 0 ms is not positive"));
  EXPECT_TRUE(Log::contains("size cap of 0 bytes"));
}

// The transfers run in a helper process; whatever becomes of it, requests end with an answer and later ones work.
TEST_F(WebRequestTest, AHelperKilledMidTransferFailsItsRequestsAndTheNextStartsAnother) {
  std::optional<WebResult> slow;
  WebRequest::Get(server_.url("/slow"), *owner_, [&](const WebResult& r) { slow = r; });
  ASSERT_TRUE(pump([] { return WebRequest::helperPid() != 0; }));
  // Kept so that the end of the test can tell a new helper from the one killed here.
  int first = WebRequest::helperPid();
  ::kill(first, SIGKILL);
  // The answer has to come from noticing that the helper is gone, as the request can no longer
  // complete.
  ASSERT_TRUE(pump([&] { return slow.has_value(); }));
  EXPECT_FALSE(slow->ok);
  EXPECT_NE(slow->error.find("web helper"), std::string::npos) << slow->error;
  EXPECT_TRUE(Log::contains("request(s) in flight fail"));

  auto r = fetch(server_.url("/text"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok) << r->error;
  EXPECT_NE(WebRequest::helperPid(), first);
  EXPECT_EQ(WebRequest::pending(), 0u);
}

TEST_F(WebRequestTest, AMissingHelperFailsEachRequestWithOneLogLineUntilItIsThere) {
  ::setenv("GRAVENIX_WEB_HELPER", "/nonexistent/gravenix-web", 1);
  auto a = fetch(server_.url("/text"));
  // Each failed request gets its own error, but the second one must not add another log line.
  auto b = fetch(server_.url("/text"));
  ::unsetenv("GRAVENIX_WEB_HELPER");
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->ok);
  EXPECT_FALSE(b->ok);
  EXPECT_NE(a->error.find("/nonexistent/gravenix-web"), std::string::npos) << a->error;
  int offLines = 0;
  // The comparison adds 1 for each line that holds the text and 0 otherwise.
  for (const auto& line : Log::lines()) offLines += line.text.find("Web requests are off") != std::string::npos;
  EXPECT_EQ(offLines, 1);
  // The variable is gone again, so an earlier failure to start the helper must not keep later
  // requests from working.
  auto c = fetch(server_.url("/text"));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->ok) << c->error;
}

TEST_F(WebRequestTest, TheHelperEndsOnceIdleAndComesBackForTheNextRequest) {
  // Shorter than the brief reply below, and long enough that the helper is seen while it serves.
  WebRequest::setHelperLinger(250);
  std::optional<WebResult> a;
  int first = 0;
  WebRequest::Get(server_.url("/text"), *owner_, [&](const WebResult& r) { a = r; });
  // Noted on the way: on a loaded machine the answer can reach this thread after the helper went idle.
  ASSERT_TRUE(pump([&] {
    if (int pid = WebRequest::helperPid()) first = pid;
    return a.has_value();
  }));
  ASSERT_TRUE(a->ok);
  ASSERT_NE(first, 0);
  // No request is waiting now, so frames go by until the helper has ended after its linger.
  ASSERT_TRUE(pump([] { return WebRequest::helperPid() == 0; }));
  // Reaped, not left as a zombie.
  EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), -1);
  // A brief reply keeps it busy past the linger: it must not be ended under a transfer.
  auto b = fetch(server_.url("/brief"));
  // Put back before the assertions, because a failing ASSERT_TRUE leaves the test at once and the
  // short linger could then carry over into later tests.
  WebRequest::setHelperLinger(2000);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->ok) << b->error;
  EXPECT_EQ(b->body, "soon");
}

}  // namespace
