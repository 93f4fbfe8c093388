// Moves the store's WAL into its database file off the frame path (PrefsCheckpointerDesktop.cpp); the browser
// build has no threads, and there the WAL is checkpointed when it reaches its limit and on close
// (PrefsCheckpointerBrowser.cpp).
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

namespace gx {

class PrefsCheckpointer {
 public:
  explicit PrefsCheckpointer(std::filesystem::path file);
  PrefsCheckpointer(const PrefsCheckpointer&) = delete;
  PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;
  ~PrefsCheckpointer();

  // Asks for a PASSIVE checkpoint soon; returns at once.
  void request();

  // Shared with Save() so an explicit flush never returns early because this one was busy.
  static std::mutex& checkpointMutex() {
    static std::mutex m;
    return m;
  }

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace gx
