// Choosing a sound group's variation and reading a group from data.
#include "engine/audio/SoundGroup.h"

#include "engine/audio/AudioDataFields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace gx {

// Picks a group's clip and converts groups to and from JSON. Both orders share one cursor: pick()
// stores the index after the one it returned, so three clips played in order give 0, 1, 2, 0. The
// codec covers the settings alone; clips and the cursor are runtime state that write() leaves out.
std::shared_ptr<const AudioClip> SoundGroup::pick() {
  if (clips.empty()) return nullptr;
  size_t n = clips.size();
  // The modulo keeps a cursor from a longer list in bounds after clips shrinks: 2 becomes 0 with
  // two clips.
  size_t i = order == Order::Random ? static_cast<size_t>(Random::Range(0, static_cast<int>(n))) : next_ % n;
  next_ = (i + 1) % n;
  return clips[i];
}

void FieldCodec<SoundGroup>::read(SoundGroup& v, const Json& j, LoadContext&) {
  // Reset first, so an entry that isn't an object leaves an empty name.
  v = SoundGroup{};
  std::string what = audiodata::describe("sound group", j);
  if (!j.is_object()) {
    Log::warning("MasterAudio: " + what + " is not an object; skipped");
    return;
  }
  v.name = audiodata::readString(j, "name", what);
  v.bus = audiodata::readString(j, "bus", what);
  v.volume = audiodata::readNumber(j, "volume", what, 1, 0, 1);
  v.variations = audiodata::readStrings(j, "variations", what);
  std::string order = audiodata::readString(j, "order", what, "random");
  if (order == "inOrder")
    v.order = SoundGroup::Order::InOrder;
  else if (order != "random")
    Log::warning("MasterAudio: \"order\" of " + what + " is \"" + order +
                 "\", not \"random\" or \"inOrder\"; using random");
  v.voices = audiodata::readInt(j, "voices", what, 4, 1, 64);
}

Json FieldCodec<SoundGroup>::write(const SoundGroup& v, SaveContext&) {
  Json o = Json::object();
  o["name"] = v.name;
  o["bus"] = v.bus;
  o["volume"] = v.volume;
  o["variations"] = v.variations;
  o["order"] = v.order == SoundGroup::Order::InOrder ? "inOrder" : "random";
  o["voices"] = v.voices;
  return o;
}

}  // namespace gx
