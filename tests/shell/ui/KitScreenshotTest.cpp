// Draws the kit's effects over a board headless; tools/screens/capture.py effects runs it to refresh docs/kit_effects.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/effects/MessageFaceManager.h"
#include "shell/toasts/Toast.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
class KitScreenshotTest : public KitScene {
 protected:
  static gx::GameObject* sprite(const char* name, const char* path, gx::Vec3 at, int order) {
    auto* go = gx::GameObject::create(name);
    go->transform().setPosition(at);
    auto* r = go->AddComponent<gx::SpriteRenderer>();
    r->sprite = gx::Resources::loadSprite(path);
    r->sortingOrder = order;
    return go;
  }
};
}  // namespace

TEST_F(KitScreenshotTest, DISABLED_ToastFloatingTextAndBubbleOverABoard) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  gx::Screen::setSize(720, 1280);
  ASSERT_TRUE(gx::Renderer2D::get().init(nullptr, true));
  auto* cam = gx::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->AddComponent<gx::Camera>()->backgroundColor = {0.09f, 0.13f, 0.17f, 1};
  sprite("bg", "gravenix/ui/bg_game", {0, 0, 5}, -10);
  sprite("board", "gravenix/sprite/board", {0, 0, 1}, 0);
  gx::GameObject* key = sprite("1", "gravenix/sprite/block_key", {-2, 0, 0}, 5);
  gx::GameObject* upright = sprite("3", "gravenix/sprite/block_v2", {2, 1, 0}, 5);
  sprite("4", "gravenix/sprite/block_h3", {-3, 2, 0}, 5);
  kit();

  Toast::showToastTwoRow("Level 12 solved", "Moves: 14  -  Best: 12", {1, 0.84f, 0.3f, 1}, gx::Color::white(), 5, true);
  Toast::show("Connect successful", gx::Color::white());
  MessageFaceManager::instane->showHappy(key, 0.2f, {0.5f, 1, 0});
  run(0.8f);
  EventManager::TriggerEvent("EffectManager_TextCrit", upright, "Perfect!", "1");
  Toast::showInfo({1.6f, -3.9f, 0}, 50);
  run(0.3f);
  // tools/screens/capture.py names the folder, so a comparison run leaves docs/ alone.
  const char* dir = std::getenv("GRAVENIX_SHOTS_DIR");
  const std::filesystem::path out = std::filesystem::path(dir && *dir ? dir : "docs") / "kit_effects.png";
  std::filesystem::create_directories(out.parent_path());
  EXPECT_TRUE(gx::Renderer2D::get().screenshot(out.string()));
  gx::Renderer2D::get().shutdown();
}
