// Nothing on the screen moves under a dialog that has stood a second (the exit question, the settings, the hint
// panel), so the loop can wait for the player; the street goes on once the dialog goes.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/UiQuery.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/TipPanel.h"
#include "shell/anim/DecorHold.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/dialogs/DialogSteps.h"
#include "shell/dialogs/ExitApp.h"
#include "shell/ui/UIControl.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

// Every drawn item's object, place, turn and opacity: what a frame shows, as far as anything moving goes.
using Seen = std::vector<std::tuple<std::string, float, float, float, float, float, float>>;

Seen seen() {
  gx::DrawList::layoutAll();
  Seen out;
  for (const gx::DrawItem& it : gx::DrawList::build(gx::Camera::main())) {
    if (!it.graphic || !it.object) continue;
    auto r = gx::UiQuery::screenRectOf(*it.object);
    if (!r) continue;
    float alpha = it.alpha;
    if (auto* sr = it.object->GetComponent<gx::SpriteRenderer>()) alpha *= sr->color().a;
    out.emplace_back(it.object->name(), r->x0, r->y0, r->x1, r->y1, it.object->transform().rotation(), alpha);
  }
  return out;
}

class StreetUnderDialogTest : public gravenix::testing::MenuFixture {};

}  // namespace

TEST_F(StreetUnderDialogTest, NothingMovesUnderAStandingDialogAndTheStreetGoesOnAfterIt) {
  struct Case {
    const char* name;
    const char* scene;
    std::function<void()> openIt;
    std::function<void()> closeIt;
  };
  auto closeKit = [](const char* name) {
    return [name] {
      gx::GameObject* ui = UIControl::root();
      if (gx::GameObject* d = ui ? ui->findChild(name) : nullptr) DialogSteps::fadeOutAndDestroy(d);
    };
  };
  auto tips = [] { return gx::GameObject::Find("TipPanel")->GetComponent<TipPanel>(); };
  const Case cases[] = {
      {"the exit question on the main menu", "MainMenu", [] { ExitApp::showExitDialog(); }, closeKit(DialogConfirm::kName)},
      {"the settings on the main menu", "MainMenu", [] { DialogSetting::Show(); }, closeKit(DialogSetting::kName)},
      {"the hint panel in a level", "Game", [&] { tips()->showTipPanel(); }, [&] { tips()->noHandler(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.scene);
    seconds(8);  // cars, passers-by and heads under way
    c.openIt();
    seconds(0.5f);
    EXPECT_FALSE(DecorHold::held()) << "a dialog answered at once leaves the street running";
    seconds(1);
    ASSERT_TRUE(DecorHold::held());
    const Seen still = seen();
    seconds(3);
    EXPECT_EQ(seen(), still) << "something moved under the dialog";
    c.closeIt();
    seconds(2);
    EXPECT_FALSE(DecorHold::held());
    EXPECT_NE(seen(), still) << "the street did not go on";
  }
}
