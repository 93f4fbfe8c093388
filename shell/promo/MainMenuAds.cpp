// Filling the main menu's promotion slots once the list is there, and their taps.
#include "shell/promo/MainMenuAds.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/core/WakeTime.h"
#include "shell/language/WordId.h"
#include "shell/links/Sevice.h"
#include "shell/promo/DialogApps.h"
#include "shell/promo/LoadListAds.h"
#include "shell/promo/PromoAnim.h"
#include "shell/promo/appaditem.h"
#include "shell/settings/StoredInt.h"

namespace gx {
// Fills the main menu's slots with promoted apps or bonuses and answers taps on them, and reads
// and writes a Bonus as JSON. Update looks for the list about once a second until LoadAppsToUI has
// found a non-empty one. An app slot gets its icon through LoadListAds and a bonus slot its
// picture from addBonus, while bindSlot gives either one its tap handler. Work that waits holds
// weak references and checks them again afterwards, because slots may be destroyed meanwhile.
// Enabling the menu again replays the picture for slots that already carry an app.
void FieldCodec<gravenix::MainMenuAds::Bonus>::read(gravenix::MainMenuAds::Bonus& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) return;
  // A missing key or a value of the wrong type leaves that field as it was.
  if (auto it = j.find("name"); it != j.end() && it->is_string()) v.name = it->get<std::string>();
  if (auto it = j.find("img"); it != j.end()) FieldCodec<std::shared_ptr<const Sprite>>::read(v.img, *it, ctx);
  if (auto it = j.find("MinBonus"); it != j.end() && it->is_number_integer()) v.MinBonus = it->get<int>();
  if (auto it = j.find("MaxBonus"); it != j.end() && it->is_number_integer()) v.MaxBonus = it->get<int>();
}
Json FieldCodec<gravenix::MainMenuAds::Bonus>::write(const gravenix::MainMenuAds::Bonus& v, SaveContext& ctx) {
  return Json{{"name", v.name},
              {"img", FieldCodec<std::shared_ptr<const Sprite>>::write(v.img, ctx)},
              {"MinBonus", v.MinBonus},
              {"MaxBonus", v.MaxBonus}};
}
}  // namespace gx

namespace gravenix {

GX_REGISTER(MainMenuAds) {
  t.field("listApp", &MainMenuAds::listApp)
      .field("listBous", &MainMenuAds::listBous)
      .field("taked", &MainMenuAds::taked)
      .field("isShowAppName", &MainMenuAds::isShowAppName)
      .method("LoadAppsToUI", &MainMenuAds::LoadAppsToUI)
      .method("onMoreAppsClick", &MainMenuAds::onMoreAppsClick);
}

namespace {
gx::Image* imageOf(gx::GameObject* go) { return go ? go->GetComponent<gx::Image>() : nullptr; }

void show(gx::Image* image, std::shared_ptr<const gx::Sprite> sprite) {
  if (!image) return;
  image->sprite = std::move(sprite);
  image->setColor(gx::Color::white());
}
}  // namespace

void MainMenuAds::Start() {
  if (!listBous.empty() && StoredInt::read(kFristStartAds, 0, 0, 1) == 0) {
    gx::PlayerPrefs::SetInt(kFristStartAds, 1);
    gx::PlayerPrefs::Save();
    isFullBonus = true;
  }
}

void MainMenuAds::OnEnable() {
  if (!LoadListAds::isListAppLoaded) return;
  for (auto& ref : listApp) {
    gx::GameObject* slot = ref.get();
    auto* item = slot ? slot->GetComponent<appaditem>() : nullptr;
    // Slots that have not received an app through setApp are left as they are.
    if (!item || !item->app) continue;
    PromoAnim::play(slot);
    const std::string url = item->app->Icon();
    for (auto& ch : slot->children()) {
      if (ch->name() == "Image") {
        ch->SetActive(true);
        loadImage(slot, imageOf(ch.get()), url);
      } else if (ch->name() == "Text") {
        // Hidden again until the icon's callback starts showNameLater, which it does only with
        // isShowAppName set.
        ch->SetActive(false);
      }
    }
  }
}

void MainMenuAds::Update() {
  if (loaded) return;
  float now = gx::Time::timeSinceLevelLoad();
  if (now < static_cast<float>(time)) {
    gx::WakeTime::withinGameTime(time - now);
    return;
  }
  time = static_cast<int>(std::floor(now)) + 1;
  if (LoadListAds::isListAppLoaded) LoadAppsToUI();
}

void MainMenuAds::bindSlot(gx::GameObject* slot, std::optional<std::string> package, gx::GameObject* anim, int type,
                           std::optional<std::string> bonusName, int bonusNumber) {
  auto* button = slot->GetComponent<gx::Button>();
  if (!button) return;
  // Clears the earlier handlers first, so that filling a slot again does not make one tap act
  // twice.
  button->onClick.removeAllListeners();
  gx::Ref<MainMenuAds> self(this);
  gx::Ref<gx::GameObject> s(slot), a(anim);
  button->onClick.addListener(*this, [self, s, a, package, type, bonusName, bonusNumber] {
    if (MainMenuAds* m = self.get()) m->onItemClick(s.get(), package, a.get(), type, bonusName, bonusNumber);
  });
}

void MainMenuAds::LoadAppsToUI() {
  LoadListAds* holder = LoadListAds::instane.get();
  if (!holder || !holder->Appdata || holder->Appdata->listApp.empty()) return;
  loaded = true;
  // A copy: a slot's handlers run later and must not see the list change under them.
  const std::vector<App> apps = holder->Appdata->listApp;
  const int slots = static_cast<int>(listApp.size());
  int b = listBous.empty() ? -1 : gx::Random::Range(0, slots);
  for (int i = 0; i < slots; ++i) {
    if (isFullBonus)
      b = i;
    else if (gx::Random::Range(0, 2) == 0)
      b = -1;
    gx::GameObject* slot = listApp[static_cast<size_t>(i)].get();
    if (i == b && slot) {
      const Bonus& kind = listBous[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(listBous.size())))];
      int number = kind.MaxBonus > kind.MinBonus ? gx::Random::Range(kind.MinBonus, kind.MaxBonus) : kind.MinBonus;
      for (auto& ch : slot->children()) {
        if (ch->name() == "Image") {
          ch->SetActive(true);
          StartCoroutine(addBonus(slot, imageOf(ch.get()), kind.img, number));
          bindSlot(slot, std::nullopt, ch.get(), TYPE_BONUS, kind.name, number);
        } else if (ch->name() == "Text") {
          ch->SetActive(false);
          if (auto* t = ch->GetComponent<gx::Text>()) t->setText("X" + std::to_string(number) + " " + word(kind.name));
        }
      }
      continue;
    }
    if (i >= static_cast<int>(apps.size())) break;
    if (!slot) continue;
    const App& app = apps[static_cast<size_t>(i)];
    slot->SetActive(true);
    if (auto* tag = slot->GetComponent<appaditem>()) tag->setApp(app);
    for (auto& ch : slot->children()) {
      if (ch->name() == "Image") {
        ch->SetActive(true);
        loadImage(slot, imageOf(ch.get()), app.Icon());
        bindSlot(slot, app.Package(), ch.get(), TYPE_ADS, std::nullopt, 0);
      } else if (ch->name() == "Text") {
        ch->SetActive(false);
        if (auto* t = ch->GetComponent<gx::Text>()) t->setText(app.Name());
      }
    }
  }
}

