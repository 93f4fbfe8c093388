// Mood bubbles: look, following a moving target, the end of following, shrink back to the pool.
#include "shell/effects/MessageFaceManager.h"

#include "engine/input/PointerPicker.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/anim/DecorHold.h"
#include "shell/effects/MessageFace.h"
#include "shell/pools/Pools.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
// Shows mood bubbles over a block through MessageFaceManager and inspects the pooled objects in
// Pools::MessageBubbles. A bubble copies its target's position plus an offset each frame, then
// shrinks and goes back to the pool after a little over three seconds of game time. The tests
// drive that life by moving, deactivating or destroying the block and by changing the time scale.
// The manager comes from the kit, so it is fetched only after kit() has run.
class MoodBubbleTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    kit();
    manager = MessageFaceManager::instane.get();
    block = gx::GameObject::create("block");
  }
  // Looks at the last pool entry, which is the bubble just shown as long as no earlier idle entry
  // was reused. It is null while the pool is still empty.
  gx::GameObject* bubble() {
    auto& list = Pools::instane->MessageBubbles;
    return list.empty() ? nullptr : list.back().get();
  }
  MessageFaceManager* manager = nullptr;
  gx::GameObject* block = nullptr;
};
}  // namespace

TEST_F(MoodBubbleTest, EachMoodShowsItsIconAndColourAtTheGivenSize) {
  ASSERT_NE(manager, nullptr);
  struct Mood {
    // A member pointer cannot use default arguments, so this type selects the overload that takes
    // just the object and the size; the offset is then zero, as checked below.
    void (MessageFaceManager::*show)(gx::GameObject*, float);
    const MessageFaceManager::Sprites* icons;
    gx::Color colour;
  };
  for (const Mood& m : {Mood{&MessageFaceManager::showHappy, &manager->listHappy, manager->colorHappy},
                        Mood{&MessageFaceManager::showSad, &manager->listSad, manager->colorSad},
                        Mood{&MessageFaceManager::showAngry, &manager->listAngry, manager->colorAngry}}) {
    (manager->*m.show)(block, 0.8f);
    gx::GameObject* b = bubble();
    ASSERT_NE(b, nullptr);
    auto* face = b->GetComponent<MessageFace>();
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->name(), "MessageBubbles");
    EXPECT_EQ(face->icon->sprite, m.icons->front());
    EXPECT_EQ(face->background->color(), m.colour);
    EXPECT_EQ(face->target.get(), block);
    EXPECT_EQ(face->addon, gx::Vec3());
    run(1.2f);  // the pop-in shake has ended on the set scale
    EXPECT_NEAR(b->transform().localScale().x, 0.8f, 1e-4f);
  }
}

// A head at the screen's edge, with the bubble set off towards that edge, still shows all of its bubble.
TEST_F(MoodBubbleTest, AtTheEdgeOfTheViewTheBubbleSlidesInsideIt) {
  gx::Camera* cam = camera();
  const gx::Bounds v = cam->viewBounds();
  for (float side : {-1.f, 1.f}) {
    SCOPED_TRACE(side);
    block->transform().setPosition({side > 0 ? v.max.x - 0.1f : v.min.x + 0.1f, 0, 0});
    manager->showAngry(block, 0.2f, {0.3f * side, 0.3f, 0});
    gx::GameObject* b = bubble();
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 40; ++i) {
      frame();
      const gx::Bounds r = b->GetComponent<MessageFace>()->background->bounds();
      EXPECT_GE(r.min.x, v.min.x - 1e-3f);
      EXPECT_LE(r.max.x, v.max.x + 1e-3f);
    }
    run(4.f);
  }
}

TEST_F(MoodBubbleTest, ItFollowsAMovingTargetEveryFrameUntilTheTargetIsDeactivated) {
  manager->showHappy(block, 1, {0, 1.2f, 0});
  gx::GameObject* b = bubble();
  for (int i = 0; i < 30; ++i) {
    // At i = 10 the block is at (1, -0.5), so after the frame the bubble must be at (1, 0.7).
    block->transform().setPosition({0.1f * i, -0.05f * i, 0});
    frame();
    EXPECT_EQ(b->transform().position(), block->transform().position() + gx::Vec3(0, 1.2f, 0));
  }
  gx::Vec3 left = b->transform().position();
  block->SetActive(false);
  // The block moves after it was deactivated, so a bubble that still followed would leave its last
  // place.
  block->transform().setPosition({-3, -3, 0});
  run(0.5f);
  EXPECT_EQ(b->transform().position(), left);
}

