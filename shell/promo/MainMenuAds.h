// The main menu's row of promotion slots: the maker's apps with their icons, now and then a bonus instead.
#pragma once

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace gravenix {

class MainMenuAds : public gx::Component {
 public:
  // Set by the game: gives a tapped bonus slot's kind and number to the player.
  static inline std::function<void(const std::string& name, int number)> grantBonus;
  struct Bonus {
    std::string name;
    std::shared_ptr<const gx::Sprite> img;
    int MinBonus = 1;
    int MaxBonus = 2;
  };
  static constexpr int TYPE_BONUS = 1;
  static constexpr int TYPE_ADS = 2;
  static constexpr const char* kFristStartAds = "friststartads";

  std::vector<gx::Ref<gx::GameObject>> listApp;
  std::vector<Bonus> listBous;
  std::shared_ptr<const gx::Sprite> taked;
  bool loaded = false;
  bool isShowAppName = true;
  bool isFullBonus = false;
  int time = 0;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  void LoadAppsToUI();
  // The menu's "more apps" button: the more-apps dialog.
  void onMoreAppsClick();
  void onItemClick(gx::GameObject* item, const std::optional<std::string>& package, gx::GameObject* anim, int type,
                   const std::optional<std::string>& bonusName, int bonusNumber);
  gx::Routine runCoroutine(gx::Ref<gx::GameObject> item, std::optional<std::string> package, int type,
                           std::optional<std::string> bonusName, int bonusNumber);
  gx::Routine addBonus(gx::Ref<gx::GameObject> item, gx::Ref<gx::Image> image, std::shared_ptr<const gx::Sprite> img,
                       int value);
  void loadImage(gx::GameObject* item, gx::Image* image, const std::string& url);

 private:
  gx::Routine showNameLater(gx::Ref<gx::GameObject> item);
  void bindSlot(gx::GameObject* slot, std::optional<std::string> package, gx::GameObject* anim, int type,
                std::optional<std::string> bonusName, int bonusNumber);
};

}  // namespace gravenix

namespace gx {
template <>
struct FieldCodec<gravenix::MainMenuAds::Bonus> {
  static void read(gravenix::MainMenuAds::Bonus& v, const Json& j, LoadContext& ctx);
  static Json write(const gravenix::MainMenuAds::Bonus& v, SaveContext& ctx);
};
}  // namespace gx
