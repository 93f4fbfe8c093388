// Runs PASSIVE checkpoints on a thread and a connection of its own, so the fsyncs they need never land on a frame.
#include "engine/store/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <condition_variable>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/PrefsFile.h"

namespace gx {

struct PrefsCheckpointer::Worker {
  explicit Worker(std::filesystem::path f) : file(std::move(f)) {}
  void run();

  std::filesystem::path file;
  std::mutex mutex;
  std::condition_variable wake;
  bool pending = false;
  bool stop = false;
  std::thread thread;
};

PrefsCheckpointer::PrefsCheckpointer(std::filesystem::path file) : worker_(std::make_unique<Worker>(std::move(file))) {
  worker_->thread = std::thread([w = worker_.get()] { w->run(); });
}

PrefsCheckpointer::~PrefsCheckpointer() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
  }
  worker_->wake.notify_one();
  worker_->thread.join();
}

void PrefsCheckpointer::request() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->pending = true;
  }
  worker_->wake.notify_one();
}

void PrefsCheckpointer::Worker::run() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    Log::warning("PlayerPrefs: background checkpoints unavailable: " + prefsfile::describe(db, SQLITE_CANTOPEN));
    sqlite3_close(db);
    db = nullptr;
  } else {
    prefsfile::withoutLookaside(db);
    sqlite3_busy_timeout(db, prefsfile::writerBusyTimeoutMs);
    // A connection that has not read the file yet does not know it is in WAL mode and
    // would report every checkpoint as a no-op.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  }
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return stop || pending; });
    if (stop) break;
    pending = false;
    lock.unlock();
    if (db) {
      std::lock_guard ck(checkpointMutex());
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    lock.lock();
  }
  sqlite3_close(db);
}

}  // namespace gx
