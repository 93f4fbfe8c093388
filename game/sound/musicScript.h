// The persistent music object's behaviour: the game's own audio sources, the cool-down clock and the back key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "game/common/SceneNames.h"

namespace gravenix {

class musicScript : public gx::Component {
 public:
  // The persistent music object has started once in this process.
  static inline bool loaded = false;
  // One-shot effect sources made here, oldest first.
  std::vector<gx::Ref<gx::AudioSource>> asgroups;
  // Interstitial cool-down in seconds.
  static inline int nTick = 0;

  // Scene loaded in the background when the first music object starts.
  static constexpr const char* kMainMenuScene = scenes::kMainMenuPath;

  // The persistent music object leads the back key through the scenes; a play controller then leaves it alone.
  static bool leadsBackKey() { return static_cast<bool>(current_); }
  // How the game's own effects stop when the back key leaves a scene, given by the game manager above
  // the music object, which needs to know nothing of it. A plain function: it keeps no object that
  // could be gone when it is called.
  static inline void (*stopEffects)() = nullptr;
  // Off when the run was asked to open another scene directly (the command line's --scene).
  static inline bool openMainMenuAtStart = true;

  void Start() override;
  void Update() override;

  // The one place where the game's own audio makes sources; null when clip is null.
  gx::AudioSource* PlayAudioClip(std::shared_ptr<const gx::AudioClip> clip, bool isloop);

  // A clip's name: the last part of its resource path ("sound/click" -> "click").
  static std::string clipName(const gx::AudioClip& clip);

 private:
  gx::Routine recycle();
  gx::Routine tick();
  void onBackKey();

  bool persistent_ = false;  // false for a later music object, which stays inert
  int recycling_ = 0;        // the trimming routine's id, running while one-shots pile up
  static inline gx::Ref<musicScript> current_;
};

}  // namespace gravenix
