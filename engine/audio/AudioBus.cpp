// Reading and writing a mixing bus as data.
#include "engine/audio/AudioBus.h"

#include "engine/audio/AudioDataFields.h"
#include "engine/core/Log.h"

namespace gx {

// Converts a bus to and from a JSON object; reading resets the bus first, so a non-object entry
// leaves the defaults instead of old values.
void FieldCodec<AudioBus>::read(AudioBus& v, const Json& j, LoadContext&) {
  v = AudioBus{};
  std::string what = audiodata::describe("bus", j);
  if (!j.is_object()) {
    Log::warning("MasterAudio: " + what + " is not an object; skipped");
    return;
  }
  v.name = audiodata::readString(j, "name", what);
  // Clamped to 0 to 1, so 1.5 is read as 1.
  v.volume = audiodata::readNumber(j, "volume", what, 1, 0, 1);
  v.muted = audiodata::readBool(j, "muted", what, false);
}

Json FieldCodec<AudioBus>::write(const AudioBus& v, SaveContext&) {
  Json o = Json::object();
  o["name"] = v.name;
  o["volume"] = v.volume;
  o["muted"] = v.muted;
  return o;
}

}  // namespace gx
