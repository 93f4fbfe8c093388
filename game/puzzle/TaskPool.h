// Runs numbered tasks on a few threads; results must be stored by task number, not finish order.
#pragma once

#include <functional>

namespace gravenix::puzzle {

class TaskPool {
 public:
  // threads <= 0 means one per hardware thread.
  static void run(int tasks, int threads, const std::function<void(int)>& task);
  static int defaultThreads();
};

}  // namespace gravenix::puzzle
