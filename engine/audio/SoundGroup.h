// A named sound of the audio manager: its variations, how one is chosen, its volume, bus and voice pool size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

struct SoundGroup {
  enum class Order { Random, InOrder };

  std::string name;
  std::string bus;  // "" plays outside every bus
  float volume = 1;
  std::vector<std::string> variations;  // audio resource paths
  Order order = Order::Random;
  int voices = 4;  // instances that may sound at once; the oldest is cut off for a new one

  // Filled when the manager loads its sounds.
  std::vector<std::shared_ptr<const AudioClip>> clips;

  // The next variation to play, or null when none of them loaded.
  std::shared_ptr<const AudioClip> pick();

 private:
  size_t next_ = 0;
};

// Read leniently: a bad entry logs and reads as a group without a name, which the manager skips.
template <>
struct FieldCodec<SoundGroup> {
  static void read(SoundGroup& v, const Json& j, LoadContext& ctx);
  static Json write(const SoundGroup& v, SaveContext& ctx);
};

}  // namespace gx
