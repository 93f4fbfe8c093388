// The promotion list and icons from a loopback server, then each fault a real server can produce: the frames
// stay short, nothing is asked twice, and the screen shows what it can.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/render/PngFile.h"
#include "engine/web/WebRequest.h"
#include "shell/promo/MainMenuAds.h"
#include "tests/engine/web/LoopbackServer.h"
#include "tests/engine/web/TestPictures.h"
#include "tests/shell/promo/PromoScene.h"

using namespace gravenix;
using gx::test::LoopbackServer;
using gx::test::kTinyPng;

namespace {

// A real PNG of 600x2 pixels: a few hundred bytes, far under the byte limit, but wider than an icon may be.
const std::string kWidePng = [] {
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 600, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pic, nullptr, 0xff8040ff);
  const std::string path = (std::filesystem::temp_directory_path() / ("gx-wide-" + std::to_string(::getpid()) + ".png")).string();
  std::string error, bytes;
  if (gx::PngFile::write(pic, path, error)) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  SDL_FreeSurface(pic);
  std::filesystem::remove(path);
  return bytes;
}();

class PromoServerTest : public PromoScene {
 protected:
  void SetUp() override {
    PromoScene::SetUp();
    LoadListAds::limits.timeoutMs = 700;
  }
  void TearDown() override {
    gx::WebRequest::shutdown();
    PromoScene::TearDown();
  }
  // Serves the list at /list-<kind> with icons at /icon/<n>.png (or a text "icon" under /bad-icon).
  static LoopbackServer::Reply route(const std::string& path, int port) {
    LoopbackServer::Reply r;
    auto good = [&](const std::string& iconPath) {
      std::vector<std::string> e;
      for (int i = 0; i < 3; ++i)
        e.push_back(entry(i, "App " + std::to_string(i), "com.pelmora.app" + std::to_string(i),
                          "http://127.0.0.1:" + std::to_string(port) + iconPath + std::to_string(i) + ".png"));
      return list(e);
    };
    if (path == "/list-good")
      r.body = good("/icon/");
    else if (path == "/list-bad-icons")
      r.body = good("/text/");
    else if (path == "/list-huge-icons")
      r.body = good("/huge/");
    else if (path == "/list-wide-icons")
      r.body = good("/wide/");
    else if (path == "/list-never") {
      r.delayMs = 60'000;
      r.body = good("/icon/");
    } else if (path == "/list-drip") {
      r.dripMs = 15;
      r.body = good("/icon/");
    } else if (path == "/list-invalid")
      r.body = R"({"appsads":[{"id":1,"name1":"Cut)";
    else if (path == "/list-50mb")
      r.body = std::string(50u << 20, ' ');
    else if (path.rfind("/icon/", 0) == 0) {
      r.contentType = "image/png";
      r.body = kTinyPng;
    } else if (path.rfind("/text/", 0) == 0) {
      r.contentType = "image/png";
      r.body = "<html>not an image</html>";
    } else if (path.rfind("/wide/", 0) == 0) {
      r.contentType = "image/png";
      r.body = kWidePng;
    } else if (path.rfind("/huge/", 0) == 0) {
      r.contentType = "image/png";
      r.body = kTinyPng + std::string(2u << 20, 'x');
    } else {
      r.status = 404;
      r.body = "no such page";
    }
    return r;
  }

  struct Outcome {
    // Covers the frame() call alone, without the pause between frames.
    float slowestFrameMs = 0;
    bool loaded = false;
    int appSlots = 0;    // slots showing an app
    int iconsShown = 0;  // slots whose image is a downloaded icon
    std::vector<gx::LogLine> log;
  };
  // Starts the holder and a three-slot menu, then plays frames until every request has settled.
  Outcome play(const std::string& url) {
    // The address must be set before the holder starts, because its first frame begins the fetch.
    LoadListAds::hostName = url;
    holder(true);
    gx::GameObject* row = gx::GameObject::create("row");
    auto* m = row->AddComponent<MainMenuAds>();
    for (int i = 0; i < 3; ++i) m->listApp.emplace_back(slot(row, "slot" + std::to_string(i)));
    Outcome o;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int quiet = 0;
    // Ninety frames in a row without a pending request count as settled. One quiet frame is not
    // enough: there is a gap between the arrival of the list and the moment the menu fills its
    // slots and the icons are requested. The six-second limit ends the loop if requests never
    // settle.
    while (std::chrono::steady_clock::now() < until && quiet < 90) {
      auto t0 = std::chrono::steady_clock::now();
      frame();
      float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
      o.slowestFrameMs = std::max(o.slowestFrameMs, ms);
      quiet = gx::WebRequest::pending() == 0 ? quiet + 1 : 0;
      // The loop plays frames faster than real time, so this pause gives the server and the
      // transfers time to make progress.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    o.loaded = LoadListAds::isListAppLoaded;
    for (auto& s : m->listApp) {
      o.appSlots += s->GetComponent<appaditem>()->app.has_value();
      auto sprite = s->findChild("Image")->GetComponent<gx::Image>()->sprite;
      o.iconsShown += sprite && sprite->pixels != nullptr;
    }
    o.log = gx::Log::take();
    return o;
  }
  static bool logged(const Outcome& o, const std::string& fragment) {
    for (auto& l : o.log)
      if (l.text.find(fragment) != std::string::npos) return true;
    return false;
  }
};
}  // namespace

