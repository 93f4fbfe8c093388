// The confirm dialog's two show forms: title, message, callbacks, and optionally the two buttons' looks.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gravenix {

class DialogConfirm {
 public:
  static constexpr const char* kTemplate = "Pelmora/DialogConfirm";
  static constexpr const char* kName = "DialogConfirm";

  // Does nothing without a UI root or while a confirm dialog is present (also while it fades out).
  // An absent text keeps the template's message; an empty actionNo hides the no button.
  static void show(const std::string& title, const std::optional<std::string>& text, bool isShowClose,
                   std::function<void()> actionYes, std::function<void()> actionNo);
  // text2 absent hides the no button; an index of -1 means none.
  static void show(const std::string& title, const std::optional<std::string>& text, bool isShowClose,
                   std::function<void()> actionYes, std::function<void()> actionNo,
                   const std::optional<std::string>& text1, int iconIndex1, int bgIndex1,
                   const std::optional<std::string>& text2, int iconIndex2, int bgIndex2);
};

}  // namespace gravenix
