// Promotion icons that are not what the list may use, served from a loopback server: each is refused with its
// log line, its slot stays empty, and the process stays small.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"
#include "shell/promo/MainMenuAds.h"
#include "tests/engine/web/LoopbackServer.h"
#include "tests/engine/web/TestPictures.h"
#include "tests/shell/promo/PromoScene.h"

using namespace gravenix;
using gx::test::LoopbackServer;

namespace {
// The process's peak resident size so far, from the kernel's high-water mark.
long peakRssKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

class PromoHostileIconsTest : public PromoScene {
 protected:
  void TearDown() override {
    gx::WebRequest::shutdown();
    PromoScene::TearDown();
  }
};
}  // namespace

TEST_F(PromoHostileIconsTest, EachIsRefusedWithItsLogLineAndItsSlotStaysEmpty) {
  struct Case {
    const char* file;
    const char* type;  // what the server claims, so the decoder cannot lean on it
    const char* logs;
  };
  const std::vector<Case> cases = {
      {"icon.svg", "image/svg+xml", "dropped: not an image: only PNG and JPEG pictures are accepted"},
      {"huge.gif", "image/gif", "dropped: not an image: only PNG and JPEG pictures are accepted"},
      {"huge.bmp", "image/png", "dropped: not an image: only PNG and JPEG pictures are accepted"},
      {"huge.jpg", "image/jpeg", "dropped: image too large: the JPEG header declares 30000x30000 pixels"},
      {"huge.ppm", "image/png", "dropped: not an image: only PNG and JPEG pictures are accepted"},
      {"huge-sides.png", "image/png", "dropped: image too large: the PNG header declares 4294967295x4294967295"},
  };
  int port = 0;
  LoopbackServer server(
      [&](const std::string& path) {
        LoopbackServer::Reply r;
        if (path == "/list") {
          std::vector<std::string> e;
          for (size_t i = 0; i < cases.size(); ++i)
            e.push_back(entry(static_cast<int>(i), cases[i].file, "com.pelmora.app" + std::to_string(i),
                              "http://127.0.0.1:" + std::to_string(port) + "/icons/" + cases[i].file));
          r.body = list(e);
          return r;
        }
        for (const Case& c : cases)
          if (path == std::string("/icons/") + c.file) {
            r.contentType = c.type;
            r.body = gx::test::fuzzFile(std::string("regressions/Image/") + c.file);
            return r;
          }
        r.status = 404;
        return r;
      },
      60'000);
  port = server.port();
  LoadListAds::hostName = server.url("/list");
  holder(true);
  gx::GameObject* row = gx::GameObject::create("row");
  auto* menu = row->AddComponent<MainMenuAds>();
  for (size_t i = 0; i < cases.size(); ++i) menu->listApp.emplace_back(slot(row, "slot" + std::to_string(i)));

  // Until the list has come and every icon has been answered.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int quiet = 0;
  while (std::chrono::steady_clock::now() < until && quiet < 60) {
    frame();
    quiet = LoadListAds::isListAppLoaded && menu->loaded && gx::WebRequest::pending() == 0 ? quiet + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(menu->loaded);
  const auto log = gx::Log::take();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.file);
    bool found = false;
    for (auto& l : log)
      found = found || (l.text.find(std::string("/icons/") + c.file + " dropped") != std::string::npos &&
                        l.text.find(c.logs) != std::string::npos);
    EXPECT_TRUE(found) << "no line \"..." << c.logs << "\"";
    gx::GameObject* s = menu->listApp[i].get();
    ASSERT_TRUE(s);
    auto sprite = s->findChild("Image")->GetComponent<gx::Image>()->sprite;
    EXPECT_FALSE(sprite && sprite->pixels) << "the slot shows a picture";
  }
  // Set by the measuring run of ctest, which runs this test alone in a build without sanitizers (their
  // shadow memory would be counted too): a normal run of the game peaks near 24 MB.
  if (const char* limit = std::getenv("GX_PEAK_RSS_LIMIT_MB")) {
    const long peakKb = peakRssKb();
    ASSERT_GT(peakKb, 0);
    std::printf("peak resident size %.1f MB\n", static_cast<double>(peakKb) / 1024);
    EXPECT_LT(peakKb, std::strtol(limit, nullptr, 10) * 1024);
  }
}
