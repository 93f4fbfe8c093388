// The per-scene singleton: finding, caching, the warning when absent and duplicates removing themselves.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/common/Singleton.h"

using namespace gravenix;

namespace {
// Exercises the singleton base through an otherwise empty component. IsInstance reports what is
// already known, while Instance also searches the scene and logs a warning when that finds
// nothing. SetUp empties the log, so a warning seen in a test came from that test.
struct Solo : Singleton<Solo> {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Log::take();
  }
  void frame() { gx::Engine::get().step(1.f / 60); }
};
}  // namespace

TEST_F(SingletonTest, NoneInTheSceneWarnsAndYieldsNull) {
  EXPECT_FALSE(Solo::IsInstance());
  EXPECT_EQ(Solo::Instance(), nullptr);
  EXPECT_TRUE(gx::Log::contains("An instance of Solo is needed in the scene, but there is none."));
}

TEST_F(SingletonTest, SecondOneDestroysItsOwnObjectAndTheFirstKeepsAnswering) {
  auto* first = gx::GameObject::create("first")->AddComponent<Solo>();
  gx::Ref<gx::GameObject> second(gx::GameObject::create("second"));
  second->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), first);
  // The duplicate is gone only after a frame has run; the Ref turns false once its object is
  // destroyed.
  frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(Solo::Instance(), first);
}

TEST_F(SingletonTest, FoundBySearchBeforeItsOwnRegistrationAndForgottenWhenDestroyed) {
  auto* go = gx::GameObject::create("holder");
  // Attaching with false leaves the component unregistered, so IsInstance stays false until
  // Instance has searched.
  auto* solo = static_cast<Solo*>(go->attach(std::make_unique<Solo>(), false));
  EXPECT_FALSE(Solo::IsInstance());
  EXPECT_EQ(Solo::Instance(), solo);
  EXPECT_TRUE(Solo::IsInstance());
  gx::DestroyImmediate(go);
  EXPECT_FALSE(Solo::IsInstance());
}
