// Fuzz harness: a downloaded cross-promotion list is checked by its holder and laid into the main menu's slots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "shell/ShellTypes.h"
#include "shell/links/Sevice.h"
#include "shell/promo/LoadListAds.h"
#include "shell/promo/MainMenuAds.h"
#include "shell/promo/appaditem.h"

namespace {
using gravenix::LoadListAds;

// A slot as the menu scenes make it: a button with an "Image" and a "Text" child.
gx::GameObject* slot(gx::GameObject* parent, const std::string& name) {
  gx::GameObject* s = gx::GameObject::create(name, parent);
  s->AddComponent<gx::RectTransform>();
  s->AddComponent<gx::Image>();
  s->AddComponent<gx::Button>();
  s->AddComponent<gravenix::appaditem>();
  gx::GameObject::create("Image", s)->AddComponent<gx::Image>();
  gx::GameObject* t = gx::GameObject::create("Text", s);
  t->AddComponent<gx::Text>();
  t->SetActive(false);
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gx::Log::setEcho(false);
  gravenix::registerShellTypes();
  gravenix::Sevice::setPlatform({gravenix::Sevice::RuntimePlatform::Android, "com.pelmora.gravenix", "1.0.0", {}});
  // Icon addresses come from the input: every request goes to a closed loopback port instead of the world.
  for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
    setenv(v, "http://127.0.0.1:9", 1);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  // A tapped slot's store page is only recorded, never opened.
  setenv("GX_NO_OPEN_URL", "1", 1);
  gx::Platform::setHeadless(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gx::Engine::reset();
  gx::Random::seed(7);
  LoadListAds::resetForTests();
  // Not a web address: the holder's own fetch on its first frame is refused without touching the network.
  LoadListAds::hostName = "fuzz:list";
  auto* holder = gx::GameObject::create("LoadListAds")->AddComponent<LoadListAds>();
  size_t kept = holder->Processjson(std::string(reinterpret_cast<const char*>(data), size));
  if (kept > LoadListAds::limits.maxApps || (holder->Appdata && holder->Appdata->listApp.size() != kept))
    __builtin_trap();

  gx::GameObject* row = gx::GameObject::create("row");
  auto* menu = row->AddComponent<gravenix::MainMenuAds>();
  for (int i = 0; i < 4; ++i) menu->listApp.emplace_back(slot(row, "slot" + std::to_string(i)));
  menu->listBous.push_back({"Coins", nullptr, 5, 10});
  menu->LoadAppsToUI();
  // The slots' taps: each opens a store page for its package or takes its bonus.
  for (auto& ref : menu->listApp)
    if (gx::GameObject* s = ref.get())
      if (auto* button = s->GetComponent<gx::Button>()) button->onClick.invoke();
  for (int i = 0; i < 3; ++i) gx::Engine::get().step(0.5f);

  gx::WebRequest::shutdown();
  gx::PlayerPrefs::DeleteAll();
  gx::Platform::reset();
  gx::Platform::setHeadless(true);
  LoadListAds::resetForTests();
  gx::Engine::reset();
  gx::Log::take();
  return 0;
}
