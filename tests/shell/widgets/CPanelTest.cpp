// Panels with show and hide clips: what each call does to the active flag, the clip and the shared counter.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Json.h"
#include "shell/widgets/CPanel.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {

// Each test builds a panel with real half-second clips, calls it and then runs time past the
// clip's end, looking at the active flag, isPlaying() and the scale on the way.
// CPanel::uiAnimation is static and shared by the panels, so SetUp clears it before a test counts
// on exact values. The table covers SetVisible with and without clips; the single tests cover
// overlapping plays, panels that go away mid-clip and a clip name that does not exist.
class CPanelTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    CPanel::uiAnimation = 0;
  }
  // A panel whose clips scale x from 0 to 1 (in) or from 1 to 0 (out) over half a second.
  CPanel* panel(const std::string& show, const std::string& hide, bool active) {
    gx::GameObject* go = gx::GameObject::create("panel");
    auto* a = go->AddComponent<gx::Animation>();
    // Without this a clip could start by itself and disturb the checks on isPlaying() and the
    // scale.
    a->playAutomatically = false;
    a->AddClip(clip("in", 0, 1));
    a->AddClip(clip("out", 1, 0));
    auto* p = go->AddComponent<CPanel>();
    p->show = show;
    p->hide = hide;
    // The frame runs while the object is still active; only then does it take the starting state
    // the case asks for.
    frame();
    go->SetActive(active);
    return p;
  }
  static std::shared_ptr<gx::AnimationClip> clip(const char* name, float from, float to) {
    // The curve has two keys, at 0 s and 0.5 s, with linear steps between: "in" stands at x = 0.5
    // after 0.25 s, and "out" passes the same value on its way down.
    gx::Json j = {
        {"name", name},
        {"length", 0.5},
        {"curves",
         gx::Json::array({{{"property", "localScale.x"},
                           {"interpolation", "linear"},
                           {"keys", gx::Json::array({gx::Json::array({0, from}), gx::Json::array({0.5, to})})}}})}};
    return gx::AnimationClip::fromJson(j, name);
  }
};

struct VisibleCase {
  const char* name;
  const char* show;
  const char* hide;
  bool startActive;
  bool visible;
  bool immediate;
  bool activeAtOnce;  // right after the call
  bool playingAtOnce;
  bool activeAfterClip;  // after the clip's length has run
  float scaleAfterClip;  // -1: not checked
};

// An empty clip name means the change happens without an animation. The final scale tells which
// clip ran to its end: 0 after "out", 1 after "in".
const VisibleCase kVisibleCases[] = {
    {"HideWithoutClipDeactivatesAtOnce", "in", "", true, false, false, false, false, false, -1},
    {"HideWithClipStaysUpUntilTheClipEnds", "in", "out", true, false, false, true, true, false, 0},
    {"ShowWithoutClipActivatesAtOnce", "", "out", false, true, false, true, false, true, -1},
    {"ShowWithClipPlaysIt", "in", "out", false, true, false, true, true, true, 1},
    {"ShowWhenAlreadyActiveDoesNothing", "in", "out", true, true, false, true, false, true, 1},
    {"HideWhenAlreadyHiddenDoesNothing", "in", "out", false, false, false, false, false, false, -1},
    {"ShowImmediatelyJumpsToTheClipsEnd", "in", "out", false, true, true, true, false, true, 1},
    {"HideImmediatelyDoesNotLeaveThePanelUp", "in", "out", true, false, true, false, false, false, -1},
};

class CPanelVisible : public CPanelTest, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(CPanelVisible, SetVisible) {
  const VisibleCase& c = GetParam();
  CPanel* p = panel(c.show, c.hide, c.startActive);
  gx::GameObject* go = p->gameObject();
  // A known scale for the cases that play nothing: ShowWhenAlreadyActive expects 1 at the end
  // because no clip has touched it.
  go->transform().setLocalScale({1, 1, 1});
  gx::Time::setTimeScale(0);  // the clips run on real time
  p->SetVisible(c.visible, c.immediate);
  EXPECT_EQ(go->activeSelf(), c.activeAtOnce);
  EXPECT_EQ(p->isPlaying(), c.playingAtOnce);
  // There is one panel and the counter began at 0, so it can only be 1 while that panel plays.
  EXPECT_EQ(CPanel::uiAnimation, c.playingAtOnce ? 1 : 0);
  // Half of the 0.5 s clip; the 0.4 s run below brings the total to 0.65 s, past its end.
  run(0.25f);
  if (c.playingAtOnce) {
    EXPECT_TRUE(go->activeSelf()) << "mid-clip";
  }
  run(0.4f);
  EXPECT_EQ(go->activeSelf(), c.activeAfterClip);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(CPanel::uiAnimation, 0);
  if (c.scaleAfterClip >= 0) {
    EXPECT_NEAR(go->transform().localScale().x, c.scaleAfterClip, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CPanelVisible, ::testing::ValuesIn(kVisibleCases),
                         [](const ::testing::TestParamInfo<VisibleCase>& i) { return std::string(i.param.name); });

TEST_F(CPanelTest, PlayClipWhilePlayingDoesNothingButPlayStartsASecondRoutine) {
  CPanel* p = panel("in", "out", true);
  gx::GameObject* go = p->gameObject();
  p->Play("in");
  run(0.3f);
  // About 0.3 s into a 0.5 s clip x is near 0.6, and it must go on rising after the refused call.
  float before = go->transform().localScale().x;
  p->PlayClip("out");  // refused: the show clip is still running
  frame();
  EXPECT_GT(go->transform().localScale().x, before);
  EXPECT_TRUE(go->activeSelf());
  p->Play("in");  // a second routine over the same clip: counted once
  EXPECT_EQ(CPanel::uiAnimation, 1);
  // Longer than a whole clip, so the second routine has ended too, even counted from its own
  // start.
  run(0.7f);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(CPanel::uiAnimation, 0);
}

TEST_F(CPanelTest, TheCounterCountsPanelsAndForgetsAPanelDisabledMidClip) {
  CPanel* a = panel("in", "out", false);
  CPanel* b = panel("in", "out", false);
  a->SetVisible(true);
  b->SetVisible(true);
  EXPECT_EQ(CPanel::uiAnimation, 2);
  // Deactivating gives the count back within the call: no frame runs before the check. Destroying
  // the other panel is checked only after a frame, since gx::Destroy is not the immediate form.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(CPanel::uiAnimation, 1);
  gx::Destroy(a->gameObject());
  frame();
  EXPECT_EQ(CPanel::uiAnimation, 0);
}

// The panel has no clip called "missing", so there is no end to wait for. It must still go
// inactive within 0.1 s, leave the counter at 0 and name the clip in the log.
TEST_F(CPanelTest, AnUnknownHideClipStillHidesThePanel) {
  CPanel* p = panel("in", "missing", true);
  p->SetVisible(false);
  run(0.1f);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_TRUE(gx::Log::contains("missing"));
}

}  // namespace
