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
  struct Press {
    float x, y;
    bool down;
    long frame;
  };
  std::vector<Press> presses;
  Driver driver{hooks()};

  DriverHooks hooks() {
    DriverHooks h;
    h.frame = [] {
      Engine::get().step(1.f / 60);
      return 1.f / 60;
    };
    h.pointer = [this](float x, float y, bool d) { presses.push_back({x, y, d, Time::frameCount()}); };
    h.screenRect = [](GameObject& g) -> std::optional<std::array<float, 4>> {
      if (g.name() != "button") return std::nullopt;
      return std::array<float, 4>{10, 20, 30, 60};
    };
    return h;
  }
  void SetUp() override {
    Engine::reset();
    PlayerPrefs::DeleteAll();
  }
  Json ask(const std::string& line) {
    std::string a = driver.handle(line);
    EXPECT_EQ(a.find('\n'), std::string::npos);
    return Json::parse(a);
  }
};
}  // namespace

// Each bad command gets the answer that names its own fault, and none of them runs a frame or touches the
// pointer: a script's typo must neither hang the run nor play the game by accident.
TEST_F(DriverTest, BadCommandsAreAnsweredWithTheirFaultAndRunNothing) {
  struct Row {
    const char* line;
    const char* error;
  };
  const Row rows[] = {
      {"not json", "not a JSON command"},
      {"[1,2]", "a command is an object with a string \"op\""},
      {R"({"op":5})", "a command is an object with a string \"op\""},
      {R"({"op":"fly"})", "unknown op 'fly'"},
      {R"({"op":"frames"})", "\"n\" must be a whole number from 0 to 1000000"},
      {R"({"op":"frames","n":-1})", "\"n\" must be a whole number from 0 to 1000000"},
      {R"({"op":"frames","n":1.5})", "\"n\" must be a whole number from 0 to 1000000"},
      {R"({"op":"frames","n":1000001})", "\"n\" must be a whole number from 0 to 1000000"},
      {R"({"op":"seconds","s":"a"})", "\"s\" must be a number of seconds from 0 to 3600"},
      {R"({"op":"seconds","s":3601})", "\"s\" must be a number of seconds from 0 to 3600"},
      {R"({"op":"seconds","s":-1})", "\"s\" must be a number of seconds from 0 to 3600"},
      {R"({"op":"tap"})", "tap needs \"path\" or \"screen\""},
      {R"({"op":"tap","path":"ghost"})", "no active object at 'ghost'"},
      {R"({"op":"tap","screen":[1]})", "tap needs \"path\" or \"screen\""},
      {R"({"op":"drag","from":[1]})", "drag needs \"from\""},
      {R"({"op":"drag","from":[0,0],"to":[1,1],"frames":0})", "\"frames\" must be from 1 to 10000"},
      {R"({"op":"drag","from":[0,0],"to":[1,1],"frames":10001})", "\"frames\" must be from 1 to 10000"},
      {R"({"op":"pointer","screen":[0,0]})", "pointer needs \"screen\""},
      {R"({"op":"key","key":"home"})", "no key is named \"home\""},
      {R"({"op":"key"})", "\"key\" must be a key name"},
      {R"({"op":"key","key":"z","mods":["meta"]})", "\"mods\" must be a list"},
      {R"({"op":"key","key":"z","mods":"ctrl"})", "\"mods\" must be a list"},
      {R"({"op":"key","key":"z","mods":["ctrl"]})", "no key input in this run"},
      {R"({"op":"find"})", "\"path\" must be a string"},
      {R"({"op":"pref"})", "\"key\" must be a string"},
      {R"({"op":"screenshot","file":""})", "\"file\" must be a file name"},
      {R"({"op":"screenshot","file":"x.png"})", "no drawing in this run"},
      {R"({"op":"drag","from":[1,2],"to":[3,4],"frames":1e30})", "\"frames\" must be from 1 to 10000"},
      {R"({"op":"frames","n":18446744073709551615})", "\"n\" must be a whole number from 0 to 1000000"},
      {R"({"op":"tap","screen":[1e39,0]})", "tap needs \"path\" or \"screen\""},
      {R"({"op":"until","max":5})", "\"path\" must be a string"},
      {R"({"op":"until","path":"x"})", "\"max\" must be a whole number from 0 to 1000000"},
      {R"({"op":"until","path":"x","max":-1})", "\"max\" must be a whole number from 0 to 1000000"},
      {R"({"op":"until","path":"x","max":2.5})", "\"max\" must be a whole number from 0 to 1000000"},
      {R"({"op":"until","path":"x","max":1e30})", "\"max\" must be a whole number from 0 to 1000000"},
      {R"({"op":"until","path":"x","max":5,"found":1})", "\"found\" must be true or false"},
      {R"({"op":"pixels"})", "pixels needs \"on\": true or false"},
      {R"({"op":"pixels","on":false})", "pixels are always drawn in this run"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    Json a = ask(r.line);
    EXPECT_EQ(a["ok"], false);
    ASSERT_TRUE(a["error"].is_string());
    EXPECT_NE(a["error"].get<std::string>().find(r.error), std::string::npos) << a["error"];
  }
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_TRUE(presses.empty());
  EXPECT_FALSE(driver.quitting());
}

// A shortcut reaches the game as its modifiers held around the key's one frame, let go after it.
TEST_F(DriverTest, AKeyGoesDownWithItsModifiersForOneFrame) {
  std::vector<std::pair<KeyCode, bool>> keys;
  std::vector<long> at;
  Driver keyed{[&] {
    DriverHooks h = hooks();
    h.key = [&](KeyCode k, bool down) {
      keys.push_back({k, down});
      at.push_back(Time::frameCount());
    };
    return h;
  }()};
  Json a = Json::parse(keyed.handle(R"({"op":"key","key":"z","mods":["ctrl","shift"]})"));
  EXPECT_EQ(a["ok"], true) << a.dump();
  const std::vector<std::pair<KeyCode, bool>> want = {{KeyCode::Control, true}, {KeyCode::Shift, true},
                                                      {KeyCode::Z, true},       {KeyCode::Z, false},
                                                      {KeyCode::Control, false}, {KeyCode::Shift, false}};
  EXPECT_EQ(keys, want);
  ASSERT_EQ(at.size(), 6u);
  EXPECT_EQ(at[2] + 1, at[3]);
  EXPECT_EQ(Json::parse(keyed.handle(R"({"op":"key","key":"back"})"))["ok"], true);
  EXPECT_EQ(keys[6], std::make_pair(KeyCode::Escape, true));
}

TEST_F(DriverTest, TheLargestCountsAreStillAccepted) {
  Driver counted{[] {
    DriverHooks h;
    h.frame = [] { return 1.f / 60; };  // no engine step: a million frames stay quick
    h.pointer = [](float, float, bool) {};
    return h;
  }()};
  auto ok = [&](const char* line) { return Json::parse(counted.handle(line))["ok"]; };
  EXPECT_EQ(ok(R"({"op":"frames","n":1000000})"), true);
  EXPECT_EQ(ok(R"({"op":"frames","n":0})"), true);
  EXPECT_EQ(ok(R"({"op":"drag","from":[0,0],"to":[1,1],"frames":10000})"), true);
}

TEST_F(DriverTest, FramesSecondsAndScenes) {
  EXPECT_EQ(ask(R"({"op":"frames","n":3})")["frame"], 3);
  EXPECT_EQ(ask(R"({"op":"seconds","s":0.5})")["frames"], 30);
  GameObject::create("thing");
  Json s = ask(R"({"op":"scene"})");
  EXPECT_EQ(s["active"], "Untitled");
  EXPECT_EQ(s["loaded"], Json::array({"Untitled"}));
}

// A wait ends on the frame the object shows (or goes), or after "max" frames with "met" false.
TEST_F(DriverTest, UntilRunsFramesOnlyTillTheObjectIsThereOrGone) {
  Driver waits{[] {
    DriverHooks h;
    h.frame = [] {
      Engine::get().step(1.f / 60);
      if (Time::frameCount() == 5) GameObject::create("popup");
      if (Time::frameCount() == 8) GameObject::Find("popup")->SetActive(false);
      return 1.f / 60;
    };
    return h;
  }()};
  auto ask = [&](const char* line) { return Json::parse(waits.handle(line)); };
  struct Row {
    const char* line;
    long frames;
    bool met;
    long frameAfter;
  };
  const Row rows[] = {
      {R"({"op":"until","path":"popup","max":3})", 3, false, 3},
      {R"({"op":"until","path":"popup","max":100})", 2, true, 5},
      {R"({"op":"until","path":"popup","max":100})", 0, true, 5},
      {R"({"op":"until","path":"popup","found":false,"max":0})", 0, false, 5},
      {R"({"op":"until","path":"popup","found":false,"max":100})", 3, true, 8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    Json a = ask(r.line);
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["frames"], r.frames);
    EXPECT_EQ(a["met"], r.met);
    EXPECT_EQ(Time::frameCount(), r.frameAfter);
  }
}

TEST_F(DriverTest, PixelsAreSwitchedThroughTheRunsHook) {
  std::vector<bool> calls;
  Driver switched{[&] {
    DriverHooks h;
    h.pixels = [&](bool on) { calls.push_back(on); };
    return h;
  }()};
  EXPECT_EQ(Json::parse(switched.handle(R"({"op":"pixels","on":false})"))["ok"], true);
  EXPECT_EQ(Json::parse(switched.handle(R"({"op":"pixels","on":true})"))["ok"], true);
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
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
  auto c = CommandLine::parse(
      {"--drive", "--frames", "5", "--scene", "Game", "--data-dir", "/tmp/x", "--seed", "7", "--screenshot", "a.png",
       "--size", "390x844"},
      err);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->width, 390);
  EXPECT_EQ(c->height, 844);
  EXPECT_TRUE(c->runsHeadless());
  EXPECT_EQ(c->frames, 5);
  EXPECT_EQ(c->scene, "Game");
  EXPECT_EQ(*c->seed, 7u);
  auto w = CommandLine::parse({"--drive", "--window"}, err);
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->runsHeadless());
  for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"},
                                       {"--frames", "x"},
                                       {"--frames", "-2"},
                                       {"--seed", "1e3"},
                                       {"--size", "390"},
                                       {"--size", "390x"},
                                       {"--size", "0x844"},
                                       {"--size", "390x844x2"},
                                       {"--size", "99999x844"},
                                       {"--sceen", "Game"}}) {
    EXPECT_FALSE(CommandLine::parse(bad, err));
    EXPECT_FALSE(err.empty());
  }
}
