// Touch refusal boxes: open bounds on each axis, several entries, dead entries and the class reference.
#include "shell/widgets/DontTouchList.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

// The first test puts points around two live entries and one destroyed entry and asks isTouch,
// which answers true where a touch is allowed. The second follows the static instane reference as
// lists are added and the first one is destroyed.
class DontTouchListTest : public KitScene {};

TEST_F(DontTouchListTest, IsTouch) {
  gx::GameObject* a = gx::GameObject::create("a");
  a->transform().setPosition({1, 1, 0});
  gx::GameObject* b = gx::GameObject::create("b");
  b->transform().setPosition({-3, 2, 0});
  gx::GameObject* gone = gx::GameObject::create("gone");
  auto* list = gx::GameObject::create("list")->AddComponent<DontTouchList>();
  list->posNotTouch = {gone, a, b};
  // The dead entry stays first in the list, so the check has to step over it to reach a and b.
  gx::DestroyImmediate(gone);
  // A box reaches 0.7 from its entry on x and y: around (1, 1), x = 1.69 is refused and x = 1.7 is
  // allowed.
  struct Case {
    const char* name;
    gx::Vec3 at;
    bool allowed;
  } cases[] = {
      {"on the first entry", {1, 1, 0}, false},           {"inside near the corner", {1.69f, 0.31f, 0}, false},
      {"exactly on the x bound", {1.7f, 1, 0}, true},     {"exactly on the y bound", {1, 0.3f, 0}, true},
      {"on the second entry", {-3.2f, 2.5f, 0}, false},   {"between the entries", {-1, 1.5f, 0}, true},
      {"where the destroyed entry was", {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list->isTouch(c.at), c.allowed);
  }
}

TEST_F(DontTouchListTest, TheFirstListIsTheInstanceUntilItsObjectIsGone) {
  auto* first = gx::GameObject::create("first")->AddComponent<DontTouchList>();
  auto* second = gx::GameObject::create("second")->AddComponent<DontTouchList>();
  EXPECT_EQ(DontTouchList::instane.get(), first);
  gx::Destroy(first->gameObject());
  frame();
  // The second list is still alive but does not move up; only a list added afterwards takes the
  // empty place.
  EXPECT_EQ(DontTouchList::instane.get(), nullptr);
  auto* third = gx::GameObject::create("third")->AddComponent<DontTouchList>();
  EXPECT_EQ(DontTouchList::instane.get(), third);
  (void)second;
}
