// Order of lifecycle calls, deferred and immediate destruction, and weak handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

using namespace gx;

namespace {
// Shared by every Probe and kept outside the components, so that teardown entries can still be
// read once the component that wrote them is gone.
std::vector<std::string> calls;

// Each hook writes the id held at the moment of the call. Changing id after AddComponent therefore
// affects later entries only, since Awake and OnEnable have already been logged by then on an
// active object.
class Probe : public Component {
 public:
  std::string id = "p";
  void Awake() override { calls.push_back(id + ":Awake"); }
  void OnEnable() override { calls.push_back(id + ":OnEnable"); }
  void Start() override { calls.push_back(id + ":Start"); }
  void Update() override { calls.push_back(id + ":Update"); }
  void OnDisable() override { calls.push_back(id + ":OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ":OnDestroy"); }
};

// Overrides no hook, so it leaves no entries in the log and serves only as a second type for the
// lookups to tell apart from Probe.
class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    // Cleared after the engine reset, so a hook that runs while old objects are being dropped
    // can't leave an entry for the next test.
    calls.clear();
  }
  void frame() { Engine::get().step(1.f / 60); }
};
}  // namespace

TEST_F(LifecycleTest, CreatedEnabledStartedThenFrames) {
  auto* go = GameObject::create("a");
  go->AddComponent<Probe>();
  // Awake and OnEnable happen inside AddComponent, before any frame. Start waits for the first
  // frame and comes ahead of that frame's Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  frame();
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update"}));
}

TEST_F(LifecycleTest, DisableAndEnableAgainWithoutASecondStart) {
  auto* go = GameObject::create("a");
  go->AddComponent<Probe>();
  frame();
  calls.clear();
  go->SetActive(false);
  // No Update is expected from the frame spent inactive. The frame after reactivation gives an
  // Update but no second Start.
  frame();
  go->SetActive(true);
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p:OnDisable", "p:OnEnable", "p:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  auto* parent = GameObject::create("parent");
  parent->SetActive(false);
  auto* child = GameObject::create("child", parent);
  // The child is active itself but its parent is not, so even Awake is held back until the parent
  // is switched on.
  child->AddComponent<Probe>();
  frame();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
  auto* go = GameObject::create("a");
  go->AddComponent<Probe>();
  // The handle turns false when the object goes, which the raw pointer can't report; go must not
  // be used after the frame below.
  Ref<GameObject> handle(go);
  Destroy(go);
  EXPECT_TRUE(handle);  // still there until the frame ends
  // The two entries are Awake and OnEnable, so Destroy has called no teardown hook yet.
  EXPECT_TRUE(calls.size() == 2);
  frame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(calls.back(), "p:OnDestroy");
  EXPECT_EQ(calls[calls.size() - 2], "p:OnDisable");
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, ImmediateDestroyTakesTheSubtreeAtOnce) {
  auto* root = GameObject::create("root");
  auto* kid = GameObject::create("kid", root);
  auto* p = kid->AddComponent<Probe>();
  // Awake and OnEnable were already logged under p; the teardown lines are the ones that carry the
  // new id.
  p->id = "kid";
  Ref<GameObject> k(kid);
  Ref<Probe> pr(p);
  DestroyImmediate(root);
  EXPECT_FALSE(k);
  EXPECT_FALSE(pr);
  EXPECT_EQ(calls.back(), "kid:OnDestroy");
  frame();  // nothing left to touch
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  auto* go = GameObject::create("a");
  Ref<GameObject> h(go);
  // At 1/60 s a frame, 29 frames make about 0.483 s and 31 about 0.517 s. Frame 30 lands on the
  // deadline itself, where rounding in the summed time may fall either way, so it isn't checked.
  Destroy(go, 0.5f);
  for (int i = 0; i < 29; ++i) frame();
  EXPECT_TRUE(h);
  for (int i = 0; i < 2; ++i) frame();
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, ComponentsFoundByTypeUpAndDown) {
  auto* root = GameObject::create("root");
  auto* mid = GameObject::create("mid", root);
  auto* leaf = GameObject::create("leaf", mid);
  auto* q = root->AddComponent<Quiet>();
  auto* p = leaf->AddComponent<Probe>();
  EXPECT_EQ(leaf->GetComponentInParent<Quiet>(), q);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
  // GetComponent looks at the object alone: mid has a Probe below it and still answers null.
  EXPECT_EQ(mid->GetComponent<Probe>(), nullptr);
  Destroy(p);
  frame();
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
}

TEST_F(LifecycleTest, PathsSiblingsAndWorldPlacement) {
  auto* root = GameObject::create("panel");
  auto* bg = GameObject::create("bg", root);
  auto* lb = GameObject::create("lb_notip", bg);
  auto* other = GameObject::create("other", root);
  EXPECT_EQ(root->findChild("bg/lb_notip"), lb);
  // A path given to Find starts with the root object's name, while findChild starts below the
  // object it is called on. Find also accepts the bare name of a nested object.
  EXPECT_EQ(GameObject::Find("panel/bg/lb_notip"), lb);
  EXPECT_EQ(GameObject::Find("lb_notip"), lb);
  other->setSiblingIndex(0);
  EXPECT_EQ(root->child(0), other);
  // Moving other to the front pushes bg from index 0 to 1.
  EXPECT_EQ(bg->siblingIndex(), 1);

  root->transform().setLocalPosition({1, 2, 0});
  root->transform().setLocalScale({2, 2, 1});
  root->transform().setLocalRotation(90);
  bg->transform().setLocalPosition({1, 0, 0});
  // The parent scales first, then rotates, then moves: (1, 0) becomes (2, 0), turned by 90 degrees
  // (0, 2), and with the parent at (1, 2) the result is (1, 4).
  Vec3 w = bg->transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);
  bg->transform().setPosition({0, 0, 0});
  EXPECT_NEAR(bg->transform().position().x, 0, 1e-5);
  // Reparenting keeps the world placement by default.
  lb->transform().setPosition({5, 5, 0});
  lb->setParent(nullptr);
  // Without a parent, local and world positions are the same, so the local x must equal the world
  // x of 5 set before the move.
  EXPECT_NEAR(lb->transform().localPosition().x, 5, 1e-4);
  bg->SetActive(false);
  // Find skips inactive objects, even when given their full path.
  EXPECT_EQ(GameObject::Find("panel/bg"), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringUpdateOfAnotherObjectIsSafe) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      // The handle empties once the victim is destroyed, so the second frame does nothing here. A
      // raw pointer would be passed to DestroyImmediate again after the object had gone.
      if (victim) DestroyImmediate(victim.get());
    }
  };
  auto* a = GameObject::create("a");
  auto* b = GameObject::create("b");
  b->AddComponent<Probe>();
  a->AddComponent<Killer>()->victim = b;
  frame();
  frame();
  EXPECT_EQ(GameObject::Find("b"), nullptr);
}
