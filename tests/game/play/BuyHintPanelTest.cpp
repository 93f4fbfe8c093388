// The obtain-hints panel's video hook: it belongs to whoever set it and falls silent with that owner.
#include "game/play/BuyHintPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace gravenix;

namespace {
// Stands in for the advertising layer: its hook reaches back into itself, as a real one would.
class VideoSource : public gx::Component {
 public:
  int shown = 0;
  void wire() {
    BuyHintPanel::setWatchVideo(*this, [this] { ++shown; });
  }
};

class BuyHintPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Log::take();
    panel = gx::GameObject::create("BuyHintPanel")->AddComponent<BuyHintPanel>();
  }
  void TearDown() override {
    BuyHintPanel::clearWatchVideo();
    gx::Engine::reset();
  }
  BuyHintPanel* panel = nullptr;
};
}  // namespace

TEST_F(BuyHintPanelTest, TheHookRunsWhileItsOwnerLivesAndNeverAfter) {
  auto* source = gx::GameObject::create("ads")->AddComponent<VideoSource>();
  source->wire();
  panel->watch();
  EXPECT_EQ(source->shown, 1);
  gx::DestroyImmediate(source->gameObject());
  gx::Log::take();
  panel->watch();  // would write into the destroyed source
  EXPECT_TRUE(gx::Log::contains("No rewarded video"));
}

TEST_F(BuyHintPanelTest, WithoutAHookThePlayerIsToldThatNoVideoIsReady) {
  panel->watch();
  EXPECT_TRUE(gx::Log::contains("No rewarded video"));
}
