// libcurl's multi loop over the requests the game sends, with the limits every transfer keeps.
#include "WebHelper.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace gx {

namespace {
constexpr long kMaxRedirects = 3;
}

WebHelper::WebHelper(int in, int out) : in_(in), out_(out) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
}

WebHelper::~WebHelper() {
  for (auto& [id, t] : transfers_) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
  }
  curl_multi_cleanup(multi_);
}

int WebHelper::run() {
  if (!multi_) {
    std::fputs("gravenix-web: libcurl could not start\n", stderr);
    return 1;
  }
  for (;;) {
    curl_waitfd game{in_, CURL_WAIT_POLLIN, 0};
    curl_multi_poll(multi_, &game, 1, 1000, nullptr);
    if (!readCommands()) return 0;
    int running = 0;
    curl_multi_perform(multi_, &running);
    answerFinished();
    if (!writable_) return 0;
  }
}

bool WebHelper::readCommands() {
  if (!webwire::readAvailable(in_, buffer_)) return false;  // the game closed its end: nobody is left to answer
  for (;;) {
    webwire::Command c;
    webwire::Read r = webwire::takeCommand(buffer_, c);
    if (r == webwire::Read::Incomplete) return true;
    if (r == webwire::Read::Broken) {
      std::fputs("gravenix-web: the game sent something that is not a request; stopping\n", stderr);
      return false;
    }
    if (c.kind == 'G')
      start(c.get);
    else
      cancel(c.get.id);
  }
}

void WebHelper::start(const webwire::Get& get) {
  auto t = std::make_unique<Transfer>();
  t->id = get.id;
  t->maxBytes = get.maxBytes;
  CURL* e = curl_easy_init();
  if (!e) {
    webwire::Answer a;
    a.id = get.id;
    a.error = "couldn't start a transfer";
    std::string bytes;
    webwire::putAnswer(bytes, a);
    write(bytes);
    return;
  }
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, get.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(get.timeoutMs));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(get.maxBytes));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Gravenix/1.0");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // The loopback never goes through a proxy, whatever the environment says.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_multi_add_handle(multi_, e);
  // A second request under an id still in flight replaces it: the game never does that, but the old
  // handle must not be left behind.
  cancel(get.id);
  transfers_[get.id] = std::move(t);
}

void WebHelper::cancel(uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(multi_, it->second->easy);
  curl_easy_cleanup(it->second->easy);
  transfers_.erase(it);
}

size_t WebHelper::onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

void WebHelper::answerFinished() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    CURLcode code = msg->data.result;
    Transfer* t = nullptr;
    curl_easy_getinfo(e, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    webwire::Answer a;
    a.id = t->id;
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    a.status = status;
    if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      a.outcome = webwire::Outcome::TooLarge;
    } else if (code != CURLE_OK) {
      a.outcome = webwire::Outcome::Failed;
      a.error = t->errbuf[0] ? t->errbuf : curl_easy_strerror(code);
    } else {
      a.outcome = webwire::Outcome::Done;
      a.body = std::move(t->body);
    }
    std::string bytes;
    webwire::putAnswer(bytes, a);
    cancel(t->id);  // t is gone after this
    if (!write(bytes)) return;
  }
}

bool WebHelper::write(const std::string& bytes) {
  // The game reads whenever the socket has something, so waiting here for it to take a large body is brief.
  size_t at = 0;
  while (writable_ && at < bytes.size()) {
    ssize_t n = ::write(out_, bytes.data() + at, bytes.size() - at);
    if (n > 0) {
      at += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{out_, POLLOUT, 0};
      poll(&p, 1, -1);
    } else {
      writable_ = false;  // the game has gone
    }
  }
  return writable_;
}

}  // namespace gx
