// The settings dialog: the switches show the stored settings without storing anything, and store what is flipped.
#include "shell/dialogs/DialogSetting.h"

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "shell/settings/CommonLib_ToastandDialog.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
// Opens the settings dialog on a test scene and compares its two toggles with the static flags of
// CommonLib_ToastandDialog and with PlayerPrefs. Neither store belongs to the scene, so set-up
// empties both before the bus and the UI root are made, and tear-down resets the flags again. The
// test runs through the four flag combinations, each time opening the dialog, flipping the music
// toggle and closing it.
class DialogSettingTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    gx::PlayerPrefs::DeleteAll();
    CommonLib_ToastandDialog::resetForTests();
    bus();
    uiRoot();
  }
  void TearDown() override {
    CommonLib_ToastandDialog::resetForTests();
    KitScene::TearDown();
  }
  static DialogSetting* dialog() {
    gx::GameObject* d = UIControl::root()->findChild(DialogSetting::kName);
    return d ? d->GetComponent<DialogSetting>() : nullptr;
  }
};
}  // namespace

TEST_F(DialogSettingTest, SwitchesShowTheFlagsAndFlippingOneStoresIt) {
  struct Case {
    bool music, sound;
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.sound));
    // The flip in the previous round stored the music key, so without this wipe the check that
    // opening stores nothing would fail from the second case on.
    gx::PlayerPrefs::DeleteAll();
    CommonLib_ToastandDialog::setting_MusicBG = c.music;
    CommonLib_ToastandDialog::setting_SoundEffect = c.sound;
    DialogSetting::Show();
    run(0.4f);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->toggleMusic->isOn, c.music);
    EXPECT_EQ(dialog()->toggleSoundEffect->isOn, c.sound);
    EXPECT_FALSE(gx::PlayerPrefs::HasKey(CommonLib_ToastandDialog::kMusicBG)) << "opening stores nothing";

    dialog()->toggleMusic->setIsOn(!c.music);
    EXPECT_EQ(CommonLib_ToastandDialog::setting_MusicBG, !c.music);
    EXPECT_TRUE(gx::PlayerPrefs::HasKey(CommonLib_ToastandDialog::kMusicBG));
    dialog()->Close();
    // Gives the close time to finish; a dialog still under the root would be found by name in the
    // next round.
    run(0.4f);
    EXPECT_FALSE(dialog());
  }
}
