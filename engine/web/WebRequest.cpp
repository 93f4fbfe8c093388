// The curl multi loop of the worker thread (the browser's fetch in the web build), its safety limits, and
// delivery of answers on the main thread.
#include "engine/web/WebRequest.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>
#else
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/SharedLibrary.h"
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
  bool tooLarge = false;
#ifdef __EMSCRIPTEN__
  emscripten_fetch_t* fetch = nullptr;
#else
  CURL* easy = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
#endif
  WebResult result;
  // Read on the worker thread to abandon transfers nobody will receive.
  const std::atomic<uint64_t>* currentGeneration = nullptr;
  bool abandoned() const { return owner.expired() || generation != currentGeneration->load(); }
};

namespace {
#ifndef __EMSCRIPTEN__  // the browser keeps its own limit
constexpr long kMaxRedirects = 3;
#endif
constexpr size_t kMaxUrlLength = 8192;
constexpr long long kMaxImagePixels = 16LL * 1024 * 1024;

#ifndef __EMSCRIPTEN__
// libcurl and the two dozen libraries it brings are opened at the first web request rather than at start: they
// cost the start a tenth of its time before the first picture, and a web request comes only after that.
struct CurlApi {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multi_wakeup)(CURLM*);
  CURLMcode (*multi_cleanup)(CURLM*);
};

// Null, with one log line, when the library or one of its functions is missing: every request then fails.
const CurlApi* curlApi() {
  static const CurlApi* api = []() -> const CurlApi* {
    SharedLibrary lib("libcurl.so.4");
    if (!lib.opened()) {
      Log::error("Web requests are off: libcurl cannot be opened (" + lib.error() + ")");
      return nullptr;
    }
    static CurlApi a;
    lib.bind(a.global_init, "curl_global_init");
    lib.bind(a.easy_init, "curl_easy_init");
    lib.bind(a.easy_setopt, "curl_easy_setopt");
    lib.bind(a.easy_getinfo, "curl_easy_getinfo");
    lib.bind(a.easy_cleanup, "curl_easy_cleanup");
    lib.bind(a.easy_strerror, "curl_easy_strerror");
    lib.bind(a.multi_init, "curl_multi_init");
    lib.bind(a.multi_add_handle, "curl_multi_add_handle");
    lib.bind(a.multi_remove_handle, "curl_multi_remove_handle");
    lib.bind(a.multi_perform, "curl_multi_perform");
    lib.bind(a.multi_info_read, "curl_multi_info_read");
    lib.bind(a.multi_poll, "curl_multi_poll");
    lib.bind(a.multi_wakeup, "curl_multi_wakeup");
    lib.bind(a.multi_cleanup, "curl_multi_cleanup");
    if (!lib.missing().empty()) {
      Log::error("Web requests are off: libcurl lacks " + lib.missing());
      return nullptr;
    }
    return &a;
  }();
  return api;
}
#endif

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

