// Checks scene and template files against the registered types, so a broken binding fails a test, not a player.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace gx {

class DataCheck {
 public:
  // Every problem of a scene file ({"objects": [...]}), in file order; empty when everything resolves:
  // component types, field keys, field values, object references, template and resource paths, and the
  // methods that {"target", "method"} bindings call. References start at a root object's name.
  static std::vector<std::string> scene(const Json& data, const std::string& where);
  // The same for a template file, whose references start at its root (".").
  static std::vector<std::string> objectTemplate(const Json& data, const std::string& where);
  // Whether a JSON file's data is an object template rather than other data kept as JSON.
  static bool looksLikeTemplate(const Json& data);
};

}  // namespace gx
