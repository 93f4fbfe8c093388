// The local game-services stand-in's screens: sign-in sheet, welcome banner, leaderboard and achievement lists.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/social/GameServicesPresenter.h"

namespace gravenix {

// Lives on its own screen-space canvas that survives scene loads and sorts above every game canvas, as a
// provider's screens cover the game. Made on first need by the stand-in; safe without a display.
class ServiceOverlay : public gx::Component, public gx::GameServicesPresenter {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr float kBannerSlide = 0.35f;  // real seconds in and out
  static constexpr float kBannerStay = 2.f;

  // The live overlay, made (with its canvas) when there is none.
  static ServiceOverlay* ensure();
  static ServiceOverlay* current() { return instance_.get(); }
  // Makes this the screens the game-services stand-in asks for, so the engine never depends on the kit's
  // UI code. Called by registerShellTypes().
  static void installPresenter();

  std::weak_ptr<const void> presenterLifetime() const override { return lifetime(); }
  void askSignIn(std::function<void(bool signIn)> answer) override;
  void showWelcome(const std::string& playerName) override;
  void showLeaderboards(const std::map<std::string, std::int64_t>& bests, const std::string& onlyId) override;
  void showAchievements(const std::map<std::string, gx::SocialAchievement>& records) override;

 private:
  // A full-screen screen under the overlay: a dimmed backdrop that takes every touch, and a rounded panel.
  gx::GameObject* openScreen(const std::string& name, gx::Vec2 panelSize);
  void closeChild(const std::string& name);
  static inline gx::Ref<ServiceOverlay> instance_;
};

}  // namespace gravenix
