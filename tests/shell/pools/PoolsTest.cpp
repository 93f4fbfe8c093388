// Pools: reuse order, new copies, pre-created boxes, coins, tag sweeps, "Clear" and the class reference.
#include "shell/pools/Pools.h"

#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
// The tests take objects from lists through the Pools component and look at their activity,
// because an inactive entry counts as free and an active one as busy. A request returns a free
// entry as it stands or adds an inactive copy, and the caller then places and activates it; a new
// coin is the exception and comes out active. Some tests pass in their own lists, others use the
// lists the component owns, which the Clear event acts on. Objects thrown away by Clear or by tag
// are gone after the next frame, so those tests call frame() before checking references.
class PoolsTest : public KitScene {
 protected:
  Pools::Template spark = gx::Resources::loadTemplate("Pelmora/TouchEffect");
  Pools::Template info = gx::Resources::loadTemplate("Pelmora/ToastInfo");
  Pools* made() {
    // The bus is made before the pools, so it is already there when they come up; the Clear tests
    // reach the component through events.
    bus();
    return pools()->GetComponent<Pools>();
  }
};
}  // namespace

TEST_F(PoolsTest, TheReferenceIsSetOnTheFirstFrameAndReadsEmptyOnceDestroyed) {
  gx::GameObject* go = load("Pelmora/prefab/Pools");
  EXPECT_FALSE(Pools::instane);
  frame();
  EXPECT_EQ(Pools::instane.get(), go->GetComponent<Pools>());
  // A second Pools object does not take over: the reference stays with the component that set it
  // first.
  load("Pelmora/prefab/Pools");
  frame();
  EXPECT_EQ(Pools::instane.get(), go->GetComponent<Pools>());
  // Immediate destruction needs no frame, so the reference must read empty on the very next line.
  gx::DestroyImmediate(go);
  EXPECT_FALSE(Pools::instane);
}

TEST_F(PoolsTest, TheFirstIdleEntryInListOrderIsReturnedUnchanged) {
  Pools* p = made();
  Pools::Pool list;
  gx::GameObject* a = p->GetObjectPool(list, spark, "touchEffect");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->name(), "touchEffect");
  EXPECT_EQ(a->parent(), nullptr);
  // Activating the entry is what marks it as taken. Without this line the next request would
  // return a again instead of making b.
  a->SetActive(true);
  gx::GameObject* b = p->GetObjectPool(list, spark, "touchEffect");
  EXPECT_NE(b, a);
  b->SetActive(true);
  a->transform().setPosition({4, 5, 0});
  a->SetActive(false);
  b->SetActive(false);
  // Both entries are idle now, and a comes first in the list. It still has the position it was
  // given in use, so a caller must place a reused entry itself.
  EXPECT_EQ(p->GetObjectPool(list, spark, "touchEffect"), a);
  EXPECT_EQ(a->transform().position(), gx::Vec3(4, 5, 0));
  EXPECT_EQ(list, (Pools::Pool{a, b}));
}

TEST_F(PoolsTest, NewCopiesAreNamedOnlyWhenANameIsGivenAndUiCopiesGoUnderTheParent) {
  Pools* p = made();
  gx::GameObject* ui = uiRoot();
  Pools::Pool world, under;
  gx::GameObject* unnamed = p->GetObjectPool(world, spark, "");
  EXPECT_EQ(unnamed->name(), "touchEffect(Clone)");
  gx::GameObject* child = p->GetObjectPool_UI(under, info, "toastInfo", ui);
  EXPECT_EQ(child->parent(), ui);
  EXPECT_EQ(child->name(), "toastInfo");
  EXPECT_FALSE(child->activeSelf());
}

TEST_F(PoolsTest, AMissingTemplateGivesNothingAndSaysSo) {
  Pools* p = made();
  Pools::Pool list;
  EXPECT_EQ(p->GetObjectPool(list, nullptr, "x"), nullptr);
  // A failed request leaves no null entry behind in the list.
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(gx::Log::contains("no template"));
}

TEST_F(PoolsTest, EntriesDestroyedBehindThePoolsBackAreSkipped) {
  Pools* p = made();
  Pools::Pool list;
  gx::GameObject* a = p->GetObjectPool(list, spark, "touchEffect");
  // The entry is inactive and would otherwise count as free, so the pool has to notice that it is
  // waiting to be destroyed. After the frame the same list holds a dead reference, which must be
  // passed over to reach b.
  gx::Destroy(a);  // still pending this frame
  gx::GameObject* b = p->GetObjectPool(list, spark, "touchEffect");
  EXPECT_NE(b, a);
  frame();
  EXPECT_EQ(p->GetObjectPool(list, spark, "touchEffect"), b);
}

