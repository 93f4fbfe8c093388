// Asynchronous HTTP GET of text and images on a worker thread, delivered to a living owner on the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/System.h"
#include "engine/web/WebResult.h"

#ifdef __EMSCRIPTEN__
struct emscripten_fetch_t;
#endif

namespace gx {

class Component;
namespace webwire {
struct Answer;
}

class WebRequest : public System {
 public:
  using Callback = std::function<void(const WebResult&)>;
  static constexpr uint32_t kMaxImageSide = 4096;
  struct Options {
    int timeoutMs = 10'000;
    size_t maxBytes = 2 * 1024 * 1024;  // larger bodies abort with "response too large"
    // Image requests: a picture whose header declares a longer side is refused before it is decoded.
    uint32_t maxImageSide = kMaxImageSide;
  };

  // Starts a GET. The callback runs in a later frame's animate phase, and never once `owner` is destroyed
  // or waiting to be destroyed. Addresses other than http and https are refused without touching the
  // network and answered with ok=false. Returns the request's id.
  static uint64_t Get(const std::string& url, Component& owner, Callback callback);
  static uint64_t Get(const std::string& url, Component& owner, Callback callback, Options options);
  // As Get, then decodes the body into RGBA pixels on the worker thread: PNG and JPEG only (ImageDecoder).
  static uint64_t GetTexture(const std::string& url, Component& owner, Callback callback);
  static uint64_t GetTexture(const std::string& url, Component& owner, Callback callback, Options options);

  // An absolute http or https address with a host and no whitespace or control characters.
  static bool isAllowedUrl(std::string_view url);
  // Decodes image bytes into out.pixels/width/height; on failure sets out.error and returns false.
  static bool decodeImage(const std::string& bytes, WebResult& out, uint32_t maxSide = kMaxImageSide);

  // Requests started and not yet delivered or dropped.
  static size_t pending();
  // Stops the worker and drops every request in flight and every undelivered answer; a later Get starts again.
  static void shutdown();

  // Transfers run in a helper process (gravenix-web), started at a request and ended once no request has
  // been waiting for this long, so the game does not keep the web libraries' memory for the whole run.
  static void setHelperLinger(int ms);
  // The helper's process id while it runs, else 0.
  static int helperPid();

  void onAnimate() override;
  void onReset() override;
  ~WebRequest() override;

  // One transfer; defined with the worker, named here only so its transfer callbacks can reach it.
  struct Job;

 private:
  WebRequest() = default;
  static WebRequest& instance();
  uint64_t submit(const std::string& url, Component& owner, Callback cb, Options o, bool image);
  // Hands a checked request to the transport: the worker and its helper process, or the browser's fetch on the web.
  void transfer(std::unique_ptr<Job> job);
  void startWorker();
  void wake();
  void stopWorker();
  void run();
  // Takes the answer's body.
  void finish(Job& job, webwire::Answer& answer);

  std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;  // waiting for the worker
  std::vector<std::unique_ptr<Job>> done_;      // waiting for the main thread
  std::thread worker_;
  int wake_[2] = {-1, -1};  // a byte written to [1] wakes the worker
  std::atomic<int> helperPid_{0};
  std::atomic<int> lingerMs_{2000};
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> generation_{1};  // bumped on reset and shutdown, so older answers are dropped
  std::atomic<size_t> pending_{0};
  uint64_t nextId_ = 1;
#ifdef __EMSCRIPTEN__
  void fetched(emscripten_fetch_t* f);
  void progressed(emscripten_fetch_t* f);
  // Closes a fetch; one still in flight is aborted, and the error the browser then reports is ours.
  void close(emscripten_fetch_t* f);
  std::vector<std::unique_ptr<Job>> fetching_;  // handed to the browser, answer not yet in
  emscripten_fetch_t* closing_ = nullptr;
#endif
};

}  // namespace gx
