// The rate dialog: five stars; four or more open the store page, fewer lead to the feedback panel.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace gravenix {

class DialogRate : public gx::Component {
 public:
  static constexpr const char* kTemplate = "Pelmora/DialogRate";
  static constexpr const char* kName = "DialogRate";
  // The word of the caption "Send to Developer", and of "Rate" before it.
  static constexpr const char* kSendCaption = "SendToDeveloper";
  static constexpr const char* kRateCaption = "Rate";
  static constexpr const char* kRated = "Rated";
  static constexpr const char* kMailSubject = "Gravenix feedback";

  gx::Ref<gx::Image> star1, star2, star3, star4, star5;
  std::shared_ptr<const gx::Sprite> star_Unselect, star_Selected;
  gx::Ref<gx::GameObject> panelRate, panelFeedback, btnClose2;
  gx::Ref<gx::Text> tvwRate;
  gx::Ref<gx::InputField> editText;
  int starNumber = 5;

  static void Show();
  // The caption starts as "Rate" in the player's language.
  void Awake() override;

  void onRatePress(int number);
  void RateIt();
  void addTextToFeedback(const std::string& str);
  // Opens a mail to the developer with the stars and the typed text, then closes.
  void sendEmail();
  void Close();
  void OnEnable() override;

  // The mail link sendEmail opens: subject and body escaped, so typed text stays inside the body.
  std::string feedbackLink() const;
};

}  // namespace gravenix
