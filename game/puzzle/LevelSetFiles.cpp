// Reads and writes the five level resources, one level line per text line.
#include "game/puzzle/LevelSetFiles.h"

#include "game/puzzle/LevelWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gravenix::puzzle {

std::string LevelSetFiles::path(const std::string& dir, int difficulty) {
  return (std::filesystem::path(dir) / (std::to_string(difficulty) + ".txt")).string();
}

void LevelSetFiles::write(const std::string& dir, const LevelSet& set) {
  std::filesystem::create_directories(dir);
  for (std::size_t d = 0; d < set.size(); ++d) {
    std::string text;
    for (const Level& level : set[d]) text += LevelWriter::write(level) + "\n";
    // Write beside the target and rename, so an interrupted run never leaves half a file.
    const std::string target = path(dir, int(d));
    const std::string temp = target + ".tmp";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out) throw std::runtime_error("cannot write " + temp);
    }
    std::filesystem::rename(temp, target);
  }
}

std::string LevelSetFiles::readText(const std::string& dir, int difficulty) {
  const std::string file = path(dir, difficulty);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace gravenix::puzzle