void MainMenuAds::onMoreAppsClick() { DialogApps::show(); }

void MainMenuAds::loadImage(gx::GameObject* item, gx::Image* image, const std::string& url) {
  LoadListAds* holder = LoadListAds::instane.get();
  if (!holder || !item) return;
  gx::Ref<MainMenuAds> self(this);
  gx::Ref<gx::GameObject> slot(item);
  gx::Ref<gx::Image> img(image);
  // Runs at once for an icon already held, otherwise after its download; a failed icon never calls
  // it, which leaves the slot's name hidden.
  holder->icon(url, this, [self, slot, img](std::shared_ptr<const gx::Sprite> sprite) {
    MainMenuAds* m = self.get();
    if (!m || !slot) return;
    PromoAnim::play(slot.get());
    show(img.get(), std::move(sprite));
    if (m->isShowAppName) m->StartCoroutine(m->showNameLater(slot));
  });
}

gx::Routine MainMenuAds::showNameLater(gx::Ref<gx::GameObject> item) {
  co_await gx::WaitForSeconds{1};
  gx::GameObject* slot = item.get();
  if (!slot) co_return;
  for (auto& ch : slot->children())
    if (ch->name() == "Text") {
      ch->SetActive(true);
      PromoAnim::play(ch.get());
    }
}

gx::Routine MainMenuAds::addBonus(gx::Ref<gx::GameObject> item, gx::Ref<gx::Image> image,
                                  std::shared_ptr<const gx::Sprite> img, int) {
  // The picture appears after 0.5 s and the label 1 s later, 1.5 s in all; item is checked again
  // after each wait.
  co_await gx::WaitForSeconds{0.5f};
  if (!item) co_return;
  PromoAnim::play(item.get());
  show(image.get(), img);
  co_await gx::WaitForSeconds{1};
  gx::GameObject* slot = item.get();
  if (!slot) co_return;
  for (auto& ch : slot->children())
    if (ch->name() == "Text") ch->SetActive(true);
}

void MainMenuAds::onItemClick(gx::GameObject* item, const std::optional<std::string>& package, gx::GameObject* anim,
                              int type, const std::optional<std::string>& bonusName, int bonusNumber) {
  PromoAnim::play(anim);
  StartCoroutine(runCoroutine(item, package, type, bonusName, bonusNumber));
}

gx::Routine MainMenuAds::runCoroutine(gx::Ref<gx::GameObject> item, std::optional<std::string> package, int type,
                                      std::optional<std::string> bonusName, int bonusNumber) {
  if (type == TYPE_ADS) {
    co_await gx::WaitForSeconds{0.5f};
    std::string link = Sevice::GetAppLink(package.value_or(""), true);
    if (!link.empty()) gx::Platform::OpenURL(link);
    co_return;
  }
  // A bonus is taken once: the slot stops answering at once.
  if (gx::GameObject* slot = item.get())
    if (auto* button = slot->GetComponent<gx::Button>()) button->onClick.removeAllListeners();
  // The slot read "X" + number + name: the player gets exactly that, or the kit says nothing was given.
  if (grantBonus && bonusName)
    grantBonus(*bonusName, bonusNumber);
  else
    gx::Log::warning("MainMenuAds: no game takes the bonus '" + bonusName.value_or("") + "'");
  co_await gx::WaitForSeconds{0.5f};
  gx::GameObject* slot = item.get();
  if (!slot) co_return;
  for (auto& ch : slot->children())
    if (ch->name() == "Image") show(imageOf(ch.get()), taked);
}

}  // namespace gravenix