bool WebRequest::decodeImage(const std::string& bytes, WebResult& out) {
  out.width = out.height = 0;
  out.pixels.clear();
  static const unsigned char pngSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 24 && std::memcmp(bytes.data(), pngSig, 8) == 0) {
    // Refuse huge images before decoding, as a small file can expand to gigabytes.
    auto be32 = [&](size_t at) {
      auto b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
      return static_cast<long long>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
    };
    if (be32(16) * be32(20) > kMaxImagePixels) {
      out.error = "image too large";
      return false;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    out.error = std::string("not an image: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    out.error = std::string("image couldn't be converted: ") + SDL_GetError();
    return false;
  }
  if (static_cast<long long>(rgba->w) * rgba->h > kMaxImagePixels) {
    SDL_FreeSurface(rgba);
    out.error = "image too large";
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  size_t row = static_cast<size_t>(rgba->w) * 4;
  out.pixels.resize(row * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.pixels.data() + row * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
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
void WebRequest::transfer(std::unique_ptr<Job> job) {
  if (!curlApi()) {
    job->result.error = "no web library (libcurl.so.4)";
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(job));
    return;
  }
  startWorker();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  curlApi()->multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebRequest::startWorker() {
  if (worker_.joinable()) return;
  static const bool initialised = [] {
    // Both must happen on one thread before any worker runs, as neither is safe to race.
    curlApi()->global_init(CURL_GLOBAL_DEFAULT);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)initialised;
  multi_ = curlApi()->multi_init();
  stop_ = false;
  worker_ = std::thread(&WebRequest::run, this);
}

void WebRequest::stopWorker() {
  if (!worker_.joinable()) return;
  stop_ = true;
  curlApi()->multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curlApi()->multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = nullptr;
}

namespace {
size_t writeBody(char* data, size_t size, size_t count, void* user);
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
}  // namespace

void WebRequest::run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Job>> active;
  while (!stop_) {
    std::vector<std::unique_ptr<Job>> fresh;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fresh.swap(incoming_);
    }
    for (auto& job : fresh) {
      CURL* e = curlApi()->easy_init();
      if (!e) {
        job->result.error = "couldn't start a transfer";
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(job));
        continue;
      }
      job->easy = e;
      curlApi()->easy_setopt(e, CURLOPT_URL, job->result.url.c_str());
      curlApi()->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curlApi()->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curlApi()->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curlApi()->easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
      curlApi()->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job->options.timeoutMs));
      curlApi()->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curlApi()->easy_setopt(e, CURLOPT_ERRORBUFFER, job->errbuf);
      curlApi()->easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
      curlApi()->easy_setopt(e, CURLOPT_WRITEDATA, job.get());
      curlApi()->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->options.maxBytes));
      curlApi()->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
      curlApi()->easy_setopt(e, CURLOPT_XFERINFODATA, job.get());
      curlApi()->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
      curlApi()->easy_setopt(e, CURLOPT_USERAGENT, "Gravenix/1.0");
      curlApi()->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
      // The loopback never goes through a proxy, whatever the environment says.
      curlApi()->easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
      curlApi()->multi_add_handle(multi, e);
      active[e] = std::move(job);
    }
    int running = 0;
    curlApi()->multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curlApi()->multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* e = msg->easy_handle;
      auto it = active.find(e);
      CURLcode code = msg->data.result;
      curlApi()->multi_remove_handle(multi, e);
      if (it != active.end()) {
        std::unique_ptr<Job> job = std::move(it->second);
        active.erase(it);
        finish(*job, code);
        curlApi()->easy_cleanup(e);
        job->easy = nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(job));
      } else {
        curlApi()->easy_cleanup(e);
      }
    }
    curlApi()->multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [e, job] : active) {
    curlApi()->multi_remove_handle(multi, e);
    curlApi()->easy_cleanup(e);
  }
  // SDL keeps a per-thread error buffer (a failed decode sets it) and frees it by itself only for
  // threads it made; without this each worker that ends leaks it.
  SDL_TLSCleanup();
}

void WebRequest::finish(Job& job, int curlCode) {
  WebResult& r = job.result;
  long status = 0;
  curlApi()->easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  if (job.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
    r.body.clear();
    r.error = "response too large";
  } else if (curlCode != CURLE_OK) {
    r.error = job.errbuf[0] ? job.errbuf : curlApi()->easy_strerror(static_cast<CURLcode>(curlCode));
  } else if (status < 200 || status > 299) {
    r.error = "HTTP " + std::to_string(status);
  } else if (job.image && !decodeImage(r.body, r)) {
    // decodeImage has set the error.
  } else {
    r.ok = true;
  }
  if (!r.ok && r.error.empty()) r.error = "request failed";
}

namespace {
size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<WebRequest::Job*>(user);
  size_t n = size * count;
  if (job->result.body.size() + n > job->options.maxBytes) {
    job->tooLarge = true;
    return 0;  // aborts the transfer
  }
  job->result.body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebRequest::Job*>(user)->abandoned() ? 1 : 0;
}
}  // namespace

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
    else if (job->image && !decodeImage(r.body, r)) {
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

void WebRequest::finish(Job&, int) {}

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
