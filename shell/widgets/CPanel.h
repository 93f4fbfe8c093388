// A panel that shows and hides itself with named clips, played on real time so they run under a pause.
#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace gravenix {

class CPanel : public gx::Component {
 public:
  // How many panels are playing a clip right now.
  static inline int uiAnimation = 0;

  bool freez = false;
  // Clip names; empty means the panel shows or hides at once.
  std::string hide, show;
  std::string currentClip;
  gx::Ref<gx::Animation> anim;

  bool isPlaying() const { return _isPlaying; }
  void setIsPlaying(bool on);

  void SetVisible(bool visible, bool immediate = false);
  void Play(const std::string& clip);
  // Like Play, but not while a clip is already playing.
  void PlayClip(const std::string& clip);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  gx::Routine playClip(std::string clip);
  bool _isPlaying = false;
};

}  // namespace gravenix
