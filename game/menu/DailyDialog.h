// The daily card: today's date and par, the streak, a calendar of the last four weeks, and Play.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class DailyDialog : public gx::Component {
 public:
  static constexpr const char* kTemplate = "gravenix/prefab/DialogDaily";
  static constexpr const char* kName = "DialogDaily";
  static constexpr int kWeeks = 4;

  static void Show();

  void Start() override;
  void OnDestroy() override;
  void play();
  void Close();

 private:
  void fill();
  bool parKnown_ = false;
  int parDay_ = 0;  // the day par_ was worked out for
  int par_ = 0;      // 0 when the day's level cannot be solved
  bool closing_ = false;
  int languageSubscription_ = 0;
};

}  // namespace gravenix
