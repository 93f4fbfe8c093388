// Reading and writing a playlist as data.
#include "engine/audio/Playlist.h"

#include "engine/audio/AudioDataFields.h"
#include "engine/core/Log.h"

namespace gx {

// Resets v first, so an entry that isn't an object leaves an empty name, which configure() then
// skips with a warning of its own.
void FieldCodec<Playlist>::read(Playlist& v, const Json& j, LoadContext&) {
  v = Playlist{};
  std::string what = audiodata::describe("playlist", j);
  if (!j.is_object()) {
    Log::warning("MasterAudio: " + what + " is not an object; skipped");
    return;
  }
  v.name = audiodata::readString(j, "name", what);
  v.songs = audiodata::readStrings(j, "songs", what);
  v.loop = audiodata::readBool(j, "loop", what, true);
  v.crossfade = audiodata::readNumber(j, "crossfade", what, 0, 0, 60);
  v.playOnStart = audiodata::readBool(j, "playOnStart", what, true);
}

// Uses the same keys as read() and writes defaults too; a field added to one must be added to the
// other to survive saving.
Json FieldCodec<Playlist>::write(const Playlist& v, SaveContext&) {
  Json o = Json::object();
  o["name"] = v.name;
  o["songs"] = v.songs;
  o["loop"] = v.loop;
  o["crossfade"] = v.crossfade;
  o["playOnStart"] = v.playOnStart;
  return o;
}

}  // namespace gx
