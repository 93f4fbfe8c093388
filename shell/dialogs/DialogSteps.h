// The steps every kit dialog shares: one of each under the UI root, fading in and out on real time.
#pragma once

#include <string>

namespace gx {
class GameObject;
}

namespace gravenix {

class DialogSteps {
 public:
  enum class Place { WorldOrigin, RootOrigin, AsTemplate };

  // Null (nothing done) without a UI root, or when the root already has a child of that name (also while it
  // fades out); otherwise the template's copy under the root, placed and named. hideOthers raises
  // "ToggleListUIHideWhenShowDialog" with "0" first.
  static gx::GameObject* open(const std::string& templatePath, const std::string& childName, Place place,
                              bool hideOthers);
  // Opacity 0, then to 1 over the kit's dialog time; the fade belongs to the dialog.
  static void fadeIn(gx::GameObject* dialog);
  // To opacity 0 over the kit's dialog time, then the dialog is destroyed (unless it is already gone).
  static void fadeOutAndDestroy(gx::GameObject* dialog);
  // A close button's answer: the first press shows the dialogs hidden for it again and fades it out; any
  // later press, while it fades, does nothing.
  static void closeOnce(gx::GameObject* dialog, bool& closing);
  // The first text at or under the dialog's child at path gets text; a card whose layout lacks the child
  // simply shows less.
  static void setText(gx::GameObject* dialog, const std::string& path, const std::string& text);
};

}  // namespace gravenix
