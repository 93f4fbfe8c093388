// A headless play scene built in code: camera, board frame, builder, play controller, hint panel and buttons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GravenixData.h"
#include "game/board/gravenix.h"
#include "game/play/MainScript.h"
#include "game/play/TipPanel.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "shell/links/Sevice.h"

namespace gravenix::testing {

class PlayFixture : public ::testing::Test {
 protected:
  gx::Camera* cam = nullptr;
  gravenix* builder = nullptr;
  MainScript* main = nullptr;
  TipPanel* tips = nullptr;
  gx::GameObject* panelWin = nullptr;
  gx::GameObject* panelBuy = nullptr;

  // Every level line given is put at index 0 of difficulty 0 unless a level index is named.
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    gx::PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    GravenixData::resetForTests();
    Sevice::isDialogRateShow = false;
    gx::Input::clear();
    gx::Screen::setSize(720, 1280);
    gx::Log::take();
  }

  static gx::GameObject* button(const std::string& name, gx::GameObject* parent = nullptr) {
    auto* g = gx::GameObject::create(name, parent);
    g->AddComponent<gx::RectTransform>();
    g->AddComponent<gx::Image>();
    g->AddComponent<gx::Button>();
    return g;
  }
  static gx::Text* label(const std::string& name, gx::GameObject* parent = nullptr) {
    auto* g = gx::GameObject::create(name, parent);
    g->AddComponent<gx::RectTransform>();
    return g->AddComponent<gx::Text>();
  }

  // Builds the scene and starts level cLevel of the difficulty from the given resource text.
  void start(const std::string& levels, int difficulty = 0, int cLevel = 0) {
    for (int d = 0; d < 5; ++d) gx::Resources::addText("gravenix/" + std::to_string(d), levels);
    GameData::difficulty = difficulty;
    GameData::getInstance().cLevel = cLevel;
    auto* camGo = gx::GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({0, 0, -10});
    cam = camGo->AddComponent<gx::Camera>();

    auto* panel = gx::GameObject::create("gamePanel");
    panel->AddComponent<gx::RectTransform>()->sizeDelta = {720, 1280};
    auto* game = gx::GameObject::create("all_game", panel);
    game->AddComponent<gx::RectTransform>()->sizeDelta = {720, 1280};
    auto* frame = gx::GameObject::create("chessboard", game);
    frame->AddComponent<gx::RectTransform>()->sizeDelta = {6, 6};
    frame->AddComponent<gx::Image>();
    gx::GameObject::create("gridContainerori", game);
    builder = gx::GameObject::create("gravenix", game)->AddComponent<gravenix>();
    label("lb_level", game);
    label("lb_ins", game);
    button("btnTip", game);
    button("btnRetry", game);

    panelWin = gx::GameObject::create("panelWin");
    panelWin->SetActive(false);
    panelBuy = gx::GameObject::create("panelBuyCoinC");
    panelBuy->SetActive(false);

    auto* tipGo = gx::GameObject::create("TipPanel");
    auto* bg = gx::GameObject::create("bg", tipGo);
    bg->transform().setPosition({7.2f, 0, 0});
    label("lb_notip", bg);
    label("tipTitle", bg);
    button("btnYes", bg);
    button("btnNo", bg);
    tips = tipGo->AddComponent<TipPanel>();

    main = panel->AddComponent<MainScript>();
    main->panelWin = panelWin;
    main->panelBuyCoinC = panelBuy;
    frames(3);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(1.f / 60);
  }
  gx::GameObject* grid() { return gx::GameObject::Find("gridContainer"); }
  std::string text(const char* name) {
    gx::GameObject* g = gx::GameObject::Find(name);
    auto* t = g ? g->GetComponentInChildren<gx::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool interactable(const char* name) {
    gx::GameObject* g = gx::GameObject::Find(name);
    auto* b = g ? g->GetComponent<gx::Button>() : nullptr;
    return b && b->interactable;
  }
  // The blocks on the board, in level order (the exit marker has a longer name).
  std::vector<gx::GameObject*> blocks() {
    std::vector<gx::GameObject*> out;
    if (gx::GameObject* g = grid())
      for (auto& c : g->children())
        if (c->name().size() <= 2 && !c->isPendingDestroy()) out.push_back(c.get());
    return out;
  }
  // Presses the middle of a block's first cell, moves it by whole cells over a few frames and lets go.
  void dragCells(gx::GameObject* block, float cellsX, float cellsY) {
    const float tw = GameData::getInstance().tileWidth;
    gx::Vec3 from = block->transform().position() + gx::Vec3{0.5f * tw, 0.5f * tw, 0};
    gx::Vec3 by{cellsX * tw, cellsY * tw, 0};
    gx::Input::injectPointer(cam->WorldToWindowPoint(from), true);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
      gx::Input::injectPointer(cam->WorldToWindowPoint(from + by * (i / 4.f)), true);
      frames(1);
    }
    gx::Input::injectPointer(cam->WorldToWindowPoint(from + by), false);
    frames(1);
  }
  // Where the hint panel's card stands: 0 when shown, off to the side when hidden.
  float tipCardX() { return gx::GameObject::Find("TipPanel")->findChild("bg")->transform().position().x; }
};

// The key block with a free road to the exit, and two vertical blocks below it.
inline const char* kOpenRoad =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":0,"w":1,"h":2},{"x":4,"y":0,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";

// Four blocks in a row of columns: the key block and three vertical blocks A, B, C.
inline const char* kKeyAndThree =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":2},{"x":3,"y":3,"w":1,"h":2},{"x":4,"y":0,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";

}  // namespace gravenix::testing
