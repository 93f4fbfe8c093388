// The more-apps dialog: every fetched app in rows of three; a tap opens the app's store page.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace gravenix {

class DialogApps : public gx::Component {
 public:
  static constexpr const char* kTemplate = "Pelmora/DialogApps";
  static constexpr const char* kParent = "UI";
  static constexpr int kPerRow = 3;

  gx::Ref<gx::GameObject> grid;
  std::shared_ptr<const gx::Prefab> rowPrelab;
  std::shared_ptr<const gx::Prefab> ItemPrelad;

  // Does nothing without a scene object named "UI".
  static void show();

  void Start() override;
  void hide();
  void onItemClick(const std::string& package, gx::GameObject* anim);
  void loadImage(gx::GameObject* item, gx::Image* image, const std::string& url);
  gx::Routine runCoroutine(std::string package);

  // Items made by the last build.
  int items() const { return items_; }

 private:
  void setStatus(const std::string& text);
  int items_ = 0;
  bool closing_ = false;
};

}  // namespace gravenix
