// A button's click sound: a random clip of its own list, on a source made at the first click.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace gravenix {

class ButtonSound : public gx::Component {
 public:
  std::vector<std::shared_ptr<const gx::AudioClip>> audioList;
  gx::Ref<gx::AudioSource> audioSource;

  void Start() override;
  void OnClick();
};

}  // namespace gravenix
