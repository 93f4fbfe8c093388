// Tags a main-menu promotion slot with the app it shows.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "shell/promo/models/App.h"

namespace gravenix {

class appaditem : public gx::Component {
 public:
  std::optional<App> app;
  std::shared_ptr<const gx::Sprite> img;
  bool animDone = false;

  void setApp(App a) { app = std::move(a); }
  const std::optional<App>& getApp() const { return app; }
  void setImg(std::shared_ptr<const gx::Sprite> s) { img = std::move(s); }
  std::shared_ptr<const gx::Sprite> getImg() const { return img; }
};

}  // namespace gravenix
