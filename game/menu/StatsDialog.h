// The statistics card: levels and stars per difficulty, perfect solves, hints, moves, streak and time played.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class StatsDialog : public gx::Component {
 public:
  static constexpr const char* kTemplate = "gravenix/prefab/DialogStats";
  static constexpr const char* kName = "DialogStats";

  static void Show();

  void Start() override;
  void OnDestroy() override;
  void Close();

 private:
  void fill();
  bool closing_ = false;
  int languageSubscription_ = 0;
};

}  // namespace gravenix
