// The pause dialog: game time stops under it and comes back, its own fades run, restart and settings.
#include "shell/dialogs/DialogPause.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/events/EventManager.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
class Listener : public gx::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnEnable() override {
    EventManager::StartListening("Restart", EventManager::Listener::of(this, &Listener::onRestart));
  }
  void onRestart(gx::GameObject* obj, const EventParam& p, const EventParam& p2) {
    auto* g = obj ? obj->GetComponent<gx::CanvasGroup>() : nullptr;
    log->push_back("Restart from " + (obj ? obj->name() : std::string("null")) + (p || p2 ? " with text" : "") +
                   (g && g->groupAlpha == 1.f && !gx::FluentTween::IsTweening(g) ? ", not fading" : ", fading"));
  }
};

class DialogPauseTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    bus();
    uiRoot();
  }
  static gx::GameObject* child(const char* name) {
    gx::GameObject* ui = UIControl::root();
    gx::GameObject* d = ui ? ui->findChild(name) : nullptr;
    return d && !d->isPendingDestroy() ? d : nullptr;
  }
  static DialogPause* pause() {
    gx::GameObject* d = child(DialogPause::kName);
    return d ? d->GetComponent<DialogPause>() : nullptr;
  }
};
}  // namespace

TEST_F(DialogPauseTest, GameTimeStopsWhileOpenTheDialogStillFadesAndResumeRestoresIt) {
  gx::GameObject* block = gx::GameObject::create("block");
  gx::DOMoveX(block, 10.f, 10.f).SetEase(gx::Ease::Linear);  // a tween on game time
  run(1.f);
  const float before = block->transform().position().x;
  EXPECT_GT(before, 0.5f);

  DialogPause::Show();
  DialogPause::Show();  // one at a time
  frame();
  ASSERT_TRUE(pause());
  EXPECT_EQ(gx::Time::timeScale(), 0.f);
  run(1.f);
  EXPECT_NEAR(block->transform().position().x, before, 0.2f) << "the board moved under the pause dialog";
  EXPECT_FLOAT_EQ(pause()->GetComponent<gx::CanvasGroup>()->groupAlpha, 1.f) << "the fade-in runs on real time";

  pause()->onResumeClick();
  pause()->onResumeClick();  // a second tap during the fade changes nothing
  run(0.5f);
  EXPECT_FALSE(pause());
  EXPECT_EQ(gx::Time::timeScale(), 1.f);
  const float resumed = block->transform().position().x;
  run(1.f);
  EXPECT_GT(block->transform().position().x, resumed + 0.5f) << "resume lets the tween move on";
}

TEST_F(DialogPauseTest, RestartIsRaisedBeforeTheDialogStartsToFade) {
  std::vector<std::string> log;
  gx::GameObject::create("play")->AddComponent<Listener>()->log = &log;
  DialogPause::Show();
  run(0.5f);
  pause()->onRestartClick();
  EXPECT_EQ(log, (std::vector<std::string>{"Restart from DialogPause, not fading"}));
  run(0.5f);
  EXPECT_FALSE(pause());
  EXPECT_EQ(gx::Time::timeScale(), 1.f);
}

TEST_F(DialogPauseTest, SettingsOpenOnTopAndClosingThemLeavesThePauseAndStoppedTime) {
  DialogPause::Show();
  run(0.5f);
  pause()->onSettingClick();
  run(0.5f);
  gx::GameObject* settings = child(DialogSetting::kName);
  ASSERT_TRUE(settings);
  settings->GetComponent<DialogSetting>()->Close();
  run(0.5f);
  EXPECT_FALSE(child(DialogSetting::kName));
  EXPECT_TRUE(pause());
  EXPECT_EQ(gx::Time::timeScale(), 0.f);
}

TEST_F(DialogPauseTest, DestroyingTheDialogWithItsSceneRestoresTheTimeScale) {
  DialogPause::Show();
  frame();
  ASSERT_EQ(gx::Time::timeScale(), 0.f);
  gx::Destroy(UIControl::root());
  frame();
  EXPECT_EQ(gx::Time::timeScale(), 1.f);
}

TEST_F(DialogPauseTest, NobodyElseStartsGameTimeWhileTheDialogHoldsIt) {
  gx::GameObject* block = gx::GameObject::create("block");
  gx::DOMoveX(block, 10.f, 10.f).SetEase(gx::Ease::Linear);
  DialogPause::Show();
  frame();
  ASSERT_EQ(gx::Time::timeScale(), 0.f);
  // What a back key or a closing rank dialog does on its way: neither owns the time scale.
  gx::Time::setTimeScale(1);
  gx::Time::releaseTimeScale(block, 1);
  const float before = block->transform().position().x;
  run(1.f);
  EXPECT_EQ(gx::Time::timeScale(), 0.f);
  EXPECT_NEAR(block->transform().position().x, before, 0.01f) << "the board moved under the pause dialog";
  pause()->onResumeClick();
  run(0.5f);
  EXPECT_EQ(gx::Time::timeScale(), 1.f);
  gx::Time::setTimeScale(0.5f);
  EXPECT_EQ(gx::Time::timeScale(), 0.5f) << "once given back, the time scale is anyone's again";
}
