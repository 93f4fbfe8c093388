// The worker thread that hands requests to the web helper process and reads its answers (the browser's fetch
// in the web build), its safety limits, and delivery of answers on the main thread.
#include "engine/web/WebRequest.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/web/ImageDecoder.h"
#ifndef __EMSCRIPTEN__
#include "engine/web/WebHelperProcess.h"
#include "engine/web/WebWire.h"
#endif

namespace gx {

struct WebRequest::Job {
  uint64_t id = 0;
  uint64_t generation = 0;
  std::weak_ptr<const void> owner;  // read on the worker thread too, so a token rather than a handle
  Ref<Component> ownerRef;          // main thread only
  Callback callback;
  Options options;
  bool image = false;
#ifdef __EMSCRIPTEN__
  emscripten_fetch_t* fetch = nullptr;
#else
  // Past this the helper is taken to have stopped answering.
  std::chrono::steady_clock::time_point deadline;
#endif
  WebResult result;
  // Read on the worker thread to abandon transfers nobody will receive.
  const std::atomic<uint64_t>* currentGeneration = nullptr;
  bool abandoned() const { return owner.expired() || generation != currentGeneration->load(); }
};

namespace {
constexpr size_t kMaxUrlLength = 8192;

}  // namespace

WebRequest& WebRequest::instance() {
  static WebRequest w;
  static bool added = [] {
    Engine::get().addSystem(&w);
    return true;
  }();
  (void)added;
  return w;
}

WebRequest::~WebRequest() { stopWorker(); }

bool WebRequest::isAllowedUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch == 0x7f) return false;
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  size_t hostAt = startsWith("http://") ? 7 : startsWith("https://") ? 8 : 0;
  return hostAt && url.size() > hostAt && url[hostAt] != '/' && url[hostAt] != '?' && url[hostAt] != '#';
}

bool WebRequest::decodeImage(const std::string& bytes, WebResult& out, uint32_t maxSide) {
  return ImageDecoder::decode(bytes, maxSide, out);
}

uint64_t WebRequest::Get(const std::string& url, Component& owner, Callback callback) {
  return Get(url, owner, std::move(callback), Options{});
}

uint64_t WebRequest::GetTexture(const std::string& url, Component& owner, Callback callback) {
  return GetTexture(url, owner, std::move(callback), Options{});
}

uint64_t WebRequest::Get(const std::string& url, Component& owner, Callback callback, Options options) {
  return instance().submit(url, owner, std::move(callback), options, false);
}

uint64_t WebRequest::GetTexture(const std::string& url, Component& owner, Callback callback, Options options) {
  return instance().submit(url, owner, std::move(callback), options, true);
}

size_t WebRequest::pending() { return instance().pending_.load(); }

uint64_t WebRequest::submit(const std::string& url, Component& owner, Callback cb, Options o, bool image) {
  auto job = std::make_unique<Job>();
  job->id = nextId_++;
  job->generation = generation_.load();
  job->currentGeneration = &generation_;
  job->owner = owner.lifetime();
  job->ownerRef = &owner;
  job->callback = std::move(cb);
  job->image = image;
  job->result.url = url;
  if (o.timeoutMs <= 0) {
    Log::warning("Web request timeout " + std::to_string(o.timeoutMs) + " ms is not positive; 10 s used");
    o.timeoutMs = Options{}.timeoutMs;
  }
  if (o.maxBytes == 0) {
    Log::warning("Web request size cap of 0 bytes; 2 MiB used");
    o.maxBytes = Options{}.maxBytes;
  }
  job->options = o;
  uint64_t id = job->id;
  pending_++;
  if (!isAllowedUrl(url)) {
    // Answered like any other failure, a frame later, so callers have one path for errors.
    job->result.error = "only http and https addresses are allowed";
    std::string shown = url.substr(0, 200);
    for (char& ch : shown)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';  // keeps the log one line per event
    Log::warning("Web request refused: '" + shown + "' is not an http or https address");
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(job));
    return id;
  }
  transfer(std::move(job));
  return id;
}

#ifndef __EMSCRIPTEN__
void WebRequest::setHelperLinger(int ms) { instance().lingerMs_ = std::max(ms, 0); }

