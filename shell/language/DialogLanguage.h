// The language dialog: one item per supported language, the current one marked, a press chooses.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace gravenix {

class DialogLanguage : public gx::Component {
 public:
  // A button with a direct child text named "text".
  std::shared_ptr<const gx::Prefab> itemsPrelad;
  gx::Ref<gx::GameObject> grid;
  std::shared_ptr<const gx::Sprite> itemColorDefault, itemColorSelected;

  void Start() override;
  // Chooses the language by its number in the package's list.
  void onItemClick(int item);
  void Close();

 private:
  void markSelection();
};

}  // namespace gravenix
