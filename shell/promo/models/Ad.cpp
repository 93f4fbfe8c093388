// Reading and writing the older promotion record.
#include "shell/promo/models/Ad.h"

#include "engine/core/Log.h"

namespace gravenix {

namespace {
#define GX_AD_MEMBERS(X) \
  X(id) X(app_name) X(app_des) X(app_url) X(app_image) X(app_banner) X(ad_type) X(ad_priority) X(app_note)
}  // namespace

void to_json(gx::Json& j, const Ad& a) {
  j = gx::Json::object();
#define GX_WRITE(m) j[#m] = a.m;
  GX_AD_MEMBERS(GX_WRITE)
#undef GX_WRITE
}

void from_json(const gx::Json& j, Ad& a) {
  a = Ad{};
  if (!j.is_object()) return;
#define GX_READ(m) \
  if (auto it = j.find(#m); it != j.end() && it->is_string()) a.m = it->get<std::string>();
  GX_AD_MEMBERS(GX_READ)
#undef GX_READ
}

std::optional<Ad> Ad::CreateFromJSON(const std::string& jsonString) {
  auto j = gx::parseJson(jsonString);
  if (!j || !j->is_object()) {
    gx::Log::warning("Ad: the text is not a JSON object; no record read");
    return std::nullopt;
  }
  return j->get<Ad>();
}

#undef GX_AD_MEMBERS

}  // namespace gravenix
