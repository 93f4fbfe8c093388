// Lenient readers for the audio manager's data entries: a wrong value logs one line and keeps the default.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"

namespace gx::audiodata {

// The entry's own words for log lines: "sound group 'win'" or "a sound group entry".
std::string describe(const char* kind, const Json& j);

std::string readString(const Json& j, const char* key, const std::string& what, std::string def = "");
float readNumber(const Json& j, const char* key, const std::string& what, float def, float lo, float hi);
int readInt(const Json& j, const char* key, const std::string& what, int def, int lo, int hi);
bool readBool(const Json& j, const char* key, const std::string& what, bool def);
// Non-string entries are dropped with a log line.
std::vector<std::string> readStrings(const Json& j, const char* key, const std::string& what);

}  // namespace gx::audiodata