TEST_F(PromoServerTest, EachServerFaultKeepsFramesShortAndShowsWhatItCan) {
  ASSERT_GT(kWidePng.size(), 0u);
  ASSERT_LT(kWidePng.size(), LoadListAds::limits.maxIconBytes);
  int port = 0;
  LoopbackServer server([&port](const std::string& path) { return route(path, port); }, 60'000);
  port = server.port();
  // Bound but not listening, so this port is certain to refuse.
  int closedFd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(closedFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::getsockname(closedFd, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/list-good";

  struct Case {
    const char* name;
    std::string url;
    bool loaded;
    int appSlots, iconsShown;
    const char* logs;  // a fragment of the line that explains it
    int connections;   // requests the server saw, so a fault is never asked again
  };
  const std::vector<Case> cases = {
      {"good list and icons", server.url("/list-good"), true, 3, 3, "", 4},
      {"404", server.url("/list-missing"), false, 0, 0, "HTTP 404", 1},
      {"connection refused", refused, false, 0, 0, "could not be fetched", 0},
      {"a reply that never comes", server.url("/list-never"), false, 0, 0, "timed out", 1},
      {"a slow drip", server.url("/list-drip"), false, 0, 0, "timed out", 1},
      {"invalid JSON", server.url("/list-invalid"), false, 0, 0, "not JSON", 1},
      {"a 50 MB body", server.url("/list-50mb"), false, 0, 0, "too large", 1},
      {"icons that are not images", server.url("/list-bad-icons"), true, 3, 0, "icon", 4},
      {"icons over the byte limit", server.url("/list-huge-icons"), true, 3, 0, "response too large", 4},
      {"icons over the side limit", server.url("/list-wide-icons"), true, 3, 0,
       "the PNG header declares 600x2 pixels, more than 512x512", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::Engine::reset();
    gx::WebRequest::shutdown();
    LoadListAds::resetForTests();
    LoadListAds::limits.timeoutMs = 700;
    gx::Log::take();
    const int before = server.connections();
    Outcome o = play(c.url);
    // A frame that waited on the network would last about as long as the fault's own timeout; half of it
    // tells a blocked frame from a slow machine (a fixed 50 ms failed under the sanitizers on a busy host).
    EXPECT_LT(o.slowestFrameMs, LoadListAds::limits.timeoutMs / 2.f) << "a frame waited on the network";
    EXPECT_EQ(o.loaded, c.loaded);
    EXPECT_EQ(o.appSlots, c.appSlots);
    EXPECT_EQ(o.iconsShown, c.iconsShown);
    if (*c.logs) {
      EXPECT_TRUE(logged(o, c.logs));
    }
    EXPECT_EQ(server.connections() - before, c.connections);
  }
  ::close(closedFd);
}
