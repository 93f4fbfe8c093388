// Asynchronous HTTP GET of text and images off the frame path, delivered to a living owner on the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/web/WebResult.h"

namespace gx {

class Component;
class WebTransport;
struct WebJob;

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

 private:
  WebRequest();
  static WebRequest& instance();
  uint64_t submit(const std::string& url, Component& owner, Callback cb, Options o, bool image);
  // Queues a finished request for the main thread; called by the transport from any thread.
  void deliver(std::unique_ptr<WebJob> job);

  std::mutex mutex_;
  std::vector<std::unique_ptr<WebJob>> done_;  // waiting for the main thread
  std::atomic<uint64_t> generation_{1};        // bumped on reset and shutdown, so older answers are dropped
  std::atomic<size_t> pending_{0};
  uint64_t nextId_ = 1;
  // The platform's way of carrying requests (WebTransport.h); made with the system, ended before it.
  std::unique_ptr<WebTransport> transport_;
};

}  // namespace gx
