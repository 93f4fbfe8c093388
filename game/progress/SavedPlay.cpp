// The kept play as a small JSON entry: the level's fingerprint, the moves made and the moves taken back.
#include "game/progress/SavedPlay.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/board/Board.h"
#include "game/progress/GameData.h"
#include "game/puzzle/LevelWriter.h"

namespace gravenix {

namespace {
// Tells a kept play from one of a level line that has since changed under the same index.
std::string fingerprint(const puzzle::Level& level) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : puzzle::LevelWriter::write(level)) h = (h ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

gx::Json movesJson(const std::vector<MadeMove>& moves) {
  gx::Json out = gx::Json::array();
  for (const MadeMove& m : moves) out.push_back(gx::Json::array({m.block, m.from, m.to}));
  return out;
}

bool readMoves(const gx::Json& node, std::vector<MadeMove>& out) {
  if (!node.is_array()) return false;
  for (const gx::Json& m : node) {
    if (!m.is_array() || m.size() != 3) return false;
    for (const gx::Json& v : m)
      if (!v.is_number_integer()) return false;
    out.push_back({m[0].get<int>(), m[1].get<int>(), m[2].get<int>()});
  }
  return true;
}

bool current(int& d, int& i) {
  const GameData& gd = GameData::getInstance();
  d = GameData::difficulty;
  i = gd.cLevel;
  return !gd.isTesting && GameData::isValidLevel(d, i);
}
}  // namespace

std::string SavedPlay::key(int difficulty, int level) {
  return "play_" + std::to_string(difficulty) + "_" + std::to_string(level);
}

void SavedPlay::keep(const Board& board) {
  int d = 0, i = 0;
  if (!current(d, i) || !board.loaded()) return;
  const MoveHistory& h = board.history();
  if (board.won() || board.hinted() || (h.empty() && !h.canRedo())) {
    forget(d, i);
    return;
  }
  gx::Json j = gx::Json::object();
  j["level"] = fingerprint(board.start());
  j["made"] = movesJson(h.made());
  j["undone"] = movesJson(h.undone());
  gx::PlayerPrefs::SetString(key(d, i), j.dump());
}

void SavedPlay::forget(int difficulty, int level) {
  if (gx::PlayerPrefs::HasKey(key(difficulty, level))) gx::PlayerPrefs::DeleteKey(key(difficulty, level));
}

void SavedPlay::forgetCurrent() {
  int d = 0, i = 0;
  if (current(d, i)) forget(d, i);
}

bool SavedPlay::inProgress(int difficulty, int level) {
  return gx::PlayerPrefs::kindOf(key(difficulty, level)) == gx::PlayerPrefs::Kind::String;
}

bool SavedPlay::resume(Board& board) {
  int d = 0, i = 0;
  if (!current(d, i) || !board.loaded() || !inProgress(d, i)) return false;
  const std::string k = key(d, i);
  auto drop = [&](const std::string& why) {
    gx::Log::warning("SavedPlay: the kept play of level " + std::to_string(i) + " of difficulty " +
                     std::to_string(d) + " is dropped (" + why + "); the level starts afresh");
    gx::PlayerPrefs::DeleteKey(k);
    return false;
  };
  auto j = gx::parseJson(gx::PlayerPrefs::GetString(k));
  if (!j || !j->is_object()) return drop("not a JSON object");
  std::vector<MadeMove> made, undone;
  if (!j->contains("made") || !readMoves((*j)["made"], made) || !j->contains("undone") ||
      !readMoves((*j)["undone"], undone))
    return drop("its moves are unreadable");
  if (!j->contains("level") || !(*j)["level"].is_string() ||
      (*j)["level"].get<std::string>() != fingerprint(board.start()))
    return drop("it was kept for another version of the level");
  if (std::string why = board.restore(made, undone); !why.empty()) return drop(why);
  return true;
}

}  // namespace gravenix
