// Reading the list from the template and making entries from the name material.
#include "shell/rank/RankList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

namespace {
std::shared_ptr<const Sprite> spriteAt(const Json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) return nullptr;
  return Resources::loadSprite(j[key].get<std::string>());
}
std::vector<std::string> namesAt(const Json& j, const char* key) {
  std::vector<std::string> out;
  if (j.contains(key) && j[key].is_array())
    for (auto& n : j[key])
      if (n.is_string()) out.push_back(n.get<std::string>());
  return out;
}
}  // namespace

template <>
struct FieldCodec<gravenix::RankList::RankPlayer> {
  static void read(gravenix::RankList::RankPlayer& v, const Json& j, LoadContext&) {
    if (!j.is_object()) {
      Log::warning("RankList: an entry is not an object; it shows as an empty row");
      return;
    }
    v.fag = spriteAt(j, "fag");
    v.name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    v.value = j.contains("value") && j["value"].is_number_integer() ? j["value"].get<int>() : 0;
  }
  static Json write(const gravenix::RankList::RankPlayer& v, SaveContext&) {
    return Json{{"fag", v.fag ? Json(v.fag->path) : Json(nullptr)}, {"name", v.name}, {"value", v.value}};
  }
};

template <>
struct FieldCodec<gravenix::RankList::PlayerElement> {
  static void read(gravenix::RankList::PlayerElement& v, const Json& j, LoadContext&) {
    if (!j.is_object()) return;
    v.fag = spriteAt(j, "fag");
    v.listFristName = namesAt(j, "listFristName");
    v.listLastName = namesAt(j, "listLastName");
    v.listFristNameF = namesAt(j, "listFristNameF");
    v.listLastNameF = namesAt(j, "listLastNameF");
  }
  static Json write(const gravenix::RankList::PlayerElement& v, SaveContext&) {
    return Json{{"fag", v.fag ? Json(v.fag->path) : Json(nullptr)},
                {"listFristName", v.listFristName},
                {"listLastName", v.listLastName},
                {"listFristNameF", v.listFristNameF},
                {"listLastNameF", v.listLastNameF}};
  }
};

}  // namespace gx

namespace gravenix {

GX_REGISTER(RankList) { t.field("listPlayer", &RankList::listPlayer).field("list_Element", &RankList::list_Element); }

int RankList::SortByValue(const RankPlayer& p1, const RankPlayer& p2) {
  return p2.value < p1.value ? -1 : p2.value > p1.value ? 1 : 0;
}

void RankList::Awake() {
  auto before = [](const RankPlayer& a, const RankPlayer& b) { return SortByValue(a, b) < 0; };
  if (!std::is_sorted(listPlayer.begin(), listPlayer.end(), before)) {
    gx::Log::warning("RankList on '" + name() + "': listPlayer is not ordered by value; ordering it");
    std::stable_sort(listPlayer.begin(), listPlayer.end(), before);
  }
}

RankList::RankPlayer RankList::getRandom(int point) const {
  if (list_Element.empty()) {
    gx::Log::warning("RankList: no name material; the entry is named \"Player\"");
    return RankPlayer(nullptr, "Player", point);
  }
  const PlayerElement& e =
      list_Element[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(list_Element.size())))];
  bool female = gx::Random::Range(0, 2) == 1;
  const auto& first = female ? e.listFristNameF : e.listFristName;
  const auto& last = female ? e.listLastNameF : e.listLastName;
  std::string name =
      first.empty() ? "Player" : first[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(first.size())))];
  if (!last.empty()) name += " " + last[static_cast<size_t>(gx::Random::Range(0, static_cast<int>(last.size())))];
  return RankPlayer(e.fag, name, point);
}

}  // namespace gravenix
