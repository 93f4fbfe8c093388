// The confirm dialog's behaviour: title, message, up to three buttons and the yes / no callbacks.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gravenix {

class DialogConfirmControl : public gx::Component {
 public:
  gx::Ref<gx::GameObject> buttonClose, buttonYes, buttonNo;
  gx::Ref<gx::Text> title, content;
  gx::Ref<gx::Text> btnYes_txt, btnNo_txt;
  gx::Ref<gx::Image> btnYes_icon, btnNo_icon;
  std::function<void()> actionYes, actionNo;

  void Start() override;

  // An empty n hides the no button.
  void setAction(std::function<void()> y, std::function<void()> n);
  void setTitle(const std::string& str);
  // Absent keeps the template's message.
  void setText(const std::optional<std::string>& str);
  // -1 for an index means none: no icon, the template's background.
  void setButtonYes(const std::optional<std::string>& text, int iconIndex, int bgIndex);
  // An absent caption hides the no button.
  void setButtonNo(const std::optional<std::string>& text, int iconIndex, int bgIndex);
  void setVisiableButtonClose(bool isShow);

  // The callback runs before the fade starts, then the dialog fades out and is destroyed.
  void onConfirmPostYes();
  void onConfirmPostNo();
  // The back key: what the "no" button does, or a plain close when the dialog has none.
  void onBack();
  // The close button: fades out without either callback.
  void onConfirmClose();

 private:
  void post(std::function<void()> action);
  void styleButton(gx::GameObject* button, gx::Text* caption, gx::Image* icon, const std::optional<std::string>& text,
                   int iconIndex, int bgIndex);
  bool closing_ = false;
  // Where the template puts a caption beside its icon.
  static constexpr float captionOffset_ = 22.f;
};

}  // namespace gravenix
