// The driver's answers: one JSON line per command, errors as answers, pointer steps as asked.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Driver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

using namespace gx;

namespace {
class DriverTest : public ::testing::Test {
 protected:
  struct Press { float x, y; bool down; long frame; };
  std::vector<Press> presses;
  Driver driver{hooks()};

  DriverHooks hooks() {
    DriverHooks h;
    h.frame = [] { Engine::get().step(1.f / 60); return 1.f / 60; };
    h.pointer = [this](float x, float y, bool d) { presses.push_back({x, y, d, Time::frameCount()}); };
    h.screenRect = [](GameObject& g) -> std::optional<std::array<float, 4>> {
      if (g.name() != "button") return std::nullopt;
      return std::array<float, 4>{10, 20, 30, 60};
    };
    return h;
  }
  void SetUp() override { Engine::reset(); PlayerPrefs::DeleteAll(); }
  Json ask(const std::string& line) {
    std::string a = driver.handle(line);
    EXPECT_EQ(a.find('\n'), std::string::npos);
    return Json::parse(a);
  }
};
}  // namespace

TEST_F(DriverTest, BadCommandsAreAnsweredNotFatal) {
  for (const char* line : {"not json", "[1,2]", "{\"op\":5}", "{\"op\":\"fly\"}", "{\"op\":\"frames\",\"n\":-1}",
                           "{\"op\":\"frames\",\"n\":1.5}", "{\"op\":\"tap\"}", "{\"op\":\"drag\",\"from\":[1]}",
                           "{\"op\":\"key\",\"key\":\"home\"}", "{\"op\":\"find\"}", "{\"op\":\"screenshot\",\"file\":\"x.png\"}",
                           "{\"op\":\"seconds\",\"s\":\"a\"}", "{\"op\":\"tap\",\"path\":\"ghost\"}",
                           "{\"op\":\"drag\",\"from\":[1,2],\"to\":[3,4],\"frames\":1e30}",
                           "{\"op\":\"frames\",\"n\":18446744073709551615}", "{\"op\":\"tap\",\"screen\":[1e39,0]}"}) {
    Json a = ask(line);
    EXPECT_EQ(a["ok"], false) << line;
    EXPECT_TRUE(a["error"].is_string()) << line;
  }
}

TEST_F(DriverTest, FramesSecondsAndScenes) {
  EXPECT_EQ(ask(R"({"op":"frames","n":3})")["frame"], 3);
  EXPECT_EQ(ask(R"({"op":"seconds","s":0.5})")["frames"], 30);
  GameObject::create("thing");
  Json s = ask(R"({"op":"scene"})");
  EXPECT_EQ(s["active"], "Untitled");
  EXPECT_EQ(s["loaded"], Json::array({"Untitled"}));
}

TEST_F(DriverTest, FindDescribesAndChildrenListInOrder) {
  auto* root = GameObject::create("root");
  root->transform().setPosition({1, 2, 0});
  GameObject::create("b", root);
  GameObject::create("a", root)->SetActive(false);
  Json f = ask(R"({"op":"find","path":"root"})");
  EXPECT_EQ(f["found"], true);
  EXPECT_EQ(f["world"], Json::array({1.0, 2.0, 0.0}));
  EXPECT_EQ(ask(R"({"op":"find","path":"root/a"})")["found"], false);  // inactive objects are not found
  Json c = ask(R"({"op":"children","path":"root"})");
  ASSERT_EQ(c["children"].size(), 2u);
  EXPECT_EQ(c["children"][0]["name"], "b");
  EXPECT_EQ(c["children"][1]["active"], false);
}

TEST_F(DriverTest, TapPressesAtTheRectCentreAndDragStepsOncePerFrame) {
  GameObject::create("button");
  EXPECT_EQ(ask(R"({"op":"tap","path":"button"})")["ok"], true);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_FLOAT_EQ(presses[0].x, 20);
  EXPECT_FLOAT_EQ(presses[0].y, 40);
  EXPECT_TRUE(presses[0].down);
  EXPECT_FALSE(presses[1].down);
  presses.clear();
  ask(R"({"op":"drag","from":[0,0],"to":[100,0],"frames":4})");
  ASSERT_EQ(presses.size(), 6u);
  for (size_t i = 1; i < presses.size(); ++i) EXPECT_EQ(presses[i].frame, presses[i - 1].frame + 1);
  EXPECT_FLOAT_EQ(presses[2].x, 50);
  EXPECT_TRUE(presses[4].down);
  EXPECT_FALSE(presses[5].down);
  EXPECT_FLOAT_EQ(presses[5].x, 100);
}

TEST_F(DriverTest, PrefsKeepTheirTypeAndLogLinesAreTakenOnce) {
  PlayerPrefs::SetInt("levelPassed0", 3);
  PlayerPrefs::SetString("name", "x");
  EXPECT_EQ(ask(R"({"op":"pref","key":"levelPassed0"})")["value"], 3);
  EXPECT_EQ(ask(R"({"op":"pref","key":"name"})")["value"], "x");
  EXPECT_TRUE(ask(R"({"op":"pref","key":"nothing"})")["value"].is_null());
  Log::take();
  Log::info("bestScore is:3");
  EXPECT_EQ(ask(R"({"op":"log"})")["lines"], Json::array({"bestScore is:3"}));
  EXPECT_EQ(ask(R"({"op":"log"})")["lines"], Json::array());
  EXPECT_EQ(ask(R"({"op":"quit"})")["ok"], true);
  EXPECT_TRUE(driver.quitting());
}

TEST(CommandLineTest, ParsesEveryOptionAndRefusesTypos) {
  std::string err;
  auto c = CommandLine::parse({"--drive", "--frames", "5", "--scene", "Game", "--data-dir", "/tmp/x", "--seed", "7",
                               "--screenshot", "a.png"}, err);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->runsHeadless());
  EXPECT_EQ(c->frames, 5);
  EXPECT_EQ(c->scene, "Game");
  EXPECT_EQ(*c->seed, 7u);
  auto w = CommandLine::parse({"--drive", "--window"}, err);
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->runsHeadless());
  for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"}, {"--frames", "x"}, {"--frames", "-2"},
                                       {"--seed", "1e3"}, {"--sceen", "Game"}}) {
    EXPECT_FALSE(CommandLine::parse(bad, err));
    EXPECT_FALSE(err.empty());
  }
}
