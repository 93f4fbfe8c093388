// Lenient readers for the audio manager's data entries, shared by groups, buses and playlists.
#include "engine/audio/AudioDataFields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace gx::audiodata {

// Reads single fields from a data entry without failing the load. A missing key quietly gives the
// default, a value of the wrong type gives the default with a warning, and a number out of range
// is clamped with a warning. describe makes the label that callers pass on as what, so that a
// warning can name its entry.
std::string describe(const char* kind, const Json& j) {
  if (j.is_object()) {
    auto it = j.find("name");
    if (it != j.end() && it->is_string()) return std::string(kind) + " '" + it->get<std::string>() + "'";
  }
  return std::string("a ") + kind + " entry";
}

std::string readString(const Json& j, const char* key, const std::string& what, std::string def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (it->is_string()) return it->get<std::string>();
  Log::warning("MasterAudio: \"" + std::string(key) + "\" of " + what + " is not a string; using \"" + def + "\"");
  return def;
}

float readNumber(const Json& j, const char* key, const std::string& what, float def, float lo, float hi) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    Log::warning("MasterAudio: \"" + std::string(key) + "\" of " + what + " is not a number; using " +
                 std::to_string(def));
    return def;
  }
  float v = it->get<float>();
  // Only values from the data are clamped; def is returned as it stands, even if it lies outside
  // lo to hi.
  if (v < lo || v > hi) {
    float c = std::clamp(v, lo, hi);
    Log::warning("MasterAudio: \"" + std::string(key) + "\" of " + what + " is " + std::to_string(v) + ", outside " +
                 std::to_string(lo) + " to " + std::to_string(hi) + "; using " + std::to_string(c));
    return c;
  }
  return v;
}

int readInt(const Json& j, const char* key, const std::string& what, int def, int lo, int hi) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  // A number written as 3.0 counts as floating point and is refused, even though its value is
  // whole.
  if (!it->is_number_integer()) {
    Log::warning("MasterAudio: \"" + std::string(key) + "\" of " + what + " is not a whole number; using " +
                 std::to_string(def));
    return def;
  }
  // Compared as long long before narrowing, so 5000000000 is clamped to hi instead of wrapping to
  // some other int.
  long long v = it->get<long long>();
  if (v < lo || v > hi) {
    int c = static_cast<int>(std::clamp<long long>(v, lo, hi));
    Log::warning("MasterAudio: \"" + std::string(key) + "\" of " + what + " is " + std::to_string(v) + ", outside " +
                 std::to_string(lo) + " to " + std::to_string(hi) + "; using " + std::to_string(c));
    return c;
  }
  return static_cast<int>(v);
}

bool readBool(const Json& j, const char* key, const std::string& what, bool def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  // Only true and false are accepted; 0 and 1 get the warning and the default.
  if (it->is_boolean()) return it->get<bool>();
  Log::warning("MasterAudio: \"" + std::string(key) + "\" of " + what + " is not true or false; using " +
               (def ? "true" : "false"));
  return def;
}

std::vector<std::string> readStrings(const Json& j, const char* key, const std::string& what) {
  std::vector<std::string> out;
  auto it = j.find(key);
  if (it == j.end()) return out;
  if (!it->is_array()) {
    Log::warning("MasterAudio: \"" + std::string(key) + "\" of " + what + " is not a list; ignored");
    return out;
  }
  // Order and duplicates are kept, but a dropped entry moves the later ones up, so positions may
  // differ from the data.
  for (auto& e : *it) {
    if (e.is_string())
      out.push_back(e.get<std::string>());
    else
      Log::warning("MasterAudio: an entry of \"" + std::string(key) + "\" of " + what + " is not a string; skipped");
  }
  return out;
}

}  // namespace gx::audiodata
