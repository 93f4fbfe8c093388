// An ordered list of sound groups played one after another as music, optionally looping and crossfading.
#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace gx {

struct Playlist {
  std::string name;
  std::vector<std::string> songs;  // sound group names
  bool loop = true;
  float crossfade = 0;  // seconds of overlap between two songs; 0 cuts
  bool playOnStart = true;
};

template <>
struct FieldCodec<Playlist> {
  static void read(Playlist& v, const Json& j, LoadContext& ctx);
  static Json write(const Playlist& v, SaveContext& ctx);
};

}  // namespace gx
