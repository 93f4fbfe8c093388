// Tests for text entry: focus by tap, typed text, backspace over multi-byte letters, limits, end of edit.
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/UiQuery.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiScene.h"

namespace gx {
namespace {

// Plays a user's taps, typing and key presses into one text field and checks its text, its focus
// and what its listeners hear. SetUp builds the field with a label and a hint under a canvas; the
// tests inject input and step the engine, because input takes effect only when a frame runs. The
// two listeners append to changes and ended, so the tests can check the order and number of events
// as well as the final text.
class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = testing::freshUiScene();
    GameObject* box = GameObject::create("name", canvas);
    box->AddComponent<RectTransform>()->sizeDelta = {400, 80};
    box->AddComponent<Image>();
    GameObject* label = GameObject::create("text", box);
    label->AddComponent<RectTransform>();
    GameObject* hint = GameObject::create("placeholder", box);
    hint->AddComponent<RectTransform>();
    field = box->AddComponent<InputField>();
    field->textComponent = label->AddComponent<Text>();
    field->placeholder = hint->AddComponent<Text>();
    field->onValueChanged.addListener(*canvas, [this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.addListener(*canvas, [this](const std::string& s) { ended.push_back(s); });
    step();
  }
  // Listeners capture the fixture; nothing may call them once it is gone.
  void TearDown() override { Engine::reset(); }
  static void step() { Engine::get().step(1.f / 60); }
  // Press and release fall in separate frames, so the UI sees the pointer go down and then come
  // up.
  static void tap(Vec2 at) {
    Input::injectPointer(at, true);
    step();
    Input::injectPointer(at, false);
    step();
  }
  static void key(KeyCode k) {
    Input::injectKey(k, true);
    Input::injectKey(k, false);
    step();
    step();
  }
  InputField* field = nullptr;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingNeedsFocus) {
  Input::injectText("ignored");
  step();
  EXPECT_EQ(field->text, "");
  // The middle of the 720 by 1280 window, inside the 400 by 80 box; y = 100, used further down, is
  // well outside it.
  tap({360, 640});
  ASSERT_TRUE(field->isFocused());
  Input::injectText("Đạt");
  step();
  EXPECT_EQ(field->text, "Đạt");
  EXPECT_EQ(*UiQuery::textOf(*field->gameObject()), "Đạt");
  EXPECT_EQ(field->textComponent->text, "Đạt");
  EXPECT_FALSE(field->placeholder->enabled());
  key(KeyCode::Backspace);
  EXPECT_EQ(field->text, "Đạ");  // a whole letter, not a byte
  key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  // A whole injected string counts as one change, and the text sent before focus left no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"Đạt", "Đạ"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Đạ"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsLetters) {
  field->characterLimit = 3;
  tap({360, 640});
  // Five letters of three bytes each in UTF-8; a limit of 3 keeps three letters, which is nine
  // bytes.
  Input::injectText("日本語です");
  step();
  EXPECT_EQ(field->text, "日本語");
  Input::injectText("x");
  step();
  EXPECT_EQ(field->text, "日本語");
  // Text set by code is cut to the limit too, from six letters to three.
  field->setText("abcdef");
  EXPECT_EQ(field->text, "abc");
}

TEST_F(InputFieldTest, TappingElsewhereEndsEditing) {
  tap({360, 640});
  Input::injectText("a");
  step();
  tap({360, 100});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace gx
