// Web requests on the desktop: a worker thread hands them to the web helper process (gravenix-web) and reads
// its answers, so the game itself never maps libcurl and its TLS stack.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/web/WebHelperProcess.h"
#include "engine/web/WebTransport.h"
#include "engine/web/WebWire.h"

namespace gx {

namespace {

class WebRequestDesktop : public WebTransport {
 public:
  explicit WebRequestDesktop(Deliver deliver) : deliver_(std::move(deliver)) {}
  ~WebRequestDesktop() override { stop(); }

  void send(std::unique_ptr<WebJob> job) override {
    startWorker();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    wake();
  }

  void stop() override {
    if (worker_.joinable()) {
      stop_ = true;
      wake();
      worker_.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.clear();
  }

  void setLinger(int ms) override { lingerMs_ = std::max(ms, 0); }
  int helperPid() const override { return helperPid_.load(); }

 private:
  void wake() {
    char one = 1;
    if (wake_[1] >= 0) (void)!::write(wake_[1], &one, 1);  // a full pipe is already a wake-up
  }

  void startWorker() {
    if (worker_.joinable()) return;
    if (wake_[0] < 0 && pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
      wake_[0] = wake_[1] = -1;
      Log::error(std::string("Web requests: couldn't make the worker's wake-up pipe: ") + std::strerror(errno));
    }
    stop_ = false;
    worker_ = std::thread(&WebRequestDesktop::run, this);
  }

  void run();
  // Takes the answer's body.
  static void finish(WebJob& job, webwire::Answer& answer);

  Deliver deliver_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<WebJob>> incoming_;  // waiting for the worker
  std::thread worker_;
  int wake_[2] = {-1, -1};  // a byte written to [1] wakes the worker
  std::atomic<int> helperPid_{0};
  std::atomic<int> lingerMs_{2000};
  std::atomic<bool> stop_{false};
};

void WebRequestDesktop::run() {
  // Background work: on a busy core the game's frames come first, the first ones above all, as the
  // promotion list is asked for when the main menu starts. The helper started from this thread inherits
  // the same standing, from its first instruction (loading libcurl and its libraries) on; it still gets a
  // tenth of a core that the game keeps busy, so a fetch on a loaded machine ends in time.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  using Clock = std::chrono::steady_clock;
  // The helper answers within each request's own timeout; this is only for a helper that stopped answering.
  constexpr auto kGrace = std::chrono::seconds(5);
  struct InFlight {
    std::unique_ptr<WebJob> job;
    // Past this the helper is taken to have stopped answering.
    Clock::time_point deadline;
  };
  WebHelperProcess helper;
  std::map<uint64_t, InFlight> active;
  Clock::time_point idleSince = Clock::now();
  bool failedToStart = false;
  auto failActive = [&](const std::string& why) {
    for (auto& [id, f] : active) {
      f.job->result.error = why;
      deliver_(std::move(f.job));
    }
    active.clear();
  };
  auto endHelper = [&] {
    helper.end();
    helperPid_ = 0;
  };
  while (!stop_) {
    std::vector<std::unique_ptr<WebJob>> fresh;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fresh.swap(incoming_);
    }
    for (auto& job : fresh) {
      if (!helper.running()) {
        if (!helper.start()) {
          // Logged once until the helper starts again, however many requests fail meanwhile.
          if (!failedToStart) Log::error("Web requests are off: " + helper.error());
          failedToStart = true;
          job->result.error = helper.error();
          deliver_(std::move(job));
          continue;
        }
        failedToStart = false;
        helperPid_ = helper.pid();
      }
      webwire::Get get;
      get.id = job->id;
      get.timeoutMs = static_cast<uint32_t>(job->options.timeoutMs);
      get.maxBytes = job->options.maxBytes;
      get.url = job->result.url;
      helper.send(get);
      auto deadline = Clock::now() + std::chrono::milliseconds(job->options.timeoutMs) + kGrace;
      uint64_t id = job->id;
      active[id] = InFlight{std::move(job), deadline};
    }
    // Transfers nobody will receive are stopped, and so are those the helper has sat on too long.
    auto now = Clock::now();
    for (auto it = active.begin(); it != active.end();) {
      bool late = now >= it->second.deadline;
      if (!it->second.job->abandoned() && !late) {
        ++it;
        continue;
      }
      helper.cancel(it->first);
      it->second.job->result.error = late ? "the web helper did not answer in time" : "abandoned";
      deliver_(std::move(it->second.job));
      it = active.erase(it);
    }
    if (!active.empty()) idleSince = now;

    int timeoutMs = -1;
    if (!active.empty()) {
      timeoutMs = 100;  // to notice abandoned transfers
    } else if (helper.running()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          idleSince + std::chrono::milliseconds(lingerMs_.load()) - now);
      if (left.count() <= 0 && !helper.wantsWrite()) {
        endHelper();
        continue;
      }
      timeoutMs = static_cast<int>(std::max<int64_t>(left.count(), 1));
    }
    pollfd fds[2] = {{wake_[0], POLLIN, 0}, {helper.fd(), 0, 0}};
    if (helper.running()) fds[1].events = static_cast<short>(POLLIN | (helper.wantsWrite() ? POLLOUT : 0));
    int ready = poll(fds, helper.running() ? 2 : 1, wake_[0] >= 0 || helper.running() ? timeoutMs : 100);
    if (ready < 0 && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fds[0].revents & POLLIN) {
      char drain[64];
      while (::read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    if (!helper.running()) continue;
    bool alive = true;
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      std::vector<webwire::Answer> answers;
      alive = helper.receive(answers);
      for (auto& a : answers) {
        auto it = active.find(a.id);
        if (it == active.end()) continue;  // cancelled meanwhile
        std::unique_ptr<WebJob> job = std::move(it->second.job);
        active.erase(it);
        finish(*job, a);
        deliver_(std::move(job));
      }
    }
    if (alive && (fds[1].revents & POLLOUT)) alive = helper.flush();
    if (!alive) {
      Log::warning("Web requests: " + helper.error() + "; " + std::to_string(active.size()) +
                   " request(s) in flight fail, and the next one starts it again");
      failActive(helper.error());
      endHelper();
    }
  }
  endHelper();
  // SDL keeps a per-thread error buffer (a failed decode sets it) and frees it by itself only for
  // threads it made; without this each worker that ends leaks it.
  SDL_TLSCleanup();
}

void WebRequestDesktop::finish(WebJob& job, webwire::Answer& a) {
  WebResult& r = job.result;
  r.status = static_cast<long>(a.status);
  if (a.outcome == webwire::Outcome::TooLarge) {
    r.body.clear();
    r.error = "response too large";
  } else if (a.outcome == webwire::Outcome::Failed) {
    r.error = a.error;
  } else if (r.status < 200 || r.status > 299) {
    r.body = std::move(a.body);
    r.error = "HTTP " + std::to_string(r.status);
  } else {
    r.body = std::move(a.body);
    if (!job.image || WebRequest::decodeImage(r.body, r, job.options.maxImageSide))
      r.ok = true;  // else decodeImage has set the error
  }
  if (!r.ok && r.error.empty()) r.error = "request failed";
}

}  // namespace

std::unique_ptr<WebTransport> WebTransport::make(Deliver deliver) {
  return std::make_unique<WebRequestDesktop>(std::move(deliver));
}

}  // namespace gx
