// The game-services sign-in sheet's choice: answers the waiting sign-in exactly once, also when the sheet goes away
// unanswered.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace gravenix {

class ServiceSignInSheet : public gx::Component {
 public:
  void setAnswer(std::function<void(bool signIn)> answer) { answer_ = std::move(answer); }
  // "Sign in" passes true, "Cancel" false; the sheet closes.
  void choose(bool signIn);
  bool answered() const { return answered_; }

  // A scene change or reset that removes the sheet still owes the sign-in its outcome: a cancel.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void deliver(bool signIn);
  std::function<void(bool)> answer_;
  bool answered_ = false;
};

}  // namespace gravenix
