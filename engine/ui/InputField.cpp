// Text editing from the frame's typed text and keys.
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"

namespace gx {

// Edits a UTF-8 string from the keyboard while focused and mirrors it into the text component and
// placeholder. A click focuses the field; Update then builds a new string from each frame's keys
// and passes it to setText, which clips, refreshes and notifies. Each way of ending the edit goes
// through DeactivateInputField, which fires onEndEdit.
GX_REGISTER(InputField) {
  Selectable::describe(t);
  t.field("text", &InputField::text)
      .field("textComponent", &InputField::textComponent)
      .field("placeholder", &InputField::placeholder)
      .field("characterLimit", &InputField::characterLimit)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit);
}

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t codepoints(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += !isContinuation(c);
  return n;
}

std::string clip(std::string s, int limit) {
  if (limit <= 0) return s;
  size_t n = 0;
  // Cuts at the first byte of the character past the limit, so none is split: "aéb" with limit 2
  // keeps three bytes.
  for (size_t i = 0; i < s.size(); ++i)
    if (!isContinuation(s[i]) && n++ == static_cast<size_t>(limit)) return s.substr(0, i);
  return s;
}
}  // namespace

void InputField::refresh() {
  if (Text* t = textComponent.get()) t->text = text;
  if (Graphic* p = placeholder.get()) p->setEnabled(text.empty());
}

void InputField::Start() {
  text = clip(text, characterLimit);
  refresh();
}

void InputField::setText(std::string t) {
  t = clip(std::move(t), characterLimit);
  // Compared after clipping, because Update calls this every focused frame: an unchanged or
  // already full text must raise no event.
  if (t == text) return;
  text = std::move(t);
  refresh();
  onValueChanged.invoke(text);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  // Lets Update ignore a press made in the same frame, such as one on another object whose handler
  // focused this field.
  focusFrame_ = Time::frameCount();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that disables the field does not fire onEndEdit a
  // second time.
  focused_ = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  onEndEdit.invoke(text);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  // A press anywhere else ends editing, as tapping outside a phone's text box does.
  if (Input::pointerPressedThisFrame() && Time::frameCount() != focusFrame_ &&
      InputSystem::get().pressedUi() != gameObject()) {
    DeactivateInputField();
    return;
  }
  std::string t = text;
  if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
    // Walks back to the character's first byte, so one Backspace removes a whole code point.
    size_t i = t.size() - 1;
    while (i > 0 && isContinuation(t[i])) --i;
    t.erase(i);
  }
  const std::string& typed = Input::inputString();
  // This only asks whether there is any room; setText cuts the excess. With limit 5 and four
  // characters present, typing "abc" adds just "a".
  if (!typed.empty() && (characterLimit <= 0 || codepoints(t) < static_cast<size_t>(characterLimit))) t += typed;
  // Listeners of the change may destroy the field at once.
  Ref<InputField> self(this);
  setText(t);
  if (!self) return;
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

}  // namespace gx
