// Fuzz harness: the store opened on a file of arbitrary bytes, read, written and reopened.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {
fs::path dir() {
  static const fs::path d = fs::temp_directory_path() / ("gx-store-fuzz-" + std::to_string(::getpid()));
  return d;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gx::Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  fs::remove_all(dir(), ec);
  fs::create_directories(dir(), ec);
  {
    std::ofstream out(dir() / gx::PlayerPrefs::fileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  gx::PlayerPrefs::open(dir());
  (void)gx::PlayerPrefs::GetInt("levelPassed0");
  (void)gx::PlayerPrefs::GetString("name");
  gx::PlayerPrefs::SetInt("fuzz", 7);
  gx::PlayerPrefs::close();
  gx::PlayerPrefs::DeleteAll();
  // What was just written must come back, whatever the file held before.
  gx::PlayerPrefs::open(dir());
  if (gx::PlayerPrefs::isOpen() && gx::PlayerPrefs::GetInt("fuzz") != 7) __builtin_trap();
  gx::PlayerPrefs::close();
  gx::PlayerPrefs::DeleteAll();
  fs::remove_all(dir(), ec);
  gx::Log::take();
  return 0;
}
