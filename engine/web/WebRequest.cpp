// What every platform's web requests share: the address check, image decoding, the safety limits, and
// delivery of answers on the main thread. The transfer itself is the platform's (WebTransport.h).
#include "engine/web/WebRequest.h"

#include <SDL_image.h>

#include <cctype>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WakeTime.h"
#include "engine/web/ImageDecoder.h"
#include "engine/web/WebJob.h"
#include "engine/web/WebTransport.h"

namespace gx {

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

WebRequest::WebRequest()
    : transport_(WebTransport::make([this](std::unique_ptr<WebJob> job) { deliver(std::move(job)); })) {}

WebRequest::~WebRequest() { transport_.reset(); }

void WebRequest::deliver(std::unique_ptr<WebJob> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(job));
  }
  // The answer is handed over on the next frame; a still screen's loop must not sleep past it.
  WakeTime::now();
}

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
  auto job = std::make_unique<WebJob>();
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
    deliver(std::move(job));
    return id;
  }
  static const bool imagesReady = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // not safe to race, so before any transfer runs
    return true;
  }();
  (void)imagesReady;
  transport_->send(std::move(job));
  return id;
}

void WebRequest::setHelperLinger(int ms) { instance().transport_->setLinger(ms); }

int WebRequest::helperPid() { return instance().transport_->helperPid(); }

void WebRequest::shutdown() {
  WebRequest& w = instance();
  w.generation_++;
  w.transport_->stop();
  std::lock_guard<std::mutex> lock(w.mutex_);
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
  std::vector<std::unique_ptr<WebJob>> ready;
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
