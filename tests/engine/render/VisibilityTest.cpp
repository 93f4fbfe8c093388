// Tests for OnBecameVisible/OnBecameInvisible as renderers cross the edges of the cameras' views.
#include "engine/render/Renderer2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace gx {
namespace {

class VisibilityLog : public Component {
 public:
  std::vector<std::string> got;
  void OnBecameVisible() override { got.push_back("visible"); }
  void OnBecameInvisible() override { got.push_back("invisible"); }
};

class VisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Renderer2D::get();
    GameObject* c = GameObject::create("Main Camera");
    c->setTag("MainCamera");
    c->AddComponent<Camera>();
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelWidth = sprite->pixelHeight = 100;
    block = GameObject::create("block");
    block->AddComponent<SpriteRenderer>()->sprite = sprite;
    log = block->AddComponent<VisibilityLog>();
  }
  static void step() { Engine::get().step(1.f / 60); }
  GameObject* block = nullptr;
  VisibilityLog* log = nullptr;
};

TEST_F(VisibilityTest, CrossingTheViewEdgeIsReportedOnce) {
  step();
  step();
  block->transform().setPosition({4.05f, 0, 0});  // still overlapping the right edge at 3.6
  step();
  block->transform().setPosition({4.2f, 0, 0});
  step();
  step();
  block->transform().setPosition({0, 0, 0});
  step();
  EXPECT_EQ(log->got, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, StartingOffScreenSaysNothingUntilItComesIn) {
  block->transform().setPosition({0, 20, 0});
  step();
  EXPECT_TRUE(log->got.empty());
  block->transform().setPosition({0, 6, 0});
  step();
  EXPECT_EQ(log->got, (std::vector<std::string>{"visible"}));
}

TEST_F(VisibilityTest, AnotherCameraKeepsItVisible) {
  GameObject* c2 = GameObject::create("Minimap");
  c2->transform().setPosition({20, 0, 0});
  c2->AddComponent<Camera>();
  step();
  block->transform().setPosition({20, 0, 0});
  step();
  EXPECT_EQ(log->got, (std::vector<std::string>{"visible"}));
  block->SetActive(false);
  block->SetActive(true);
  block->GetComponent<SpriteRenderer>()->setEnabled(false);
  step();
  EXPECT_EQ(log->got.back(), "invisible");
}

// Renderers that come into view in the same frame hear of it in hierarchy order, whatever order they
// were made in; one switched off and on again while out of sight says nothing.
TEST_F(VisibilityTest, SeveralInOneFrameAreReportedInHierarchyOrder) {
  std::vector<std::string> order;
  class Named : public Component {
   public:
    std::vector<std::string>* out = nullptr;
    void OnBecameVisible() override { out->push_back(gameObject()->name() + ":visible"); }
    void OnBecameInvisible() override { out->push_back(gameObject()->name() + ":invisible"); }
  };
  auto sprite = std::make_shared<Sprite>();
  sprite->pixelWidth = sprite->pixelHeight = 100;
  GameObject* first = GameObject::create("first");
  GameObject* second = GameObject::create("second");
  GameObject* late = GameObject::create("late", first);  // made last, drawn before "second"
  for (GameObject* g : {second, late}) {
    g->transform().setPosition({0, 20, 0});
    g->AddComponent<SpriteRenderer>()->sprite = sprite;
    g->AddComponent<Named>()->out = &order;
  }
  step();
  late->SetActive(false);
  step();
  late->SetActive(true);
  step();
  EXPECT_TRUE(order.empty());
  second->transform().setPosition({0, 0, 0});
  late->transform().setPosition({0, 0, 0});
  step();
  EXPECT_EQ(order, (std::vector<std::string>{"late:visible", "second:visible"}));
}

}  // namespace
}  // namespace gx
