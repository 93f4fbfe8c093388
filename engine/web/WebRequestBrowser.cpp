// Web requests in the browser build: each is handed to the browser's fetch, which follows redirects and
// decodes compressed bodies itself; its own limits on where a page may fetch from (CORS) apply on top of
// the address check. Everything runs on the main thread.
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/web/WebTransport.h"

namespace gx {

// This Emscripten's emscripten_fetch_close forgets the browser's request without stopping it, so the
// rest of the body would still be downloaded and held; abort() ends the transfer. It runs before the
// close, as the request writes its state into the fetch until it has ended.
EM_JS(void, gravenix_fetch_abort, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

namespace {

class WebRequestBrowser : public WebTransport {
 public:
  explicit WebRequestBrowser(Deliver deliver) : deliver_(std::move(deliver)) {}
  ~WebRequestBrowser() override { stop(); }

  void send(std::unique_ptr<WebJob> job) override {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(job->options.timeoutMs);
    attr.userData = this;
    attr.onsuccess = attr.onerror = [](emscripten_fetch_t* f) { self(f).fetched(f); };
    attr.onprogress = [](emscripten_fetch_t* f) { self(f).progressed(f); };
    auto started = std::make_unique<InFlight>();
    started->job = std::move(job);
    InFlight* at = started.get();
    fetching_.push_back(std::move(started));
    at->fetch = emscripten_fetch(&attr, at->job->result.url.c_str());
  }

  void stop() override {
    auto all = std::move(fetching_);
    fetching_.clear();
    for (auto& f : all)
      if (f->fetch) close(f->fetch);
  }

  void setLinger(int) override {}
  int helperPid() const override { return 0; }

 private:
  struct InFlight {
    std::unique_ptr<WebJob> job;
    emscripten_fetch_t* fetch = nullptr;
  };

  static WebRequestBrowser& self(emscripten_fetch_t* f) { return *static_cast<WebRequestBrowser*>(f->userData); }

  // Answers are matched by their fetch handle, so one for a request dropped since is never followed.
  std::vector<std::unique_ptr<InFlight>>::iterator find(emscripten_fetch_t* f) {
    return std::find_if(fetching_.begin(), fetching_.end(), [f](const auto& j) { return j->fetch == f; });
  }

  // Closes a fetch; one still in flight is aborted, and the error the browser then reports is ours.
  void close(emscripten_fetch_t* f) {
    emscripten_fetch_t* outer = std::exchange(closing_, f);
    if (f->readyState != 4) gravenix_fetch_abort(f->id);  // 4: done
    emscripten_fetch_close(f);
    closing_ = outer;
  }

  // The body is counted as it arrives (the announced length first), and a transfer past the limit is
  // aborted there, so an oversized answer is never held whole.
  void progressed(emscripten_fetch_t* f) {
    auto it = find(f);
    if (it == fetching_.end()) return;
    const uint64_t limit = (*it)->job->options.maxBytes;
    if (f->totalBytes <= limit && f->dataOffset + f->numBytes <= limit) return;
    std::unique_ptr<WebJob> job = std::move((*it)->job);
    fetching_.erase(it);
    job->result.status = f->status;
    job->result.error = "response too large";
    close(f);
    deliver_(std::move(job));
  }

  void fetched(emscripten_fetch_t* f) {
    if (f == closing_) return;  // the abort of a fetch being closed here
    auto it = find(f);
    if (it == fetching_.end()) {
      close(f);
      return;
    }
    std::unique_ptr<WebJob> job = std::move((*it)->job);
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
      else if (job->image && !WebRequest::decodeImage(r.body, r, job->options.maxImageSide)) {
        // decodeImage has set the error.
      } else
        r.ok = true;
    }
    if (!r.ok && r.error.empty()) r.error = "request failed";
    close(f);
    deliver_(std::move(job));
  }

  Deliver deliver_;
  std::vector<std::unique_ptr<InFlight>> fetching_;  // handed to the browser, answer not yet in
  emscripten_fetch_t* closing_ = nullptr;
};

}  // namespace

std::unique_ptr<WebTransport> WebTransport::make(Deliver deliver) {
  return std::make_unique<WebRequestBrowser>(std::move(deliver));
}

}  // namespace gx
