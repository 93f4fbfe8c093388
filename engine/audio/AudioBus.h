// A mixing bus of the audio manager: one mute switch and one volume for every sound group routed to it.
#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"

namespace gx {

struct AudioBus {
  std::string name;
  float volume = 1;
  bool muted = false;
};

template <>
struct FieldCodec<AudioBus> {
  static void read(AudioBus& v, const Json& j, LoadContext& ctx);
  static Json write(const AudioBus& v, SaveContext& ctx);
};

}  // namespace gx
