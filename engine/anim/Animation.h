// Plays named clips on its object, on game time, one at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

namespace gx {

class Animation : public Component {
 public:
  // Plays the default clip when the object starts.
  bool playAutomatically = true;

  void Start() override;
  void Update() override;

  // Adds or replaces a clip under name (the clip's own name when empty).
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = "");
  void RemoveClip(const std::string& name);
  std::shared_ptr<const AnimationClip> GetClip(const std::string& name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The default clip: the one named by defaultClip, else the first added.
  std::string defaultClip;
  const AnimationState* defaultState() const;

  // Stops the others and plays this one from its state's time (0 unless set). False for unknown names.
  bool Play(const std::string& name);
  bool Play();
  // Stops every clip and rewinds it.
  void Stop();
  void Stop(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;
  // Null, with a log line, for unknown names.
  AnimationState* state(const std::string& name);
  // Writes the playing clips at their current times onto the object now.
  void Sample();

  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

 private:
  AnimationState* find(const std::string& name) const;
  void sampleState(const AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> states_;
  bool warnedNoFade_ = false;
};

}  // namespace gx
