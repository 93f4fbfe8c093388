// Creating, stacking and fading toasts under the UI root.
#include "shell/toasts/Toast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/pools/Pools.h"
#include "shell/ui/UIControl.h"

namespace gravenix {

namespace {
// A pooled entry goes back to its pool; a copy made without pools is gone for good.
void retire(gx::GameObject* go, bool pooled) {
  if (!go) return;
  if (pooled)
    go->SetActive(false);
  else
    gx::Destroy(go);
}

// An idle pool entry when the scene has pools (placed at pos), else a fresh copy of the fallback template.
gx::GameObject* takeOrLoad(Pools::Pool* pool, const Pools::Template* bullet, const std::string& poolName,
                           const std::string& fallback, const std::string& copyName, gx::Vec3 pos, gx::GameObject* ui,
                           bool& pooled) {
  pooled = false;
  if (Pools* pools = Pools::instane.get(); pools && pool && bullet) {
    if (gx::GameObject* entry = pools->GetObjectPool_UI(*pool, *bullet, poolName, ui)) {
      pooled = true;
      entry->transform().setPosition(pos);
      return entry;
    }
  }
  auto prefab = gx::Resources::loadTemplate(fallback);
  if (!prefab) {
    gx::Log::warning("Toast: template \"" + fallback + "\" is missing; nothing shown");
    return nullptr;
  }
  gx::GameObject* copy = gx::Instantiate(*prefab, pos, 0.f, ui);
  if (copy) copy->setName(copyName);
  return copy;
}
}  // namespace

namespace {

gx::GameObject* loadUnder(const char* path, gx::GameObject* uiRoot) {
  auto prefab = gx::Resources::loadTemplate(path);
  if (!prefab) {
    gx::Log::warning(std::string("Toast: template \"") + path + "\" is missing; nothing shown");
    return nullptr;
  }
  return gx::Instantiate(prefab, uiRoot);
}

gx::Text* labelOf(gx::GameObject* go, const char* who) {
  gx::Text* t = go ? go->GetComponentInChildren<gx::Text>(true) : nullptr;
  if (!t) gx::Log::warning(std::string("Toast: ") + who + " has no text label");
  return t;
}

gx::Text* childLabel(gx::GameObject* go, int index, const char* who) {
  gx::GameObject* ch = go->child(index);
  gx::Text* t = ch ? ch->GetComponentInChildren<gx::Text>(true) : nullptr;
  if (!t) gx::Log::warning(std::string("Toast: ") + who + " has no text label at child " + std::to_string(index));
  return t;
}

void setLabel(gx::Text* t, const std::string& s, gx::Color c) {
  if (!t) return;
  t->setText(s);
  t->setColor(c);
}

}  // namespace

void Toast::shiftDown(gx::GameObject* uiRoot, float dy) {
  std::vector<gx::GameObject*> toasts;
  for (auto& ch : uiRoot->children())
    if (ch->tag().find("Toast") != std::string::npos) toasts.push_back(ch.get());
  for (gx::GameObject* t : toasts) {
    gx::Vec3 p = t->transform().position();
    t->transform().setPosition({p.x, p.y - dy, p.z});
  }
}

float Toast::delayBeforeFade(float duration, const char* who) {
  if (!std::isfinite(duration)) {
    gx::Log::warning(std::string("Toast: ") + who + " duration is not a number; fading at once");
    return 0;
  }
  return std::max(0.f, duration - fadeTime);
}

void Toast::fadeOut(gx::GameObject* toast, float delay, bool resetOpacity, bool pooled) {
  auto* group = toast->GetComponent<gx::CanvasGroup>();
  if (!group) {
    // Without a group the toast could never fade and would stay for good.
    gx::Log::warning("Toast: '" + toast->name() + "' has no canvas group; one is added");
    group = toast->AddComponent<gx::CanvasGroup>();
  }
  // A reused toast must not be caught by what is left of an earlier fade.
  gx::FluentTween::Kill(toast);
  gx::FluentTween::Kill(group);
  if (resetOpacity) group->groupAlpha = 1;
  gx::Ref<gx::GameObject> self(toast);
  gx::DOFade(static_cast<gx::Fadeable*>(group), 0.f, fadeTime).SetDelay(delay).OnComplete([self, pooled] {
    retire(self.get(), pooled);
  });
}

void Toast::show(const std::string& str, gx::Color color) {
  gx::GameObject* ui = UIControl::root();
  if (!ui) return;
  bool pooled = false;
  Pools* pools = Pools::instane.get();
  gx::GameObject* toast = takeOrLoad(pools ? &pools->UI_Toast : nullptr, pools ? &pools->toast : nullptr, "Toast",
                                     "Pelmora/Toast2", "Toast", gx::Vec3::zero(), ui, pooled);
  if (!toast) return;
  setLabel(labelOf(toast, "the plain toast"), str, color);
  toast->SetActive(true);
  shiftDown(ui, shiftOneLine);
  fadeOut(toast, showTime, true, pooled);
}

void Toast::showToast2(const std::string& content, gx::Color color_text, gx::Color color_bg, float duration) {
  gx::GameObject* ui = UIControl::root();
  if (!ui) return;
  gx::GameObject* toast = loadUnder("Pelmora/Toast3", ui);
  if (!toast) return;
  toast->setName("Toast");
  setLabel(childLabel(toast, 0, "the coloured toast"), content, color_text);
  if (auto* bg = toast->GetComponent<gx::Image>())
    bg->setColor(color_bg);
  else
    gx::Log::warning("Toast: the coloured toast has no background image");
  shiftDown(ui, shiftOneLine);
  fadeOut(toast, delayBeforeFade(duration, "showToast2"), true, false);
}

void Toast::showToastTwoRow(const std::string& title, const std::string& content, gx::Color color_title,
                            gx::Color color_content, float duration, bool isShowClose) {
  gx::GameObject* ui = UIControl::root();
  if (!ui) return;
  gx::GameObject* toast = loadUnder("Pelmora/ToastTwoRow", ui);
  if (!toast) return;
  toast->setName("Toast");
  setLabel(childLabel(toast, 0, "the two-line toast"), title, color_title);
  setLabel(childLabel(toast, 1, "the two-line toast"), content, color_content);
  if (gx::GameObject* close = toast->child(2)) {
    close->SetActive(isShowClose);
    if (auto* button = close->GetComponent<gx::Button>()) {
      gx::Ref<gx::GameObject> self(toast);
      button->onClick.addListener(*toast, [self] {
        if (gx::GameObject* go = self.get()) gx::Destroy(go);
      });
    }
  } else {
    gx::Log::warning("Toast: the two-line toast has no close button at child 2");
  }
  shiftDown(ui, shiftTwoRow);
  fadeOut(toast, delayBeforeFade(duration, "showToastTwoRow"), false, false);
}

void Toast::showInfo(gx::Vec3 pos, int value) {
  gx::GameObject* ui = UIControl::root();
  if (!ui) return;
  bool pooled = false;
  Pools* pools = Pools::instane.get();
  gx::GameObject* info = takeOrLoad(pools ? &pools->UI_ToastInfo : nullptr, pools ? &pools->toastInfo : nullptr,
                                    "toastInfo", "Pelmora/ToastInfo", "toastInfo (notpool)", pos, ui, pooled);
  if (!info) return;
  info->transform().setPosition(pos);
  info->SetActive(true);
  if (value < 0)
    setLabel(labelOf(info, "the floating number"), std::to_string(value), infoNegative);
  else
    setLabel(labelOf(info, "the floating number"), "+" + std::to_string(value), infoPositive);
  gx::FluentTween::Kill(info);
  gx::Ref<gx::GameObject> self(info);
  gx::DOLocalMoveY(info, infoRise, infoTime)
      .SetRelative()
      .SetEase(gx::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([self, pooled] { retire(self.get(), pooled); });
}

}  // namespace gravenix
