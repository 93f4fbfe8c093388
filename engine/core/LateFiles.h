// Files the platform delivers some time after the game has started (the browser's second data pack).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gx {

class Object;

// Until they arrive such files are simply absent, as a missing file is; whoever meets one asks here
// whether it is only late, says it needs it (the page then covers the game with its progress bar) and
// waits for the arrival instead of treating it as missing for the rest of the run. Main thread only.
class LateFiles {
 public:
  // The files still coming. The list is asked of the platform once, at the first question; tests set
  // it here. Setting a list forgets the waiters of the last one.
  static void expect(std::vector<std::filesystem::path> files);
  static bool pending(const std::filesystem::path& file);
  static bool anyPending();
  // A file the screen needs is late: the platform shows that it is loading.
  static void need(const std::filesystem::path& file);
  // Runs callback once, when the files arrive, while owner lives (at once when nothing is pending);
  // the handle unsubscribes.
  static int whenArrived(const Object& owner, std::function<void()> callback);
  static void unsubscribe(int handle);
  // The platform has put every expected file in place.
  static void arrived();

 private:
  struct State;
  static State& state();
};

}  // namespace gx
