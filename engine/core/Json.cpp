// Compact writing and non-throwing parsing for gx::Json.
#include "engine/core/Json.h"

namespace gx {

std::string writeCompact(const Json& j) {
    // Replacing bad UTF-8 keeps the writer from throwing on strings that came from outside.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

} // namespace gx