int WebRequest::helperPid() { return instance().helperPid_.load(); }

void WebRequest::transfer(std::unique_ptr<Job> job) {
  startWorker();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  wake();
}

void WebRequest::wake() {
  char one = 1;
  if (wake_[1] >= 0) (void)!::write(wake_[1], &one, 1);  // a full pipe is already a wake-up
}

void WebRequest::startWorker() {
  if (worker_.joinable()) return;
  static const bool initialised = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // not safe to race, so before any worker runs
    return true;
  }();
  (void)initialised;
  if (wake_[0] < 0 && pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
    wake_[0] = wake_[1] = -1;
    Log::error(std::string("Web requests: couldn't make the worker's wake-up pipe: ") + std::strerror(errno));
  }
  stop_ = false;
  worker_ = std::thread(&WebRequest::run, this);
}

void WebRequest::stopWorker() {
  if (!worker_.joinable()) return;
  stop_ = true;
  wake();
  worker_.join();
}

void WebRequest::run() {
  // Background work: on a busy core the game's frames come first, the first ones above all, as the
  // promotion list is asked for when the main menu starts. The helper started from this thread inherits
  // the same standing, from its first instruction (loading libcurl and its libraries) on; it still gets a
  // tenth of a core that the game keeps busy, so a fetch on a loaded machine ends in time.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  using Clock = std::chrono::steady_clock;
  // The helper answers within each request's own timeout; this is only for a helper that stopped answering.
  constexpr auto kGrace = std::chrono::seconds(5);
  WebHelperProcess helper;
  std::map<uint64_t, std::unique_ptr<Job>> active;
  Clock::time_point idleSince = Clock::now();
  bool failedToStart = false;
  auto deliver = [&](std::unique_ptr<Job> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(job));
  };
  auto failActive = [&](const std::string& why) {
    for (auto& [id, job] : active) {
      job->result.error = why;
      deliver(std::move(job));
    }
    active.clear();
  };
  auto endHelper = [&] {
    helper.end();
    helperPid_ = 0;
  };
  while (!stop_) {
    std::vector<std::unique_ptr<Job>> fresh;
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
          deliver(std::move(job));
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
      job->deadline = Clock::now() + std::chrono::milliseconds(job->options.timeoutMs) + kGrace;
      active[job->id] = std::move(job);
    }
    // Transfers nobody will receive are stopped, and so are those the helper has sat on too long.
    auto now = Clock::now();
    for (auto it = active.begin(); it != active.end();) {
      bool late = now >= it->second->deadline;
      if (!it->second->abandoned() && !late) {
        ++it;
        continue;
      }
      helper.cancel(it->first);
      it->second->result.error = late ? "the web helper did not answer in time" : "abandoned";
      deliver(std::move(it->second));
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
        std::unique_ptr<Job> job = std::move(it->second);
        active.erase(it);
        finish(*job, a);
        deliver(std::move(job));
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

void WebRequest::finish(Job& job, webwire::Answer& a) {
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
    if (!job.image || decodeImage(r.body, r, job.options.maxImageSide)) r.ok = true;  // else decodeImage has set the error
  }
  if (!r.ok && r.error.empty()) r.error = "request failed";
}
#else  // __EMSCRIPTEN__

// The browser follows redirects and decodes compressed bodies itself; its own limits on where a page may
// fetch from (CORS) apply on top of the address check.
void WebRequest::transfer(std::unique_ptr<Job> job) {
  static const bool initialised = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)initialised;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(job->options.timeoutMs);
  attr.onsuccess = attr.onerror = [](emscripten_fetch_t* f) { instance().fetched(f); };
  attr.onprogress = [](emscripten_fetch_t* f) { instance().progressed(f); };
  Job* started = job.get();
  fetching_.push_back(std::move(job));
  started->fetch = emscripten_fetch(&attr, started->result.url.c_str());
}

