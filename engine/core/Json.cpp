// Compact writing and non-throwing parsing for gx::Json.
#include "engine/core/Json.h"

#include <algorithm>
#include <atomic>

namespace gx {

std::string writeCompact(const Json& j) {
  // Replacing bad UTF-8 keeps the writer from throwing on strings that came from outside.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
// Copying, comparing and writing a Json recurse once per level, so a file nested a few thousand deep
// (never written by us, easily made by hand) would overflow the stack long after parsing. The
// depth is measured on the text, skipping strings, before the parser builds anything.
std::size_t nestingOf(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::atomic<std::size_t> parseCount{0};
}  // namespace

std::size_t parseJsonCalls() { return parseCount.load(); }

std::optional<Json> parseJson(std::string_view text, std::string* error) {
  ++parseCount;
  if (nestingOf(text) > kMaxJsonDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace gx
