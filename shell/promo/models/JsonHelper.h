// Reading and writing bare JSON arrays through a wrapper record with one member "items".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace gravenix {

class JsonHelper {
 public:
  static std::string WrapArray(const std::string& jsonArray) { return "{ \"items\": " + jsonArray + "}"; }

  template <class T>
  static std::vector<T> FromJson(const std::string& jsonArray) {
    return FromJsonWrapped<T>(WrapArray(jsonArray));
  }

  // Empty, with a log line, when the text is not a wrapper whose "items" is an array of readable elements.
  template <class T>
  static std::vector<T> FromJsonWrapped(const std::string& jsonObject) {
    auto j = gx::parseJson(jsonObject);
    if (!j || !j->is_object() || !j->contains("items") || !(*j)["items"].is_array()) {
      gx::Log::warning("JsonHelper: the text has no \"items\" array; nothing read");
      return {};
    }
    try {
      return (*j)["items"].template get<std::vector<T>>();
    } catch (const std::exception& e) {
      gx::Log::warning(std::string("JsonHelper: the items cannot be read: ") + e.what());
      return {};
    }
  }

  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    gx::Json j = gx::Json::object();
    j["items"] = array;
    return prettyPrint ? j.dump(4) : j.dump();
  }
};

}  // namespace gravenix
