// Runs numbered tasks on a few threads; results must be stored by task number, not finish order.
#include "game/puzzle/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace gravenix::puzzle {

int TaskPool::defaultThreads() { return std::max(1, int(std::thread::hardware_concurrency())); }

void TaskPool::run(int tasks, int threads, const std::function<void(int)>& task) {
  if (threads <= 0) threads = defaultThreads();
  threads = std::max(1, std::min(threads, tasks));
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto worker = [&] {
    for (int k; (k = next.fetch_add(1)) < tasks;) {
      try {
        task(k);
      } catch (...) {
        std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace gravenix::puzzle