// This Emscripten's emscripten_fetch_close forgets the browser's request without stopping it, so the
// rest of the body would still be downloaded and held; abort() ends the transfer. It runs before the
// close, as the request writes its state into the fetch until it has ended.
EM_JS(void, gravenix_fetch_abort, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

void WebRequest::close(emscripten_fetch_t* f) {
  emscripten_fetch_t* outer = std::exchange(closing_, f);
  if (f->readyState != 4) gravenix_fetch_abort(f->id);  // 4: done
  emscripten_fetch_close(f);
  closing_ = outer;
}

// The body is counted as it arrives (the announced length first), and a transfer past the limit is
// aborted there, so an oversized answer is never held whole.
void WebRequest::progressed(emscripten_fetch_t* f) {
  auto it = std::find_if(fetching_.begin(), fetching_.end(), [f](const auto& j) { return j->fetch == f; });
  if (it == fetching_.end()) return;
  const uint64_t limit = (*it)->options.maxBytes;
  if (f->totalBytes <= limit && f->dataOffset + f->numBytes <= limit) return;
  std::unique_ptr<Job> job = std::move(*it);
  fetching_.erase(it);
  job->result.status = f->status;
  job->result.error = "response too large";
  job->fetch = nullptr;
  close(f);
  done_.push_back(std::move(job));
}

// Answers are matched by their fetch handle, so one for a request dropped since is never followed.
void WebRequest::fetched(emscripten_fetch_t* f) {
  if (f == closing_) return;  // the abort of a fetch being closed here
  auto it = std::find_if(fetching_.begin(), fetching_.end(), [f](const auto& j) { return j->fetch == f; });
  if (it == fetching_.end()) {
    close(f);
    return;
  }
  std::unique_ptr<Job> job = std::move(*it);
  fetching_.erase(it);
  WebResult& r = job->result;
  r.status = f->status;
  if (f->numBytes > static_cast<uint64_t>(job->options.maxBytes)) {
    r.error = "response too large";
  } else {
    r.body.assign(f->data ? f->data : "", static_cast<size_t>(f->numBytes));
    if (r.status == 0)  // the browser tells no more than this (its statusText then is only a stand-in)
      r.error = "no reply (offline, timed out, or refused by the browser)";
    else if (r.status < 200 || r.status > 299)
      r.error = "HTTP " + std::to_string(r.status);
    else if (job->image && !decodeImage(r.body, r, job->options.maxImageSide)) {
      // decodeImage has set the error.
    } else
      r.ok = true;
  }
  if (!r.ok && r.error.empty()) r.error = "request failed";
  job->fetch = nullptr;
  close(f);
  done_.push_back(std::move(job));
}

void WebRequest::startWorker() {}

void WebRequest::stopWorker() {
  auto jobs = std::move(fetching_);
  fetching_.clear();
  for (auto& job : jobs)
    if (job->fetch) close(job->fetch);
}

void WebRequest::run() {}

void WebRequest::finish(Job&, webwire::Answer&) {}

void WebRequest::setHelperLinger(int) {}

int WebRequest::helperPid() { return 0; }

void WebRequest::wake() {}

#endif  // __EMSCRIPTEN__

void WebRequest::shutdown() {
  WebRequest& w = instance();
  w.generation_++;
  w.stopWorker();
  std::lock_guard<std::mutex> lock(w.mutex_);
  w.incoming_.clear();
  w.done_.clear();
  w.pending_ = 0;
}

namespace {
// An owner destroyed earlier in this frame still exists until the frame ends, but hears nothing more.
bool ownerListening(const Component* c) {
  if (!c || c->isPendingDestroyOrDead()) return false;
  for (const GameObject* g = c->gameObject(); g; g = g->parent())
    if (g->isPendingDestroy()) return false;
  return true;
}
}  // namespace

void WebRequest::onAnimate() {
  std::vector<std::unique_ptr<Job>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (done_.empty()) return;
    ready.swap(done_);
  }
  pending_ -= ready.size();
  for (auto& job : ready) {
    // Read each time: a callback may itself reset or shut down, which voids the answers after it.
    if (job->generation != generation_.load()) continue;
    if (!ownerListening(job->ownerRef.get())) continue;
    if (job->callback) job->callback(job->result);
  }
}

void WebRequest::onReset() {
  generation_++;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_ -= done_.size();
  done_.clear();
}

}  // namespace gx
