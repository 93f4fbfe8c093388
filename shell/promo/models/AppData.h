// The processed cross-promotion list and the day of the month it was processed on.
#pragma once

#include <vector>

#include "shell/promo/models/App.h"

namespace gravenix {

class AppData {
 public:
  int id = 0;
  std::vector<App> listApp;
};

}  // namespace gravenix