TEST_F(PoolsTest, CoinsAreMadeActiveAtTheirPlaceAndIdleOnesReturnedAsTheyAre) {
  Pools* p = made();
  gx::GameObject* coin = p->GetObjectPool_Coin({1, 2, 0});
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(coin->name(), "Coin");
  EXPECT_EQ(coin->transform().position(), gx::Vec3(1, 2, 0));
  coin->SetActive(false);
  // The position passed here applies to new coins only. The reused coin stays inactive at (1, 2,
  // 0), so the caller has to move and activate it.
  gx::GameObject* again = p->GetObjectPool_Coin({9, 9, 0});
  EXPECT_EQ(again, coin);
  EXPECT_FALSE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), gx::Vec3(1, 2, 0));
}

TEST_F(PoolsTest, BoxesPreCreateIdleCopiesUnderTheUiParentOrAtTheTop) {
  Pools* p = made();
  gx::GameObject* holder = gx::GameObject::create("holder");
  // The UI box takes its parent from this field, so it is set before the box is made.
  p->UI = holder;
  Pools::Pool ui, world;
  p->createUI_Box(ui, info, 3, "toastInfo");
  p->createGO_Box(world, spark, 2, "");
  ASSERT_EQ(ui.size(), 3u);
  ASSERT_EQ(world.size(), 2u);
  for (auto& e : ui) {
    EXPECT_EQ(e->parent(), holder);
    EXPECT_EQ(e->name(), "toastInfo");
    EXPECT_FALSE(e->activeSelf());
  }
  for (auto& e : world) {
    EXPECT_EQ(e->parent(), nullptr);
    EXPECT_FALSE(e->activeSelf());
  }
  // Pre-created entries are ordinary free entries: the request gets the front one and makes no
  // further copy.
  EXPECT_EQ(p->GetObjectPool(ui, info, "x"), ui.front().get());
}

TEST_F(PoolsTest, ClearThrowsAwayNumbersTextsAndCoinsBusyOrNotAndKeepsTheRest) {
  Pools* p = made();
  gx::GameObject* ui = uiRoot();
  auto take = [&](Pools::Pool& list, const Pools::Template& t, bool busy) {
    gx::GameObject* g = p->GetObjectPool_UI(list, t, "e", ui);
    g->SetActive(busy);
    return gx::Ref<gx::GameObject>(g);
  };
  // The busy entry is taken before the idle one. The other way round, the second call would find
  // the idle entry free and return it again, and the list would hold one object instead of two.
  // Braced initialisers are evaluated left to right, so this order is certain.
  std::vector<gx::Ref<gx::GameObject>> gone = {take(p->UI_ToastInfo, info, true), take(p->UI_ToastInfo, info, false),
                                               take(p->UI_CritText, info, true),
                                               gx::Ref<gx::GameObject>(p->GetObjectPool_Coin({}))};
  std::vector<gx::Ref<gx::GameObject>> kept = {take(p->UI_Toast, info, true), take(p->touchEffectList, spark, false),
                                               take(p->MessageBubbles, spark, true)};
  EventManager::TriggerEvent("Clear", nullptr, "x", "y");
  // The lists are empty as soon as the event returns, while the objects are checked through their
  // references after a frame.
  EXPECT_TRUE(p->UI_ToastInfo.empty() && p->UI_CritText.empty() && p->Coins.empty());
  EXPECT_EQ(p->UI_Toast, Pools::Pool{kept[0]});
  EXPECT_EQ(p->touchEffectList, Pools::Pool{kept[1]});
  EXPECT_EQ(p->MessageBubbles, Pools::Pool{kept[2]});
  frame();
  for (auto& g : gone) EXPECT_FALSE(g);
  for (auto& g : kept) EXPECT_TRUE(g);
}

TEST_F(PoolsTest, ClearIsHeardOnlyWhileThePoolsAreEnabled) {
  Pools* p = made();
  p->GetObjectPool_Coin({});
  p->setEnabled(false);
  EventManager::TriggerEvent("Clear");
  EXPECT_FALSE(p->Coins.empty());
  // Enabling again must restore the listening that disabling ended, or the coin would stay in the
  // list.
  p->setEnabled(true);
  EventManager::TriggerEvent("Clear");
  EXPECT_TRUE(p->Coins.empty());
}

TEST_F(PoolsTest, DestroyByTagTakesEveryTaggedObjectActiveOrNot) {
  Pools* p = made();
  gx::Ref<gx::GameObject> a(gx::GameObject::create("a")), b(gx::GameObject::create("b")),
      c(gx::GameObject::create("c"));
  a->setTag("Toast");
  b->setTag("Toast");
  b->SetActive(false);
  // This tag begins with the one being swept, so the test fails if tags are compared by prefix.
  c->setTag("Toaster");
  p->DestroyALl(std::string("Toast"));
  frame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(c);
}
