// Persistent key-value store for settings and progress, readable and writable from the frame loop.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gx {

// Reads come from memory. Each write is appended to an SQLite WAL at once, which survives a killed
// process without an fsync on the frame path; Save() adds the fsync that also survives power loss.
// Until open() succeeds, and after any failure to use the file, the store keeps working in memory.
class PlayerPrefs {
 public:
  // Loads dataDir/prefs.sqlite, which becomes the truth: values held only in memory are dropped.
  // A corrupt file is moved aside and replaced by an empty store. Never throws.
  static void open(const std::filesystem::path& dataDir);
  // Flushes and closes the file; values stay readable and further writes go to memory only.
  static void close();
  static bool isOpen();

  // Whether changes reach the file. ReadOnly: the file could not be opened for writing (a read-only
  // folder, a full disk at start) and what it held was read; WriteFailing: writes stopped working
  // during the run (kept in memory and written again once a write succeeds).
  enum class Status { Closed, Saving, ReadOnly, WriteFailing };
  static Status status();
  // True when the player's progress cannot be saved right now (ReadOnly or WriteFailing), so the
  // game can tell them once.
  static bool isReadOnly();
  static std::filesystem::path dataDir();

  // A key holding another type reads as the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  // Several integers written together: the file holds all of them or none, whenever the process dies.
  // Memory holds them all at once; if the file refuses them, they are written again together later.
  static void SetInts(const std::vector<std::pair<std::string, int>>& values);
  // Called after each row is written to the file (tests stop the process there).
  static void setRowWrittenHookForTests(std::function<void(const std::string& key)> hook);

  enum class Kind { None, Int, Float, String };
  // What a key holds, so tools can show stored values with their own type.
  static Kind kindOf(const std::string& key);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Checkpoints the WAL into the database file and syncs it; may block, so not per frame.
  static void Save();

  static constexpr const char* fileName = "prefs.sqlite";
};

}  // namespace gx
