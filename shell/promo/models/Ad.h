// A promotion record of the kit's older list format; kept as a library piece, read with the JSON reader.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace gravenix {

class Ad {
 public:
  std::string id, app_name, app_des, app_url, app_image, app_banner, ad_type, ad_priority, app_note;

  // Absent (with a log line) for text that is not a JSON object; members that are missing or not text read empty.
  static std::optional<Ad> CreateFromJSON(const std::string& jsonString);
};

void to_json(gx::Json& j, const Ad& a);
void from_json(const gx::Json& j, Ad& a);

}  // namespace gravenix
