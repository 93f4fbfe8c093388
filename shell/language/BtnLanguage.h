// The scene's language button: opens the language dialog under the UI root, one at a time.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace gravenix {

class BtnLanguage : public gx::Component {
 public:
  static constexpr const char* dialogName = "DialogLanguage";
  static constexpr const char* defaultDialog = "Pelmora/Language/DialogLanguage";

  // The dialog template; "Pelmora/Language/DialogLanguage" when the scene leaves it empty.
  std::shared_ptr<const gx::Prefab> dialogLanguage;

  // Opens the dialog unless one is open already or the scene has no UI root.
  void ShowDialog();
  // The same for code without a button: the main menu, a settings dialog.
  static gx::GameObject* Show(const std::shared_ptr<const gx::Prefab>& dialog = nullptr);

  // A button on the same object opens the dialog without a binding in the scene.
  void Awake() override;
};

}  // namespace gravenix