TEST_F(MoodBubbleTest, ADestroyedTargetEndsFollowingAndTheBubbleStillFinishes) {
  manager->showSad(block, 1);
  gx::GameObject* b = bubble();
  block->transform().setPosition({1, 1, 0});
  // One frame lets the bubble reach (1, 1, 0) before its target disappears; that is where it must
  // stay.
  frame();
  gx::DestroyImmediate(block);
  run(3.4f);
  EXPECT_EQ(b->transform().position(), gx::Vec3(1, 1, 0));
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(MoodBubbleTest, ItShrinksAwayOnGameTimeAndReturnsToThePool) {
  manager->showAngry(block, 1);
  gx::GameObject* b = bubble();
  gx::Time::setTimeScale(0);
  // Five seconds would outlast the bubble, but with game time stopped none of them count.
  run(5);
  EXPECT_TRUE(b->activeSelf());
  gx::Time::setTimeScale(1);
  // The end falls between 3.2 and 3.4 seconds of game time, so the bubble is checked on both sides
  // of it.
  run(3.2f);
  EXPECT_TRUE(b->activeSelf());
  run(0.2f);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(b->GetComponent<MessageFace>()->target);
  manager->showHappy(block, 0.5f);
  EXPECT_EQ(bubble(), b);
  // Shrinking left the entry small, so reuse has to set the scale again.
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.5f);
}

TEST_F(MoodBubbleTest, AnEmptyMoodListShowsNothingAndLeavesTheEntryIdle) {
  manager->listSad.clear();
  manager->showSad(block, 1);
  // An entry is taken from the pool before the empty list is noticed, so it exists but must stay
  // inactive.
  ASSERT_NE(bubble(), nullptr);
  EXPECT_FALSE(bubble()->activeSelf());
  EXPECT_TRUE(gx::Log::contains("no sprites"));
}

TEST_F(MoodBubbleTest, WithoutPoolsNoBubbleIsMade) {
  gx::DestroyImmediate(Pools::instane->gameObject());
  // The kit's manager goes away together with the pools object, so a separate one is needed to
  // test showing without a pool.
  ASSERT_FALSE(MessageFaceManager::instane);
  auto* lone = gx::GameObject::create("faces")->AddComponent<MessageFaceManager>();
  EXPECT_EQ(MessageFaceManager::instane.get(), lone);
  // Template and sprite are supplied by hand so that the missing pool is the only reason left for
  // showing nothing.
  lone->prelabItem = gx::Resources::loadTemplate("Pelmora/MessageBubble");
  lone->listHappy = {gx::Resources::loadSprite("Pelmora/sprite/face_happy")};
  lone->showHappy(block, 1);
  bool any = false;
  gx::Engine::get().forEachObject([&](gx::GameObject& g) { any = any || g.name() == "MessageBubbles"; });
  EXPECT_FALSE(any);
}

// A bubble is drawn over the board, and one slid in from the screen's edge can stand over a block the
// player is about to press: the press goes through it to the block.
TEST_F(MoodBubbleTest, APressOnABubbleReachesWhatIsUnderIt) {
  auto* under = block->AddComponent<gx::SpriteRenderer>();
  manager->showAngry(block, 1.f);
  gx::GameObject* b = bubble();
  ASSERT_NE(b, nullptr);
  under->sprite = b->GetComponent<MessageFace>()->background->sprite;
  run(0.5f);
  const gx::Vec3 p = gx::Camera::worldToWindowOf(camera()).apply(b->transform().position());
  EXPECT_EQ(gx::PointerPicker::pickWorld({p.x, p.y}), block);
}

// A bubble popped up just before a dialog opens rests under it with the rest of the street (a still screen
// can then wait for the player), then shrinks away on its own time once the dialog goes.
TEST_F(MoodBubbleTest, UnderAStandingDialogTheBubbleRestsAndFinishesAfterIt) {
  manager->showAngry(block, 1);
  gx::GameObject* b = bubble();
  ASSERT_NE(b, nullptr);
  run(0.1f);  // mid pop-in shake
  gx::GameObject* dialog = gx::GameObject::create("dialog");
  DecorHold::hold(*dialog);
  run(1.05f);
  ASSERT_TRUE(DecorHold::held());
  const gx::Vec3 rest = b->transform().localScale();
  run(4);
  EXPECT_EQ(b->transform().localScale(), rest) << "the bubble went on moving under the dialog";
  EXPECT_TRUE(b->activeSelf());
  DecorHold::release(*dialog);
  run(1.2f);
  EXPECT_TRUE(b->activeSelf()) << "its 2.5 s before shrinking counted the time under the dialog";
  run(2.2f);
  EXPECT_FALSE(b->activeSelf());
}
